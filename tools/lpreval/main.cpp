// lpreval: runs the recognition library over a folder of labelled pictures, as the program's offline
// test run does (one processor, one whole-picture zone per picture, one thread), and scores the
// plates it reports.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "core/razovu.h"
#include "lpreval/scoring.h"
#include "lpreval/wholepicturezone.h"
#include "lpreval/yuvpicture.h"
#include "synth/commandline.h"
#include "synth/labelsfile.h"

namespace {

using namespace Kesto;
using namespace Kesto::tools;

constexpr const char* kUsage =
    "usage: lpreval --images DIR [--labels FILE] [--scale F] [--location N]\n"
    "               [--min-plate-width N] [--max-plate-width N]\n";

// Frame time stamps: a fixed start, one frame each 40 ms, so every run is the same.
constexpr uint64_t kFirstTimestampMs = 1'700'000'000'000ULL;
constexpr uint64_t kFrameStepMs = 40;

struct SOptions {
    QString images;
    QString labels;
    double scale = 1.0;
    int location = razovu::kLocationQstEu;
    int minPlateWidth = 130;
    int maxPlateWidth = 600;
};

bool ParseOptions(const QStringList& args, SOptions& options)
{
    const bool parsed = ParseOptionPairs(args, [&](const QString& name, const QString& value) {
        bool ok = true;
        if (name == "--images") options.images = value;
        else if (name == "--labels") options.labels = value;
        else if (name == "--scale") options.scale = value.toDouble(&ok);
        else if (name == "--location") options.location = value.toInt(&ok);
        else if (name == "--min-plate-width") options.minPlateWidth = value.toInt(&ok);
        else if (name == "--max-plate-width") options.maxPlateWidth = value.toInt(&ok);
        else return false;
        return ok;
    });
    if (!parsed)
        return false;
    if (options.labels.isEmpty())
        options.labels = QDir(options.images).filePath("labels.tsv");
    return !options.images.isEmpty() && options.scale > 0.05 && options.scale <= 8.0 && options.location >= 0 &&
           options.location <= razovu::kLocationFake && options.minPlateWidth > 0 &&
           options.maxPlateWidth > 0;
}

// Every labelled picture and every other picture of the folder (those score as having no plate).
std::vector<std::string> PictureNames(const QString& folder, const std::map<std::string, std::vector<SPlateLabel>>& labels)
{
    std::vector<std::string> names;
    for (const auto& [name, plates] : labels)
        names.push_back(name);
    const QStringList files = QDir(folder).entryList({"*.jpg", "*.jpeg", "*.png", "*.JPG", "*.JPEG", "*.PNG"}, QDir::Files);
    for (const QString& file : files) {
        if (labels.find(file.toStdString()) == labels.end())
            names.push_back(file.toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<SScoredPlate> ScaledLabels(const std::vector<SPlateLabel>& labels, double sx, double sy)
{
    std::vector<SScoredPlate> plates;
    for (const SPlateLabel& label : labels)
        plates.push_back({{label.left * sx, label.top * sy, label.width * sx, label.height * sy}, label.text});
    return plates;
}

std::vector<SScoredPlate> ReportedPlates(const razovu::CLprResultList& results)
{
    std::vector<SScoredPlate> plates;
    for (const razovu::CLprPlateResult& result : results) {
        const razovu::CLprRect& rect = result.plateRect;
        plates.push_back({{double(rect.left), double(rect.top), double(rect.Width()), double(rect.Height())}, result.text});
    }
    return plates;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Share(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

class CProcessor {
public:
    explicit CProcessor(int location)
    {
        code_ = razovu::CreateLprProcessor(&processor_, location, nullptr, false, nullptr);
    }
    ~CProcessor() { razovu::DestroyLprProcessor(&processor_); }
    CProcessor(const CProcessor&) = delete;
    CProcessor& operator=(const CProcessor&) = delete;

    razovu::LprResult Code() const { return code_; }
    razovu::ILprFrameProcessor* operator->() const { return processor_; }
    explicit operator bool() const { return processor_ != nullptr && code_ == 0; }

private:
    razovu::ILprFrameProcessor* processor_ = nullptr;
    razovu::LprResult code_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<SPlateLabel> labelLines;
    std::string error;
    if (!ReadLabels(options.labels.toStdString(), labelLines, error)) {
        std::fprintf(stderr, "lpreval: %s\n", error.c_str());
        return 1;
    }
    std::map<std::string, std::vector<SPlateLabel>> labels;
    for (SPlateLabel& label : labelLines)
        labels[label.file].push_back(label);

    CProcessor processor(options.location);
    if (!processor) {
        std::fprintf(stderr, "lpreval: cannot create the processor: 0x%08X %s\n", processor.Code(),
                     razovu::GetLprErrorText(processor.Code()));
        return 1;
    }

    const QDir folder(options.images);
    SPlateCounts total;
    std::vector<double> times;
    int unreadable = 0;
    int refused = 0;
    uint64_t timestamp = kFirstTimestampMs;
    for (const std::string& name : PictureNames(options.images, labels)) {
        const std::vector<SPlateLabel>& pictureLabels = labels[name];
        const QImage original(folder.filePath(QString::fromStdString(name)));
        if (original.isNull()) {
            std::fprintf(stderr, "lpreval: cannot read %s\n", qPrintable(folder.filePath(QString::fromStdString(name))));
            ++unreadable;
            total += ScorePicture(ScaledLabels(pictureLabels, 1.0, 1.0), {});
            continue;
        }
        const QImage scaled = ScaleToEvenSize(original, options.scale);
        const CYuvPicture picture(scaled);
        const std::vector<razovu::CLprZoneSettings> zones = {
            WholePictureZone(scaled.width(), scaled.height(), options.minPlateWidth, options.maxPlateWidth)};
        razovu::CLprResultList results;
        const auto start = std::chrono::steady_clock::now();
        const razovu::LprResult code = processor->ProcessFrame(&results, false, &zones, timestamp, &picture.Image());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        timestamp += kFrameStepMs;
        times.push_back(ms);
        refused += code == 0 ? 0 : 1;

        const double sx = static_cast<double>(scaled.width()) / original.width();
        const double sy = static_cast<double>(scaled.height()) / original.height();
        const std::vector<SScoredPlate> reported = ReportedPlates(results);
        const SPlateCounts counts = ScorePicture(ScaledLabels(pictureLabels, sx, sy), reported);
        processor->ReleaseResults(&results);
        total += counts;

        std::string read;
        for (const SScoredPlate& plate : reported)
            read += (read.empty() ? "" : ",") + plate.text;
        std::printf("%s plates=%d detected=%d exact=%d false=%d ms=%.1f read=%s%s\n", name.c_str(), counts.plates,
                    counts.detected, counts.exact, counts.falsePlates, ms, read.empty() ? "-" : read.c_str(),
                    code == 0 ? "" : (std::string(" code=") + razovu::GetLprErrorText(code)).c_str());
    }
    const int images = static_cast<int>(times.size()) + unreadable;
    std::printf("images=%d plates=%d detected=%d recall=%.3f exact=%.3f exact_strict=%.3f oneoff=%.3f false=%d "
                "ms_median=%.1f ms_max=%.1f\n",
                images, total.plates, total.detected, Share(total.detected, total.plates),
                Share(total.exact, total.plates), Share(total.exactStrict, total.plates),
                Share(total.oneOff, total.plates), total.falsePlates, Median(times),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
    if (refused > 0)
        std::fprintf(stderr, "lpreval: the library refused %d pictures\n", refused);
    return unreadable == 0 && refused == 0 ? 0 : 1;
}
