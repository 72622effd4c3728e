/*
 * Implements the shadow-file helpers on top of plain POSIX calls, with no state shared between
 * them. RemoveStaleShadows scans the settings file's folder, passes each entry name through
 * ShadowWriterOf, which accepts only the exact shadow form before ProcessIdOf parses the id, and
 * deletes the file when HasEnded confirms that writer is gone. TakeOverAttributes prepares a
 * shadow for a rename, while OverwriteInPlace is the path for files that must keep their inode;
 * both report failure through errno or false.
 */
#include "shadowfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string_view>

#include "settingspath.h"
#include "uniquefd.h"

namespace Kesto::settora {
namespace {

// The tail mkostemp puts in place of "XXXXXX": ASCII letters and digits, whatever the locale. A
// tail still reading "XXXXXX" is the template copied by hand, not a name mkostemp made.
constexpr size_t kUniqueTailLength = 6;
constexpr std::string_view kUnfilledTail = "XXXXXX";

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    // Empty text fails, so an empty id or tail never passes as all digits.
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

// A process id as the store writes it: decimal, no sign, no leading zero; 0 for anything else.
pid_t ProcessIdOf(std::string_view text)
{
    pid_t id = 0;
    // "0123" and "-5" are both refused here, so each id has exactly one accepted spelling.
    if (!AllOf(text, IsAsciiDigit) || text.front() == '0')
        return 0;
    // An id too large for pid_t, such as "99999999999", gives result_out_of_range and so 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

// Only a process that certainly no longer exists: one of another user still answers EPERM.
bool HasEnded(pid_t process)
{
    // Signal 0 only probes for the process; EPERM means it exists under another user.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // An interrupted write is retried; a zero-byte result ends the loop as a failure instead
        // of spinning.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

pid_t ShadowWriterOf(const std::string& fileName, const std::string& settingsFileName)
{
    std::string_view rest = fileName;
    // For "Marquell.ini.shadow.4242.Ab12Cd", this leaves "shadow.4242.Ab12Cd", then "4242.Ab12Cd":
    // tail "Ab12Cd", id 4242.
    if (!rest.starts_with(settingsFileName) || rest.substr(settingsFileName.size(), 1) != ".")
        return 0;
    rest.remove_prefix(settingsFileName.size() + 1);
    const std::string sharedTag = std::string(kSharedShadowTag) + ".";
    if (rest.starts_with(sharedTag))
        rest.remove_prefix(sharedTag.size());
    // The first dot splits id from tail, so "4242.Ab12Cd.keep" yields an eleven-character tail and
    // is refused.
    const size_t tailDot = rest.find('.');
    if (tailDot == std::string_view::npos)
        return 0;
    const std::string_view tail = rest.substr(tailDot + 1);
    if (tail.size() != kUniqueTailLength || !AllOf(tail, IsAsciiLetterOrDigit) || tail == kUnfilledTail)
        return 0;
    return ProcessIdOf(rest.substr(0, tailDot));
}

int RemoveStaleShadows(const std::string& settingsPath)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(settingsPath).c_str()), ::closedir);
    if (!folder)
        return 0;
    const std::string settingsFileName = FileNameOf(settingsPath);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const pid_t writer = ShadowWriterOf(entry->d_name, settingsFileName);
        if (writer == 0 || !HasEnded(writer))
            continue;
        struct stat info {};
        // The entry itself is examined, not a link's target: only this user's regular files are
        // unlinked.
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
    // The owner is changed only when it differs, so a writer that already owns the file needs no
    // privilege.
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
    // The path may have been replaced since it was examined; writing a different inode is refused
    // with ESTALE.
    if (opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
        errno = ESTALE;
        return false;
    }
    if (!content.isEmpty()) {
        // posix_fallocate returns its error instead of setting errno, so it is copied there for
        // callers.
        const int error = ::posix_fallocate(file.get(), 0, content.size());
        if (error != 0) {
            errno = error;
            return false;
        }
    }
    // Truncation after the write cuts any longer old tail; fsync comes before fstat so *after
    // describes the content on disk.
    return WriteAll(file.get(), content) && ::ftruncate(file.get(), content.size()) == 0 &&
           ::fsync(file.get()) == 0 && ::fstat(file.get(), after) == 0;
}

}  // namespace Kesto::settora
