#include "urlredaction.h"

#include <QRegularExpression>

QString RedactCredentials(const QString& text)
{
    // The authority ends at the first "/", "?" or "#"; a password may hold a raw "@" (FFmpeg
    // accepts one), so the credentials run up to the last "@" before that end.
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/?#\\s]*@"));
    // Recorder addresses of the form login:password@host:port carry no scheme.
    static const QRegularExpression bareUserInfo(QStringLiteral("(^|[\\s\\[])[^\\s/@:\\[=]*:[^\\s/?#]*@"));
    static const QRegularExpression secretItem(QStringLiteral("((?:authbasic|password)=)[^&\\s]*"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString redacted = text;
    redacted.replace(userInfo, QStringLiteral("\\1"));
    redacted.replace(bareUserInfo, QStringLiteral("\\1"));
    redacted.replace(secretItem, QStringLiteral("\\1"));
    return redacted;
}
