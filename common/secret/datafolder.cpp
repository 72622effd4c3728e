#include "datafolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const char* const kMakerFolder = "Kesto";
const char* const kProductFolder = "Marquell";

// Each missing level is made private: the folder holds the key file and the settings with logins.
bool MakePrivateFolder(const QString& path)
{
    if (QDir(path).exists())
        return true;
    if (!QDir().mkdir(path))
        return QDir(path).exists();  // made by another process meanwhile
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

QString MarquellDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        return {};
    const QString maker = base + QLatin1Char('/') + QLatin1String(kMakerFolder);
    const QString product = maker + QLatin1Char('/') + QLatin1String(kProductFolder);
    if (!MakePrivateFolder(maker) || !MakePrivateFolder(product))
        return {};
    return product;
}
