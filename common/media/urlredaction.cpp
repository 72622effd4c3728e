#include "urlredaction.h"

#include <QRegularExpression>

QString RedactCredentials(const QString& text)
{
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s]*@"));
    static const QRegularExpression secretItem(QStringLiteral("((?:authbasic|password)=)[^&\\s]*"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString redacted = text;
    redacted.replace(userInfo, QStringLiteral("\\1"));
    redacted.replace(secretItem, QStringLiteral("\\1"));
    return redacted;
}
