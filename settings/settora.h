#pragma once
// The configuration store: a program's settings as key/value text lines in one UTF-8 file.
//
// Every change is written in full into a fresh private shadow file beside the settings file (beside
// its target when it is a symbolic link), synced, and renamed over it with the file's own mode and
// owner, so readers in other processes only ever see a whole file; a file with further hard links
// is rewritten in place. Shadows that killed writers left are removed by the next writer.
// Writers of all processes and users are serialised by a flock on "<file>.lock"; a writer that
// finds the file changed by someone else merges its own pending changes into the newer content,
// so concurrent writers of different keys never lose each other's keys.
// Before each access the store checks whether the file was replaced and then reloads it; changes
// not yet written (open update transactions, failed writes) survive the reload.

#include <QByteArray>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "settoraexport.h"
#include "uniquefd.h"

class SETTORA_EXPORT CSettora {
public:
    using ChangedCallback = void (*)(void*);

    // isFullPath true: name is the settings file's full path (null or empty: a store without file).
    // isFullPath false: name (or "v2" when null) is a file in the running program's folder.
    CSettora(const char* name, bool isFullPath);
    CSettora();
    // Changes of a still open update transaction are not written.
    ~CSettora();
    CSettora(const CSettora&) = delete;
    CSettora& operator=(const CSettora&) = delete;

    // Nested update transactions: setters inside one only change memory; the outermost
    // FinishUpdate writes once (it also writes when no transaction was open).
    void StartUpdate();
    void FinishUpdate();

    // How long a write keeps trying to take the writers' lock (0: one attempt).
    void setLockTimeoutMS(unsigned int milliseconds);
    // Stored only; the store itself never calls it.
    void setConfigChangedCallBack(ChangedCallback callback, void* context);
    // The settings file's path; a null text for a store without file.
    QString getCofigurationFile() const;
    int count() const;

    // Typed reads: the value first receives the default; an absent key is entered with the
    // default's text (memory only until the next write). False (value untouched) for a null
    // pointer, an empty key or a settings file that cannot be checked.
    bool GetValue(const QString& key, int* value, int defaultValue);
    bool GetValue(const QString& key, unsigned int* value, unsigned int defaultValue);
    bool GetValue(const QString& key, long* value, long defaultValue);
    bool GetValue(const QString& key, unsigned long* value, unsigned long defaultValue);
    bool GetValue(const QString& key, unsigned long long* value, unsigned long long defaultValue);
    bool GetValue(const QString& key, float* value, float defaultValue);
    bool GetValue(const QString& key, double* value, double defaultValue);
    bool GetValue(const QString& key, bool* value, bool defaultValue);
    bool GetValue(const QString& key, QString* value, const QString& defaultValue);
    bool GetValue(const QString& key, QPoint* value, QPoint defaultValue);
    bool GetValue(const QString& key, QSize* value, QSize defaultValue);
    bool GetValue(const QString& key, QPointF* value, QPointF defaultValue);
    bool GetValue(const QString& key, QSizeF* value, QSizeF defaultValue);
    // Byte buffer: the key is used as given. With a default text the buffer receives the stored
    // (or default) text as UTF-8, cut to size - 1 bytes and zero-ended; false when the key is
    // absent. Without one it receives the bytes decoded from the stored hexadecimal text.
    bool GetValue(const QString& key, char* buffer, unsigned long bufferSize, const char* defaultText);

    // Typed writes: outside a transaction the file is written at once and the result is that
    // write's; inside one the result is true. Keys and values lose Unicode blanks at their ends,
    // as the file's reader trims them. A key with an inner blank or a value with a line break
    // cannot survive the file format and is refused (false).
    bool SetValue(const QString& key, int value);
    bool SetValue(const QString& key, unsigned int value);
    bool SetValue(const QString& key, long value);
    bool SetValue(const QString& key, unsigned long value);
    bool SetValue(const QString& key, unsigned long long value);
    bool SetValue(const QString& key, float value);
    bool SetValue(const QString& key, double value);
    bool SetValue(const QString& key, bool value);
    bool SetValue(const QString& key, const QString& value);
    bool SetValue(const QString& key, QPoint value);
    bool SetValue(const QString& key, QSize value);
    bool SetValue(const QString& key, QPointF value);
    bool SetValue(const QString& key, QSizeF value);
    // Stores the bytes as hexadecimal text.
    bool SetValue(const QString& key, const char* bytes, unsigned long byteCount);
    // A bare string literal would silently pick the bool overload: pass a QString instead.
    bool SetValue(const QString& key, const char* text) = delete;

    bool KeyExists(const QString& key);
    // True when the key is absent; otherwise removes it and writes at once (also inside a transaction).
    bool RemoveKey(const QString& key);
    // Removes every key that contains a match of the pattern; writes at once when any was removed.
    void RemoveKeys(const QString& pattern);
    void RemoveKeys(const QString& pattern, Qt::CaseSensitivity sensitivity);
    bool RenameKey(const QString& oldKey, const QString& newKey);
    // Empties the settings file (the file itself stays).
    bool RemoveConfFile();

    // Hard keys are stored as "[key]=" entries.
    bool GetHardValue(const QString& key, QString* value, const QString& defaultValue);
    bool SetHardValue(const QString& key, const QString& value);
    bool HardKeyExists(const QString& key, const QString& value, bool create);

    // Merges settings lines into memory and switches reloading off for good; writes nothing.
    bool setData(QByteArray& data);

private:
    // Identity of one version of the settings file: every write renames a new file into place,
    // so the inode changes even when two writes fall into the same time-stamp tick.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        int64_t modifiedNs = 0;
        int64_t size = -1;
        bool operator==(const FileStamp&) const = default;
    };
    // A change made in memory and not yet in the file; replayed on top of every reload.
    struct PendingChange {
        enum class Kind { Set, Remove, Default };
        Kind kind = Kind::Set;
        QString value;
    };

    bool m_AreOpened() const;
    bool m_OpenFiles();
    bool m_ReadFile();
    bool m_CheckStat();
    bool m_OpenShadow();
    bool m_LockFile();
    bool m_UnlockFile();
    bool m_WriteFile();
    void m_CloseShadow();

    template <typename T>
    bool GetTyped(const QString& key, T* value, const T& defaultValue);
    template <typename T>
    bool SetTyped(const QString& key, const T& value);
    // Sets the entry to the value's text; false when that text cannot be stored.
    template <typename T>
    bool typeTtoMap(const QString& key, const T& value);
    template <typename T>
    static void MAPtoTypeT(const QString& text, T* value);

    bool PrepareKey(const QString& key);
    bool IsStorable(const QString& key, const QString& value) const;
    void SetEntry(const QString& key, const QString& value);
    void InsertDefault(const QString& key, const QString& value);
    void EraseEntry(const QString& key);
    bool WriteUnlessUpdating();
    void ReplayPendingChanges();
    bool TakeInNewestFile();
    std::string WritersLockPath() const;
    void RemoveShadowsOfDeadWriters();
    bool WriteAndReplaceMainFile();
    bool WriteEntriesToShadow(const QByteArray& content);
    bool ReplaceMainFile(const QByteArray& content);
    bool RenameShadowOverMainFile(struct stat* written);
    // The shadow names of a file: the file's path, this store's suffix and a unique tail.
    std::string ShadowStem(const std::string& filePath) const { return filePath + m_ShadowSuffix; }
    static FileStamp StampOf(const struct stat& info);
    void StoreStamp(const FileStamp& stamp);
    FileStamp StoredStamp() const;

    std::string m_MainPath;
    // ".<process id>" for a store given a full path, ".shadow.<process id>" for one beside the
    // program; empty for a store without file.
    std::string m_ShadowSuffix;
    // The file the running write replaces: the main path with its symbolic links followed.
    std::string m_WriteTarget;
    std::string m_ShadowFilePath;
    Kesto::settora::CUniqueFd m_MainFile;
    Kesto::settora::CUniqueFd m_ShadowFile;
    Kesto::settora::CUniqueFd m_LockFd;
    ChangedCallback m_ChangedCallback = nullptr;
    void* m_CallbackContext = nullptr;
    QMap<QString, QString> m_Entries;
    QMap<QString, PendingChange> m_Pending;
    bool m_ClearPending = false;
    mutable std::mutex m_StampMutex;
    FileStamp m_LastWrite;
    int m_UpdateDepth = 0;
    mutable std::recursive_mutex m_ObjectLock;
    std::atomic<unsigned int> m_LockTimeoutMs;
    QString m_CurrentKey;
    std::atomic<bool> m_ReloadOff{false};
    bool m_ReportedMissingFile = false;
};
