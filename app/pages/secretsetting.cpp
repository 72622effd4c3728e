#include "secretsetting.h"

#include <optional>

#include "log.h"
#include "protectedsecret.h"
#include "settora.h"

namespace {

QString StoredText(CSettora* store, const QString& key)
{
    QString stored;
    if (store->KeyExists(key))
        store->GetValue(key, &stored, QString());
    return stored;
}

bool KeepStored(const QString& key, const char* why)
{
    Log(Kesto::log::kError, "StoreSecret: %s %s; the stored value was kept", qUtf8Printable(key), why);
    return false;
}

}  // namespace

bool StoreSecret(CSettora* store, const QString& key, const QString& plain)
{
    const QString stored = StoredText(store, key);
    if (IsProtectedSecret(stored)) {
        // Sealing never gives a sealed empty text: an empty reading means the value cannot be
        // opened, and an editor that shows nothing for it is no wish to clear it.
        const QString current = RevealSecret(stored);
        if (current == plain)
            return !current.isEmpty() || KeepStored(key, "cannot be opened");
    }
    const std::optional<QString> sealed = ProtectSecret(plain);
    if (!sealed)
        return KeepStored(key, "cannot be sealed");
    store->SetValue(key, *sealed);
    return true;
}

bool HoldsUnopenedSecret(CSettora* store, const QString& key)
{
    const QString stored = StoredText(store, key);
    return IsProtectedSecret(stored) && RevealSecret(stored).isEmpty();
}
