#include "shadowfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "settingspath.h"
#include "uniquefd.h"

namespace Kesto::settora {
namespace {

// The tail mkostemp puts in place of "XXXXXX": ASCII letters and digits, whatever the locale.
constexpr size_t kUniqueTailLength = 6;

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllOf(const std::string& text, bool (*test)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

}  // namespace

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

bool IsShadowFileName(const std::string& fileName, const std::string& settingsFileName)
{
    const std::string prefix = settingsFileName + ".";
    if (fileName.size() <= prefix.size() + kUniqueTailLength + 1 || fileName.compare(0, prefix.size(), prefix) != 0)
        return false;
    const size_t tailDot = fileName.size() - kUniqueTailLength - 1;
    if (fileName[tailDot] != '.' || !AllOf(fileName.substr(tailDot + 1), IsAsciiLetterOrDigit))
        return false;
    const std::string tag = fileName.substr(prefix.size(), tailDot - prefix.size());
    return tag == kSharedShadowTag || AllOf(tag, IsAsciiDigit);
}

int RemoveStaleShadows(const std::string& settingsPath)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(settingsPath).c_str()), ::closedir);
    if (!folder)
        return 0;
    const std::string settingsFileName = FileNameOf(settingsPath);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        if (!IsShadowFileName(entry->d_name, settingsFileName))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && ::unlinkat(::dirfd(folder.get()), entry->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

bool TakeOverAttributes(int shadowFd, const struct stat& replaced)
{
    struct stat own {};
    if (::fstat(shadowFd, &own) != 0)
        return false;
    const bool ownerDiffers = own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid;
    if (ownerDiffers && ::fchown(shadowFd, replaced.st_uid, replaced.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-id bits.
    return ::fchmod(shadowFd, replaced.st_mode & 07777) == 0;
}

bool OverwriteInPlace(const std::string& path, const struct stat& expected, const QByteArray& content,
                      struct stat* after)
{
    const CUniqueFd file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0)
        return false;
    if (opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
        errno = ESTALE;
        return false;
    }
    if (!content.isEmpty()) {
        const int error = ::posix_fallocate(file.get(), 0, content.size());
        if (error != 0) {
            errno = error;
            return false;
        }
    }
    return WriteAll(file.get(), content) && ::ftruncate(file.get(), content.size()) == 0 &&
           ::fsync(file.get()) == 0 && ::fstat(file.get(), after) == 0;
}

}  // namespace Kesto::settora
