#include "urlredaction.h"

#include <QRegularExpression>

namespace {

const QString kAuthorityEnds = QStringLiteral("/?#");

qsizetype authorityEnd(QStringView address, qsizetype from)
{
    for (qsizetype i = from; i < address.size(); ++i) {
        if (kAuthorityEnds.contains(address[i]))
            return i;
    }
    return address.size();
}

// A host name, an IPv4 address or a bracketed IPv6 address, with an optional numeric port.
bool isHostAndPort(QStringView text)
{
    static const QRegularExpression hostAndPort(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\[[0-9A-Za-z:.%]+\\]|[0-9A-Za-z._~%-]+)(:[0-9]{1,5})?")));
    return hostAndPort.match(text.toString()).hasMatch();
}

// Length of the credentials at the start of an address after its "scheme://", "@" included; 0
// when it has none. A typed password may hold a raw "/", "?", "#" or "@": when what follows the
// last "@" of the plain authority is no host, the credentials run to the last "@" of the address
// that a host follows.
qsizetype credentialsLength(QStringView address)
{
    const QStringView authority = address.left(authorityEnd(address, 0));
    // "file:///..." has no authority at all.
    if (authority.isEmpty())
        return 0;
    const qsizetype plainAt = authority.lastIndexOf(QLatin1Char('@'));
    if (isHostAndPort(authority.mid(plainAt + 1)))
        return plainAt + 1;
    qsizetype lastAt = -1;
    for (qsizetype at = address.indexOf(QLatin1Char('@')); at >= 0; at = address.indexOf(QLatin1Char('@'), at + 1)) {
        lastAt = at;
        if (isHostAndPort(address.sliced(at + 1, authorityEnd(address, at + 1) - at - 1)))
            return at + 1;
    }
    return lastAt + 1;
}

QString redactSchemeAddresses(const QString& text)
{
    static const QRegularExpression schemeAddress(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://(\\S*)"));
    QString redacted;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : schemeAddress.globalMatch(text)) {
        const qsizetype start = match.capturedStart(1);
        redacted += QStringView(text).sliced(copied, start - copied);
        copied = start + credentialsLength(match.capturedView(1));
    }
    redacted += QStringView(text).sliced(copied);
    return redacted;
}

}  // namespace

QString RedactCredentials(const QString& text)
{
    // Recorder addresses of the form login:password@host:port carry no scheme.
    static const QRegularExpression bareUserInfo(QStringLiteral("(^|[\\s\\[])[^\\s/@:\\[=]*:[^\\s/?#]*@"));
    static const QRegularExpression secretItem(QStringLiteral("((?:authbasic|password)=)[^&\\s]*"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString redacted = redactSchemeAddresses(text);
    redacted.replace(bareUserInfo, QStringLiteral("\\1"));
    redacted.replace(secretItem, QStringLiteral("\\1"));
    return redacted;
}
