#include "vcumodel.h"

#include <QString>

#include <mutex>
#include <utility>

namespace {

constexpr const char* kRecorder = "регистратор";
constexpr const char* kCamera = "камера";
constexpr const char* kDahuaUrl =
    "rtsp://<address>:<port>/cam/realmonitor?channel=<channel number>&subtype=00&authbasic=<login>:<password>";
constexpr const char* kDahuaOldFirmwareNote =
    "Если версия прошивки регистратора ниже указанной в таблице; MD не поддерживается";
constexpr const char* kNuuoStreams = "Normal\tOriginal\tLow\tMinimum";
constexpr const char* kNuuoName = "40 IP регистратор NUUO";

struct Registry {
    std::mutex mutex;
    bool built = false;
    QVector<const VcuModelRecord*> vendors;
    QVector<QVector<const VcuModelRecord*>> modelsPerVendor;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace

const std::array<VcuModelRecord, kVcuModelCount> VcuModelTable = {{
    {"1109", kRecorder, "Quastel", "(RTSP)", "", {16, 1, 0}, 0, {"-", "-", "-", "-", "-"}, "14", "",
     "14 IP камера (v2)", "rtsp://<login>:<password>@<address>:<port>/h264/ch<channel number>/main/av_stream",
     "Логин и пароль по умолчанию : admin/80617",
     "rtsp://<login>:<password>@<address>:<port>/h264/ch<channel number>/sub/av_stream"},
    {"1125", kRecorder, "Dahua", "DVR 1604LE-SL", "2.606.0018.0", {16, 1, 0}, 0, {"-", "-", "-", "-", "-"}, "14",
     "", "14 IP камера (v2)", kDahuaUrl, "", ""},
    {"1126", kRecorder, "Dahua", "DVR 0804HF-A", "2.610.0000.0", {8, 1, 0}, 0, {"+", "-", "-", "-", "-"}, "14", "",
     "14 IP камера (v2)", kDahuaUrl, kDahuaOldFirmwareNote, ""},
    {"1127", kRecorder, "Dahua", "32ch", "", {32, 1, 0}, 0, {"+", "-", "-", "-", "-"}, "14", "", "14 IP камера (v2)",
     kDahuaUrl, kDahuaOldFirmwareNote, ""},
    {"1130", kRecorder, "Line", "", "", {64, 0, 0}, 0, {"-", "-", "-", "+", "-"}, "19", "", "19 IP регистратор Линия",
     "http://<login>:<password>@<address>:<port>/cameras/<channel number>/video", "", ""},
    {"1131", kRecorder, "TVT", "", "", {32, 0, 0}, 0, {"-", "-", "-", "-", "-"}, "25", "",
     "25 IP регистратор Praxis", "<login>:<password>@<address>:<port>", "", ""},
    {"1132", kRecorder, "Partizan", "", "", {32, 0, 0}, 0, {"-", "-", "-", "-", "-"}, "36", "",
     "36 IP регистратор Partizan",
     "rtsp://<address>:<port>/user=<login>&password=<password>&channel=<channel number>&stream=<stream>.sdp", "", ""},
    {"1133", kCamera, "Axis", "", "", {16, 0, 0}, 0, {"-", "-", "-", "+", "-"}, "11", "", "11 IP камера Axis",
     "http://<login>:<password>@<address>:<port>/axis-cgi/mjpg/video.cgi", "", ""},
    {"1134", kRecorder, "NOVUS", "", "", {32, 0, 0}, 0, {"-", "-", "-", "-", "-"}, "25", "",
     "25 IP регистратор Novus", "<login>:<password>@<address>:<port>", "", ""},
    {"1135", kRecorder, "NUUO", "Mainconsole", "", {64, 0, 0}, 4, {"-", "-", "-", "-", "-"}, "40", "Mainconsole",
     kNuuoName, "", "", kNuuoStreams},
    {"1136", kRecorder, "NUUO", "Corporate", "", {64, 0, 0}, 4, {"-", "-", "-", "-", "-"}, "40", "Corporate",
     kNuuoName, "", "", kNuuoStreams},
    {"1137", kRecorder, "NUUO", "Titan", "", {64, 0, 0}, 4, {"-", "-", "-", "-", "-"}, "40", "Titan", kNuuoName, "",
     "", kNuuoStreams},
    {"1138", kRecorder, "NUUO", "Crystal", "", {64, 0, 0}, 4, {"-", "-", "-", "-", "-"}, "40", "Crystal", kNuuoName,
     "", "", kNuuoStreams},
    {"1139", kCamera, "Atis", "", "", {16, 0, 0}, 2, {"-", "-", "-", "+", "-"}, "12", "", "12 IP камера Atis",
     "rtsp://<login>:<password>@<address>:<port>/<stream>", "", ""},
}};

const VcuModelRecord* findVcuModel(int itemCode)
{
    const QByteArray code = QByteArray::number(static_cast<unsigned>(itemCode));
    for (const VcuModelRecord& row : VcuModelTable) {
        if (code == row.itemCode)
            return &row;
    }
    return nullptr;
}

void buildVcuModelRegistry()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.built)
        return;
    for (const VcuModelRecord& row : VcuModelTable) {
        const QString vendor = QString::fromUtf8(row.vendor);
        bool known = false;
        for (const VcuModelRecord* listed : std::as_const(r.vendors))
            known = known || vendor == QString::fromUtf8(listed->vendor);
        if (!known)
            r.vendors.append(&row);
    }
    for (const VcuModelRecord* vendorRow : std::as_const(r.vendors)) {
        QVector<const VcuModelRecord*> models;
        const QString vendor = QString::fromUtf8(vendorRow->vendor);
        for (const VcuModelRecord& row : VcuModelTable) {
            if (vendor.compare(QString::fromUtf8(row.vendor), Qt::CaseInsensitive) == 0)
                models.append(&row);
        }
        r.modelsPerVendor.append(models);
    }
    r.built = true;
}

void getVcuVendors(QVector<const VcuModelRecord*>* vendors)
{
    if (!vendors)
        return;
    buildVcuModelRegistry();
    *vendors = registry().vendors;
}

void getVcuModelsOfVendor(QVector<const VcuModelRecord*>* models, const VcuModelRecord* vendorRow)
{
    if (!models)
        return;
    buildVcuModelRegistry();
    const Registry& r = registry();
    models->clear();
    if (!vendorRow) {
        for (const QVector<const VcuModelRecord*>& rows : r.modelsPerVendor)
            models->append(rows);
        return;
    }
    const qsizetype index = r.vendors.indexOf(vendorRow);
    if (index >= 0)
        *models = r.modelsPerVendor.at(index);
}
