#include "passwordhash.h"

#include <sodium.h>

#include <QByteArray>

#include "sodiumready.h"

namespace {

const char kHashPrefix[] = crypto_pwhash_STRPREFIX;

}  // namespace

QString HashPassword(const QString& plain)
{
    if (plain.isEmpty() || !SodiumReady())
        return {};
    const QByteArray bytes = plain.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(kHashPrefix));
}

bool PasswordMatches(const QString& typed, const QString& stored)
{
    if (!IsPasswordHash(stored))
        return typed == stored;
    if (!SodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

QString PasswordForStorage(const QString& stored)
{
    if (stored.isEmpty() || IsPasswordHash(stored))
        return stored;
    return HashPassword(stored);
}
