#pragma once
// The shadow files a write of the settings file goes through: their names, the removal of those
// that killed writers left behind, and the hand-over of the new content to the settings file
// without changing what the user set up around it (mode, owner, hard links).

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>

#include <string>

namespace Kesto::settora {

// What a store beside the program puts between the settings file's name and its process id.
inline constexpr const char* kSharedShadowTag = "shadow";

// The id of the process that made a shadow of the settings file, or 0 when the name is not
// exactly one the store makes: "<settings file name>.<process id>" (a store given a full path) or
// "<settings file name>.shadow.<process id>" (a store beside the program), then "." and the six
// letters or digits mkostemp put in place of "XXXXXX".
pid_t ShadowWriterOf(const std::string& fileName, const std::string& settingsFileName);

// Writes all bytes from the descriptor's position; false on any failure, a full disk included.
bool WriteAll(int fd, const QByteArray& bytes);

// Removes this user's regular files beside the settings file that carry one of its shadow names
// and whose writer has ended; returns how many. Only for a holder of the writers' lock: a writer
// creates and removes its shadow while it holds that lock, so any shadow seen then is one whose
// writer died. A file of that form whose process still runs is someone else's and stays.
int RemoveStaleShadows(const std::string& settingsPath);

// Gives the shadow the mode and owner of the file it is about to replace. False when the owner
// cannot be given (another user's file): the content then has to be copied into the file instead.
bool TakeOverAttributes(int shadowFd, const struct stat& replaced);

// Rewrites the file in place, so its inode with its hard links, mode and owner stays. The space is
// reserved first: a full disk fails the write before a byte of the old content is overwritten.
// Fills *after with the file's status once the content is on disk.
bool OverwriteInPlace(const std::string& path, const struct stat& expected, const QByteArray& content,
                      struct stat* after);

}  // namespace Kesto::settora
