/*
 * Opens the settings file read-only and non-blocking, checks that it is a regular file and reads
 * one byte; the first failure is returned as the system's error text.
 */
#include "settingsfilecheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include "filedescriptor.h"

namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString SettingsFileUnreadableReason(const QString& path)
{
    // Non-blocking, so a pipe in the file's place cannot hold the start.
    const CFileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // A missing file is no reason, since the store creates it; any other open failure is.
    if (!fd.IsOpen())
        return errno == ENOENT ? QString() : ErrorText(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return ErrorText(errno);
    if (S_ISDIR(info.st_mode))
        return ErrorText(EISDIR);
    if (!S_ISREG(info.st_mode))
        return ErrorText(EINVAL);
    char byte = 0;
    if (::read(fd.Get(), &byte, 1) < 0)
        return ErrorText(errno);
    return {};
}
