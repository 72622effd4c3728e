#pragma once
// Stored passwords that must reach a peer in clear (camera, recorder and archive logins) are kept in
// the settings file sealed with a per-user key (libsodium secretbox). The key lives in the data folder
// in a file only its owner can read; a sealed value carries a prefix, so values of older files that
// lack it are read as they are and sealed at the next save.

#include <QString>

#include <optional>

// Sealed form of plain; empty stays empty. Nothing when no key can be had (logged): the caller then
// keeps what it has stored rather than storing nothing.
std::optional<QString> ProtectSecret(const QString& plain);
// Plain text of a stored value: unprotected values unchanged; a sealed value that does not open
// (other key, damaged text) gives empty and a level-16 log line that does not hold the value.
QString RevealSecret(const QString& stored);
bool IsProtectedSecret(const QString& stored);
