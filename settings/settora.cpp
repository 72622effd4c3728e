#include "settora.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

#include "clock.h"
#include "log.h"
#include "settingslines.h"
#include "settingspath.h"
#include "shadowfiles.h"
#include "valuetext.h"

using Kesto::settora::CUniqueFd;

namespace {

// Paths the store accepts, in bytes (the settings path is kept as UTF-8).
constexpr size_t kMaxPathBytes = 2047;
constexpr unsigned int kDefaultLockTimeoutMs = 10;
constexpr const char* kDefaultFileName = "v2";

// The store's failures go to standard error, as they always have, and into the log so that an
// operator finds them next to the program's other lines.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, stderr);
    text[std::strcspn(text, "\n")] = '\0';
    Log(Kesto::log::kError, "Settora: %s", text);
}

std::string ProgramFolder()
{
    char path[kMaxPathBytes + 1];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path)
        return {};
    const std::string program(path, static_cast<size_t>(length));
    const size_t separator = program.rfind('/');
    return separator == std::string::npos ? std::string() : program.substr(0, separator);
}

// Opens a settings file for reading; anything but a regular file (a folder, a pipe) is refused.
CUniqueFd OpenRegularFile(const std::string& path)
{
    CUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.valid() && ::fstat(fd.get(), &info) == 0 && !S_ISREG(info.st_mode)) {
        fd.reset();
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    return fd;
}

bool ReadAll(int fd, QByteArray* bytes)
{
    char chunk[65536];
    bytes->clear();
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        bytes->append(chunk, got);
    }
}

// A rename is durable only once the folder holding it is synced.
void SyncFolderOf(const std::string& path)
{
    CUniqueFd fd(::open(Kesto::settora::FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Tries the writers' lock until it is taken, another error occurs or the timeout runs out.
bool AwaitWriteLock(int fd, unsigned int timeoutMs)
{
    const uint64_t deadline = GetMonotonicMs() + timeoutMs;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || GetMonotonicMs() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Every user who may write the settings file must be able to take its lock. A lock is made with
// the file's own read and write bits (the umask still applies), and it is opened only for reading,
// which is all flock needs: a lock another writer made and this one may not write still serves.
CUniqueFd OpenWritersLock(const std::string& lockPath, const std::string& settingsPath)
{
    struct stat settings {};
    const mode_t mode = ::stat(settingsPath.c_str(), &settings) == 0 ? (settings.st_mode & 0666) : 0600;
    CUniqueFd fd(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode));
    // A sticky shared folder refuses O_CREAT on another user's file even when it exists.
    if (!fd.valid() && errno == EACCES)
        fd.reset(::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return fd;
}

// The hard key of a key: trimmed, with "[" in front and "]=" behind unless it already holds them.
QString HardKey(const QString& key)
{
    QString hard = Kesto::settora::TrimmedText(key);
    if (!hard.contains(QLatin1Char('[')))
        hard.prepend(QLatin1Char('['));
    if (!hard.contains(QLatin1String("]=")))
        hard.append(QLatin1String("]="));
    return hard;
}

void CopyCut(const QByteArray& text, char* buffer, unsigned long bufferSize)
{
    const size_t length = std::min<size_t>(static_cast<size_t>(text.size()), bufferSize - 1);
    std::memcpy(buffer, text.constData(), length);
    buffer[length] = '\0';
}

}  // namespace

CSettora::CSettora(const char* name, bool isFullPath) : m_LockTimeoutMs(kDefaultLockTimeoutMs)
{
    const std::string given = name ? name : "";
    // Every shadow name carries its writer's process id, so the shadows a killed writer left can
    // be told from those of a writer still at work and from the user's own files.
    const std::string processId = '.' + std::to_string(::getpid());
    if (isFullPath) {
        m_MainPath = given;
        if (!m_MainPath.empty())
            m_ShadowSuffix = processId;
    } else {
        m_MainPath = ProgramFolder() + "/" + (name ? given : kDefaultFileName);
        m_ShadowSuffix = std::string(".") + Kesto::settora::kSharedShadowTag + processId;
    }
    if (m_MainPath.size() + m_ShadowSuffix.size() > kMaxPathBytes) {
        Report("Settings path is too long (%zu bytes), the store has no file: [%.200s...]\n", m_MainPath.size(),
               m_MainPath.c_str());
        m_MainPath.clear();
        m_ShadowSuffix.clear();
        return;
    }

    if (m_OpenFiles())
        m_ReadFile();
    else
        Report("Can't open files: [%s and %s]\n", m_MainPath.c_str(), ShadowStem(m_MainPath).c_str());
}

CSettora::CSettora() : CSettora(nullptr, false) {}

CSettora::~CSettora()
{
    m_CloseShadow();
}

void CSettora::StartUpdate()
{
    std::lock_guard lock(m_ObjectLock);
    ++m_UpdateDepth;
}

void CSettora::FinishUpdate()
{
    std::lock_guard lock(m_ObjectLock);
    if (m_UpdateDepth > 0)
        --m_UpdateDepth;
    if (m_UpdateDepth == 0)
        m_WriteFile();
}

void CSettora::setLockTimeoutMS(unsigned int milliseconds)
{
    m_LockTimeoutMs = milliseconds;
}

void CSettora::setConfigChangedCallBack(ChangedCallback callback, void* context)
{
    std::lock_guard lock(m_ObjectLock);
    m_ChangedCallback = callback;
    m_CallbackContext = context;
}

QString CSettora::getCofigurationFile() const
{
    return m_MainPath.empty() ? QString() : QString::fromStdString(m_MainPath);
}

int CSettora::count() const
{
    std::lock_guard lock(m_ObjectLock);
    return static_cast<int>(m_Entries.size());
}

// ---- typed reads and writes ----

template <typename T>
void CSettora::MAPtoTypeT(const QString& text, T* value)
{
    Kesto::settora::ParseValue(text, value);
}

template <typename T>
bool CSettora::typeTtoMap(const QString& key, const T& value)
{
    const QString text = Kesto::settora::ValueText(value);
    if (!IsStorable(key, text))
        return false;
    SetEntry(key, text);
    return true;
}

template <typename T>
bool CSettora::GetTyped(const QString& key, T* value, const T& defaultValue)
{
    std::lock_guard lock(m_ObjectLock);
    if (!value || !PrepareKey(key) || !m_CheckStat())
        return false;
    *value = defaultValue;
    const auto found = m_Entries.constFind(m_CurrentKey);
    if (found == m_Entries.cend())
        InsertDefault(m_CurrentKey, Kesto::settora::DefaultText(defaultValue));
    else
        MAPtoTypeT(found.value(), value);
    return true;
}

template <typename T>
bool CSettora::SetTyped(const QString& key, const T& value)
{
    std::lock_guard lock(m_ObjectLock);
    if (!PrepareKey(key) || !m_CheckStat() || !typeTtoMap(m_CurrentKey, value))
        return false;
    return WriteUnlessUpdating();
}

#define SETTORA_TYPED_ACCESS(Type)                                                                    \
    bool CSettora::GetValue(const QString& key, Type* value, Type defaultValue)                       \
    {                                                                                                 \
        return GetTyped(key, value, defaultValue);                                                    \
    }                                                                                                 \
    bool CSettora::SetValue(const QString& key, Type value) { return SetTyped(key, value); }

SETTORA_TYPED_ACCESS(int)
SETTORA_TYPED_ACCESS(unsigned int)
SETTORA_TYPED_ACCESS(long)
SETTORA_TYPED_ACCESS(unsigned long)
SETTORA_TYPED_ACCESS(unsigned long long)
SETTORA_TYPED_ACCESS(float)
SETTORA_TYPED_ACCESS(double)
SETTORA_TYPED_ACCESS(bool)
SETTORA_TYPED_ACCESS(QPoint)
SETTORA_TYPED_ACCESS(QSize)
SETTORA_TYPED_ACCESS(QPointF)
SETTORA_TYPED_ACCESS(QSizeF)
#undef SETTORA_TYPED_ACCESS

bool CSettora::GetValue(const QString& key, QString* value, const QString& defaultValue)
{
    return GetTyped(key, value, defaultValue);
}

bool CSettora::SetValue(const QString& key, const QString& value)
{
    return SetTyped(key, value);
}

bool CSettora::GetValue(const QString& key, char* buffer, unsigned long bufferSize, const char* defaultText)
{
    std::lock_guard lock(m_ObjectLock);
    if (!buffer || bufferSize == 0 || !m_CheckStat())
        return false;
    const auto found = m_Entries.constFind(key);
    if (defaultText) {
        CopyCut(QByteArray(defaultText), buffer, bufferSize);
        if (found == m_Entries.cend())
            return false;
        CopyCut(found.value().toUtf8(), buffer, bufferSize);
        return true;
    }
    if (found == m_Entries.cend())
        return false;
    const QByteArray text = found.value().toUtf8();
    const unsigned long limit = std::min<unsigned long>(bufferSize, static_cast<unsigned long>(text.size()));
    buffer[Kesto::settora::DecodeHexText(text, limit, buffer)] = '\0';
    return true;
}

bool CSettora::SetValue(const QString& key, const char* bytes, unsigned long byteCount)
{
    std::lock_guard lock(m_ObjectLock);
    if ((!bytes && byteCount > 0) || !PrepareKey(key) || !m_CheckStat())
        return false;
    const QString text = Kesto::settora::HexText(bytes, byteCount);
    if (!IsStorable(m_CurrentKey, text))
        return false;
    SetEntry(m_CurrentKey, text);
    return WriteUnlessUpdating();
}

// ---- keys ----

bool CSettora::KeyExists(const QString& key)
{
    std::lock_guard lock(m_ObjectLock);
    return PrepareKey(key) && m_CheckStat() && m_Entries.contains(m_CurrentKey);
}

bool CSettora::RemoveKey(const QString& key)
{
    std::lock_guard lock(m_ObjectLock);
    if (!PrepareKey(key) || !m_CheckStat())
        return false;
    if (!m_Entries.contains(m_CurrentKey))
        return true;
    EraseEntry(m_CurrentKey);
    return m_WriteFile();
}

void CSettora::RemoveKeys(const QString& pattern)
{
    RemoveKeys(pattern, Qt::CaseInsensitive);
}

void CSettora::RemoveKeys(const QString& pattern, Qt::CaseSensitivity sensitivity)
{
    std::lock_guard lock(m_ObjectLock);
    const QString trimmed = Kesto::settora::TrimmedText(pattern);
    if (trimmed.isEmpty() || !m_CheckStat())
        return;
    const QRegularExpression expression(trimmed, sensitivity == Qt::CaseInsensitive
                                                     ? QRegularExpression::CaseInsensitiveOption
                                                     : QRegularExpression::NoPatternOption);
    if (!expression.isValid()) {
        Log(Kesto::log::kError, "Settora: invalid key pattern \"%s\": %s", qUtf8Printable(trimmed),
            qUtf8Printable(expression.errorString()));
        return;
    }
    QStringList matching;
    for (auto it = m_Entries.cbegin(); it != m_Entries.cend(); ++it) {
        if (expression.match(it.key()).hasMatch())
            matching.append(it.key());
    }
    for (const QString& key : matching)
        EraseEntry(key);
    if (!matching.isEmpty())
        m_WriteFile();
}

bool CSettora::RenameKey(const QString& oldKey, const QString& newKey)
{
    std::lock_guard lock(m_ObjectLock);
    const QString from = Kesto::settora::TrimmedText(oldKey);
    const QString to = Kesto::settora::TrimmedText(newKey);
    if (from.isEmpty() || to.isEmpty() || !m_CheckStat())
        return false;
    const auto found = m_Entries.constFind(from);
    if (found == m_Entries.cend() || m_Entries.contains(to))
        return false;
    const QString value = found.value();
    if (!IsStorable(to, value))
        return false;
    EraseEntry(from);
    SetEntry(to, value);
    return m_WriteFile();
}

bool CSettora::RemoveConfFile()
{
    std::lock_guard lock(m_ObjectLock);
    m_Entries.clear();
    m_Pending.clear();
    m_ClearPending = true;
    return m_WriteFile();
}

// ---- hard keys ----

bool CSettora::GetHardValue(const QString& key, QString* value, const QString& defaultValue)
{
    std::lock_guard lock(m_ObjectLock);
    if (!value || !PrepareKey(key))
        return false;
    *value = defaultValue;
    if (!m_CheckStat())
        return false;
    const auto found = m_Entries.constFind(HardKey(m_CurrentKey));
    if (found != m_Entries.cend())
        *value = found.value();
    return true;
}

bool CSettora::SetHardValue(const QString& key, const QString& value)
{
    std::lock_guard lock(m_ObjectLock);
    if (!PrepareKey(key) || !m_CheckStat())
        return false;
    const QString hardKey = HardKey(m_CurrentKey);
    const auto found = m_Entries.constFind(hardKey);
    if (found != m_Entries.cend() && found.value() == Kesto::settora::TrimmedText(value))
        return true;
    if (!IsStorable(hardKey, value))
        return false;
    SetEntry(hardKey, value);
    return WriteUnlessUpdating();
}

bool CSettora::HardKeyExists(const QString& key, const QString& value, bool create)
{
    std::lock_guard lock(m_ObjectLock);
    if (!PrepareKey(key) || !m_CheckStat())
        return false;
    const QString hardKey = HardKey(m_CurrentKey);
    if (m_Entries.contains(hardKey))
        return true;
    if (!create || !IsStorable(hardKey, value))
        return false;
    SetEntry(hardKey, value);
    return WriteUnlessUpdating();
}

bool CSettora::setData(QByteArray& data)
{
    m_ReloadOff = true;
    if (data.isEmpty())
        return false;
    std::lock_guard lock(m_ObjectLock);
    Kesto::settora::ParseSettingsLines(data, &m_Entries);
    return true;
}

// ---- entries and pending changes ----

bool CSettora::PrepareKey(const QString& key)
{
    m_CurrentKey = Kesto::settora::TrimmedText(key);
    return !m_CurrentKey.isEmpty();
}

bool CSettora::IsStorable(const QString& key, const QString& value) const
{
    if (Kesto::settora::IsStorableKey(key) && Kesto::settora::IsStorableValue(value))
        return true;
    Log(Kesto::log::kError,
        "Settora: refused to store key \"%s\": a key cannot hold a blank or a line break, a value no line break",
        qUtf8Printable(key));
    return false;
}

// Values are kept as the file gives them back: trimmed.
void CSettora::SetEntry(const QString& key, const QString& value)
{
    const QString stored = Kesto::settora::TrimmedText(value);
    m_Entries.insert(key, stored);
    m_Pending.insert(key, {PendingChange::Kind::Set, stored});
}

void CSettora::InsertDefault(const QString& key, const QString& text)
{
    if (!IsStorable(key, text))
        return;
    const QString value = Kesto::settora::TrimmedText(text);
    m_Entries.insert(key, value);
    // After a removal that is not yet written the default must replace the file's old value.
    const auto pending = m_Pending.constFind(key);
    const bool removalPending = pending != m_Pending.cend() && pending->kind == PendingChange::Kind::Remove;
    m_Pending.insert(key, {removalPending ? PendingChange::Kind::Set : PendingChange::Kind::Default, value});
}

void CSettora::EraseEntry(const QString& key)
{
    m_Entries.remove(key);
    m_Pending.insert(key, {PendingChange::Kind::Remove, QString()});
}

bool CSettora::WriteUnlessUpdating()
{
    return m_UpdateDepth > 0 ? true : m_WriteFile();
}

void CSettora::ReplayPendingChanges()
{
    if (m_ClearPending)
        m_Entries.clear();
    for (auto it = m_Pending.cbegin(); it != m_Pending.cend(); ++it) {
        switch (it->kind) {
        case PendingChange::Kind::Set:
            m_Entries.insert(it.key(), it->value);
            break;
        case PendingChange::Kind::Remove:
            m_Entries.remove(it.key());
            break;
        case PendingChange::Kind::Default:
            if (!m_Entries.contains(it.key()))
                m_Entries.insert(it.key(), it->value);
            break;
        }
    }
}

// ---- the file ----

bool CSettora::m_AreOpened() const
{
    return m_MainFile.valid();
}

bool CSettora::m_OpenFiles()
{
    if (m_MainPath.empty() || m_AreOpened())
        return m_AreOpened();
    m_MainFile = OpenRegularFile(m_MainPath);
    if (!m_MainFile.valid() && errno == ENOENT) {
        // A link whose target is missing gets its target created, the link stays.
        const std::string target = Kesto::settora::ResolveSymbolicLinks(m_MainPath);
        const CUniqueFd created(::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (created.valid())
            m_MainFile = OpenRegularFile(m_MainPath);
    }
    if (!m_MainFile.valid()) {
        const int error = errno;
        Report("Can't fopen file [ %s ] for read\n", m_MainPath.c_str());
        Log(Kesto::log::kError, "Settora: %s: %s", m_MainPath.c_str(), std::strerror(error));
    }
    return m_AreOpened();
}

bool CSettora::m_ReadFile()
{
    if (!m_AreOpened() && !m_OpenFiles()) {
        Report("Can't open file [ %s ] for read\n", m_MainPath.c_str());
        return false;
    }
    std::lock_guard lock(m_ObjectLock);
    // The open handle may hold an older version: the file is replaced, never rewritten in place.
    CUniqueFd current = OpenRegularFile(m_MainPath);
    QByteArray bytes;
    // Stamped before reading: a change made in place while reading then shows at the next check.
    struct stat info {};
    if (!current.valid() || ::fstat(current.get(), &info) != 0 || !ReadAll(current.get(), &bytes)) {
        Report("Can't read file [ %s ]: %s\n", m_MainPath.c_str(), std::strerror(errno));
        return false;
    }
    QMap<QString, QString> entries;
    Kesto::settora::ParseSettingsLines(bytes, &entries);
    m_Entries = std::move(entries);
    ReplayPendingChanges();
    m_MainFile = std::move(current);
    StoreStamp(StampOf(info));
    return true;
}

bool CSettora::m_CheckStat()
{
    if (m_ReloadOff)
        return true;
    if (!m_AreOpened()) {
        Report("Get File Status error = %d\n", EBADF);
        return false;
    }
    struct stat info {};
    if (::stat(m_MainPath.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            // Removed under us: keep serving what was read; the next write puts the file back whole.
            if (!m_ReportedMissingFile)
                Log(Kesto::log::kError, "Settora: settings file %s was removed; %d entries kept for the next write",
                    m_MainPath.c_str(), static_cast<int>(m_Entries.size()));
            m_ReportedMissingFile = true;
            return true;
        }
        Report("Get File Status error = %d\n", errno);
        return false;
    }
    m_ReportedMissingFile = false;
    return StampOf(info) == StoredStamp() || m_ReadFile();
}

bool CSettora::m_OpenShadow()
{
    if (m_ShadowSuffix.empty() || m_ShadowFile.valid())
        return false;
    // A fresh, unguessable name beside the file it will replace, created exclusively with mode
    // 0600: nothing planted there beforehand can be followed or reused.
    const std::string stem = ShadowStem(m_WriteTarget);
    std::string name = stem + ".XXXXXX";
    m_ShadowFile.reset(::mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW));
    if (!m_ShadowFile.valid()) {
        Report("Can't fopen file [ %s ] for write\n", stem.c_str());
        return false;
    }
    m_ShadowFilePath = name;
    return true;
}

// Writers of a file meet at "<file>.lock". Each name of a file with hard links would have a lock
// of its own, so the writers of such a file meet at the file itself, which all its names share.
std::string CSettora::WritersLockPath() const
{
    struct stat info {};
    const bool hardLinked = ::lstat(m_WriteTarget.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1;
    return hardLinked ? m_WriteTarget : m_WriteTarget + ".lock";
}

bool CSettora::m_LockFile()
{
    const std::string lockPath = WritersLockPath();
    // Opened for every write: the file the lock lives on may have been replaced since the last one.
    m_LockFd = OpenWritersLock(lockPath, m_WriteTarget);
    if (!m_LockFd.valid()) {
        // On standard error too: every write of this user fails until it may read the lock.
        Report("failed lock file %s: %s\n", lockPath.c_str(), std::strerror(errno));
        return false;
    }
    const unsigned int timeoutMs = m_LockTimeoutMs.load();
    if (AwaitWriteLock(m_LockFd.get(), timeoutMs))
        return true;
    if (errno == EWOULDBLOCK)
        Log(Kesto::log::kError, "Settora: failed lock file %s: another writer held it for %u ms", lockPath.c_str(),
            timeoutMs);
    else
        Log(Kesto::log::kError, "Settora: failed lock file %s: %s", lockPath.c_str(), std::strerror(errno));
    return false;
}

bool CSettora::m_UnlockFile()
{
    return !m_LockFd.valid() || ::flock(m_LockFd.get(), LOCK_UN) == 0;
}

bool CSettora::m_WriteFile()
{
    std::lock_guard lock(m_ObjectLock);
    if (m_MainPath.empty())
        return false;
    if (!m_AreOpened())
        m_OpenFiles();
    // Through a symbolic link the file to replace is the link's target, and every writer of that
    // file, whichever name it was given, meets the others at the lock beside it.
    m_WriteTarget = Kesto::settora::ResolveSymbolicLinks(m_MainPath);
    if (!m_LockFile())
        return false;
    RemoveShadowsOfDeadWriters();
    bool written = false;
    if (m_OpenShadow()) {
        written = TakeInNewestFile() && WriteAndReplaceMainFile();
        // Gone before the lock is released: a shadow seen by the lock's holder is a dead writer's.
        m_CloseShadow();
    }
    m_UnlockFile();
    if (written) {
        m_Pending.clear();
        m_ClearPending = false;
    }
    return written;
}

void CSettora::m_CloseShadow()
{
    m_ShadowFile.reset();
    if (!m_ShadowFilePath.empty())
        ::unlink(m_ShadowFilePath.c_str());
    m_ShadowFilePath.clear();
}

// Under the writers' lock the file on disk is the newest version any process wrote: take it in
// and lay this store's pending changes over it, so no other writer's keys are dropped. It is read
// every time, not only when its stamp differs, because a recycled inode number of the same size
// written within one clock tick would look unchanged.
bool CSettora::TakeInNewestFile()
{
    struct stat info {};
    if (m_ReloadOff || (::stat(m_MainPath.c_str(), &info) != 0 && errno == ENOENT))
        return true;
    return m_ReadFile();
}

void CSettora::RemoveShadowsOfDeadWriters()
{
    const int removed = Kesto::settora::RemoveStaleShadows(m_WriteTarget);
    if (removed > 0)
        Log(Kesto::log::kInfo, "Settora: removed %d shadow files that writers killed while writing left beside %s",
            removed, m_WriteTarget.c_str());
}

bool CSettora::WriteAndReplaceMainFile()
{
    const QByteArray content = Kesto::settora::FormatSettingsLines(m_Entries);
    return WriteEntriesToShadow(content) && ReplaceMainFile(content);
}

bool CSettora::WriteEntriesToShadow(const QByteArray& content)
{
    if (!Kesto::settora::WriteAll(m_ShadowFile.get(), content)) {
        Report("Configuration :: Error writing\n");
        return false;
    }
    // Renaming a file whose bytes may not have reached the disk could leave an empty settings
    // file after a power cut; keep the old one instead.
    if (::fsync(m_ShadowFile.get()) != 0) {
        Report("Configuration :: Fflush failed ... errno=%d\n", errno);
        return false;
    }
    return true;
}

// The new content takes the place of the old file by a rename, which readers never see half done.
// A file with further hard links, or one whose owner this process cannot give the shadow, is
// rewritten in place instead: a rename would cut the links or hand the file to this user.
bool CSettora::ReplaceMainFile(const QByteArray& content)
{
    struct stat replaced {};
    const bool exists = ::lstat(m_WriteTarget.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const bool inPlace =
        exists && (replaced.st_nlink > 1 || !Kesto::settora::TakeOverAttributes(m_ShadowFile.get(), replaced));
    struct stat written {};
    const bool replacedWell = inPlace ? Kesto::settora::OverwriteInPlace(m_WriteTarget, replaced, content, &written)
                                      : RenameShadowOverMainFile(&written);
    if (!replacedWell) {
        const int error = errno;
        Report("Configuration :: Copy failed ...\n");
        Log(Kesto::log::kError, "Settora: %s: %s", m_WriteTarget.c_str(), std::strerror(error));
        return false;
    }
    StoreStamp(StampOf(written));
    CUniqueFd reopened = OpenRegularFile(m_MainPath);
    if (reopened.valid())
        m_MainFile = std::move(reopened);
    return true;
}

bool CSettora::RenameShadowOverMainFile(struct stat* written)
{
    if (::rename(m_ShadowFilePath.c_str(), m_WriteTarget.c_str()) != 0)
        return false;
    m_ShadowFilePath.clear();
    SyncFolderOf(m_WriteTarget);
    // The file is in place; a status that cannot be read only costs one reload.
    ::fstat(m_ShadowFile.get(), written);
    return true;
}

CSettora::FileStamp CSettora::StampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, info.st_size};
}

void CSettora::StoreStamp(const FileStamp& stamp)
{
    std::lock_guard lock(m_StampMutex);
    m_LastWrite = stamp;
}

CSettora::FileStamp CSettora::StoredStamp() const
{
    std::lock_guard lock(m_StampMutex);
    return m_LastWrite;
}
