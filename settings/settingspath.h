#pragma once
// Where a write of the settings file has to land when its path is a symbolic link.

#include <string>

namespace Kesto::settora {

// The folder of a path ("." for a bare name, "/" for a name at the root) and its last part.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// Follows symbolic links of the path's last part (relative links from the link's own folder)
// until a name that is not a link, existing or not: replacing that name keeps the user's links.
// A loop of links gives the last name reached, on which the write then fails.
std::string ResolveSymbolicLinks(const std::string& path);

}  // namespace Kesto::settora
