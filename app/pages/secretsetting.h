#pragma once
// Writing a password (or an address with credentials) into the settings file sealed, without ever
// losing the stored one to a key that cannot be read.

#include <QString>

class CSettora;

// Stores plain sealed under key. A sealed value whose text has not changed stays as it is. When
// sealing fails (no readable key), or the stored sealed value cannot be opened and plain is empty,
// the stored value is kept and logged: false, for the operator to be told.
bool StoreSecret(CSettora* store, const QString& key, const QString& plain);
// A sealed value is stored under key that cannot be opened (it reads as empty).
bool HoldsUnopenedSecret(CSettora* store, const QString& key);
