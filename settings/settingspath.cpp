/*
 * Splits paths into their folder and last part, and follows a settings path's symbolic links to
 * the name a write should replace, reading each link with ReadLink and anchoring relative targets
 * with FolderOf.
 */
#include "settingspath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace Kesto::settora {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

bool ReadLink(const std::string& path, std::string* target)
{
    std::vector<char> buffer(256);
    for (;;) {
        // readlink adds no terminating null and silently truncates, so a length equal to the
        // buffer size may be cut off; the buffer doubles (256, 512, …) until the result fits with
        // room to spare.
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) < buffer.size()) {
            target->assign(buffer.data(), static_cast<size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const size_t separator = path.rfind('/');
    // For example, "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
    return separator == std::string::npos ? "." : separator == 0 ? "/" : path.substr(0, separator);
}

std::string FileNameOf(const std::string& path)
{
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ResolveSymbolicLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        std::string target;
        // A missing name, a name that is not a link, or an unreadable link each end the walk at
        // the current name.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || !ReadLink(current, &target))
            return current;
        // A link "/etc/app/v2" holding "conf/v2" leads to "/etc/app/conf/v2".
        current = !target.empty() && target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return current;
}

}  // namespace Kesto::settora
