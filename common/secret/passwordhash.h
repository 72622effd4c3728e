#pragma once
// The database-edit password is stored as a salted slow hash (libsodium crypto_pwhash_str). Settings
// of older versions hold it in clear: such a value still matches once and is hashed at the next save.

#include <QString>

// Salted hash text of plain; empty for an empty password or when hashing fails.
QString HashPassword(const QString& plain);
bool IsPasswordHash(const QString& stored);
// Whether typed is the password the stored value stands for: checked against the hash, or compared
// with a clear-text legacy value (letter case counts; an empty one matches only an empty text).
bool PasswordMatches(const QString& typed, const QString& stored);
// What to write back: a hash stays, a clear-text legacy value becomes its hash, empty stays empty.
QString PasswordForStorage(const QString& stored);
