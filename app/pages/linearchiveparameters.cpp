#include "linearchiveparameters.h"

#include <QMap>
#include <QRegularExpression>

#include "protectedsecret.h"
#include "settora.h"

namespace {

constexpr const char* kViewerPathKey = "LineObserverExeFullPath";
// The moment the viewer shows, in the viewer's local time.
constexpr const char* kArchiveTimeFormat = "yyyy-MM-ddTHH:mm:ss";

QString channelKey(const char* pattern, int channelNumber)
{
    return QString::fromLatin1(pattern).arg(channelNumber);
}

void loadText(CSettora* store, const QString& key, QString& field, const QString& defaultValue)
{
    if (store->KeyExists(key))
        store->GetValue(key, &field, defaultValue);
    else
        field = defaultValue;
}

void loadNumber(CSettora* store, const QString& key, unsigned& field, unsigned defaultValue)
{
    if (store->KeyExists(key))
        store->GetValue(key, &field, defaultValue);
    else
        field = defaultValue;
}

}  // namespace

const char* const LineArchiveParameters::kDefaultUser = "guard";
const char* const LineArchiveParameters::kDefaultOneChannelArguments =
    "--simple --archive --allow-multiple-instances --server %SERVER --port %PORT --login %LOGIN --pwd %PASSWORD "
    "--cam-index %CAM_IDX --time %ARC_TIME";
const char* const LineArchiveParameters::kDefaultAllChannelsArguments =
    "--archive --allow-multiple-instances --server %SERVER --port %PORT --login %LOGIN --pwd %PASSWORD "
    "--time %ARC_TIME";
const char* const LineArchiveParameters::kLocalServer = "127.0.0.1";

LineArchiveParameters::LineArchiveParameters()
    : user(QString::fromLatin1(kDefaultUser)),
      oneChannelArguments(QString::fromLatin1(kDefaultOneChannelArguments)),
      allChannelsArguments(QString::fromLatin1(kDefaultAllChannelsArguments))
{
}

void LineArchiveParameters::load(int channelNumber, CSettora* store)
{
    if (!store)
        return;
    const LineArchiveParameters defaults;
    loadText(store, QString::fromLatin1(kViewerPathKey), viewerPath, defaults.viewerPath);
    loadText(store, channelKey("Line%1ArchiveServer", channelNumber), server, defaults.server);
    loadNumber(store, channelKey("Line%1ArchivePort", channelNumber), port, defaults.port);
    loadText(store, channelKey("Line%1ArchiveUser", channelNumber), user, defaults.user);
    QString storedPassword;
    loadText(store, channelKey("Line%1ArchivePassword", channelNumber), storedPassword, defaults.password);
    password = RevealSecret(storedPassword);
    loadNumber(store, channelKey("Line%1PreBuffer", channelNumber), preBufferSeconds, defaults.preBufferSeconds);
    loadText(store, channelKey("Line%1ArcOneChannel", channelNumber), oneChannelArguments,
             defaults.oneChannelArguments);
    loadText(store, channelKey("Line%1ArcAllChannels", channelNumber), allChannelsArguments,
             defaults.allChannelsArguments);
}

void LineArchiveParameters::save(int channelNumber, CSettora* store) const
{
    if (!store)
        return;
    store->SetValue(QString::fromLatin1(kViewerPathKey), viewerPath);
    store->SetValue(channelKey("Line%1ArchiveServer", channelNumber), server);
    store->SetValue(channelKey("Line%1ArchivePort", channelNumber), port);
    store->SetValue(channelKey("Line%1ArchiveUser", channelNumber), user);
    store->SetValue(channelKey("Line%1ArchivePassword", channelNumber), ProtectSecret(password));
    store->SetValue(channelKey("Line%1PreBuffer", channelNumber), preBufferSeconds);
    store->SetValue(channelKey("Line%1ArcOneChannel", channelNumber), oneChannelArguments);
    store->SetValue(channelKey("Line%1ArcAllChannels", channelNumber), allChannelsArguments);
}

QStringList LineArchiveParameters::viewerArguments(const QString& argumentTemplate, int cameraIndex,
                                                   const QDateTime& eventTime) const
{
    const QString serverText = server.trimmed().isEmpty() ? QString::fromLatin1(kLocalServer) : server.trimmed();
    const QMap<QString, QString> values = {
        {QStringLiteral("SERVER"), serverText},
        {QStringLiteral("PORT"), QString::number(port == 0 ? kDefaultPort : port)},
        {QStringLiteral("LOGIN"), user},
        {QStringLiteral("PASSWORD"), password},
        {QStringLiteral("CAM_IDX"), QString::number(cameraIndex)},
        {QStringLiteral("ARC_TIME"),
         eventTime.addSecs(-qint64(preBufferSeconds)).toString(QLatin1String(kArchiveTimeFormat))},
    };
    static const QRegularExpression placeholder(QStringLiteral("%(SERVER|PORT|LOGIN|PASSWORD|CAM_IDX|ARC_TIME)"));
    QStringList arguments;
    for (const QString& item : argumentTemplate.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // One pass: a value that itself reads like a placeholder stays as it is.
        QString argument;
        qsizetype copied = 0;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(item)) {
            argument += item.mid(copied, match.capturedStart() - copied) + values.value(match.captured(1));
            copied = match.capturedEnd();
        }
        arguments.append(argument + item.mid(copied));
    }
    return arguments;
}
