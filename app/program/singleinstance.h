#pragma once

#include <QLockFile>
#include <QString>

// One running program per user: a lock file in the data folder, held while this object lives.
// A lock left by a process that died is taken over.
class CSingleInstance {
public:
    explicit CSingleInstance(const QString& dataFolder);
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // False when another running instance holds the lock.
    bool acquire();

private:
    QLockFile m_lock;
};
