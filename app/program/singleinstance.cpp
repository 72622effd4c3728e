#include "singleinstance.h"

#include "log.h"

namespace {

const char kLockFileName[] = "/Marquell_v2.lock";

}  // namespace

CSingleInstance::CSingleInstance(const QString& dataFolder) : m_lock(dataFolder + QLatin1String(kLockFileName))
{
    // The lock is held for the program's whole life: never call it stale by age, only by a dead owner.
    m_lock.setStaleLockTime(0);
}

bool CSingleInstance::acquire()
{
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() == QLockFile::LockFailedError)
        return false;
    // The folder cannot hold the lock: one instance cannot be ensured, but the program still runs.
    Log(Kesto::log::kError, "Single instance: the lock file cannot be created (error %d)",
        static_cast<int>(m_lock.error()));
    return true;
}
