/*
 * Loads and saves one line's archive viewer settings and builds the viewer's command-line
 * arguments from them. The viewer path key is shared by all channels, and every other key carries
 * the channel number. viewerArguments splits a template at spaces and fills each %NAME placeholder
 * in one pass with the server, port, login, password, camera index or archive time.
 */
#include "linearchiveparameters.h"

#include <QMap>
#include <QRegularExpression>

#include "protectedsecret.h"
#include "secretsetting.h"
#include "settora.h"

namespace {

// This key has no channel number, so every channel reads and writes the same viewer path.
constexpr const char* kViewerPathKey = "LineObserverExeFullPath";
// %1 takes the channel number, so channel 2's server key is "Line2ArchiveServer".
constexpr const char* kServerKey = "Line%1ArchiveServer";
constexpr const char* kPortKey = "Line%1ArchivePort";
constexpr const char* kUserKey = "Line%1ArchiveUser";
constexpr const char* kPasswordKey = "Line%1ArchivePassword";
constexpr const char* kPreBufferKey = "Line%1PreBuffer";
constexpr const char* kOneChannelKey = "Line%1ArcOneChannel";
constexpr const char* kAllChannelsKey = "Line%1ArcAllChannels";
// The moment the viewer shows, in the viewer's local time.
constexpr const char* kArchiveTimeFormat = "yyyy-MM-ddTHH:mm:ss";

QString channelKey(const char* pattern, int channelNumber)
{
    return QString::fromLatin1(pattern).arg(channelNumber);
}

// Reading an absent key would create it: absent keys take the default without touching the store.
template <typename T>
void loadValue(CSettora* store, const QString& key, T& field, const T& defaultValue)
{
    // For an absent key the default is assigned, which replaces any earlier value of the field.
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
    // A default-constructed instance supplies each default, the same values the constructor sets.
    const LineArchiveParameters defaults;
    loadValue(store, QString::fromLatin1(kViewerPathKey), viewerPath, defaults.viewerPath);
    loadValue(store, channelKey(kServerKey, channelNumber), server, defaults.server);
    loadValue(store, channelKey(kPortKey, channelNumber), port, defaults.port);
    loadValue(store, channelKey(kUserKey, channelNumber), user, defaults.user);
    QString storedPassword;
    // The stored form is read into a local variable, and password holds RevealSecret's result.
    loadValue(store, channelKey(kPasswordKey, channelNumber), storedPassword, defaults.password);
    password = RevealSecret(storedPassword);
    loadValue(store, channelKey(kPreBufferKey, channelNumber), preBufferSeconds, defaults.preBufferSeconds);
    loadValue(store, channelKey(kOneChannelKey, channelNumber), oneChannelArguments, defaults.oneChannelArguments);
    loadValue(store, channelKey(kAllChannelsKey, channelNumber), allChannelsArguments, defaults.allChannelsArguments);
}

bool LineArchiveParameters::save(int channelNumber, CSettora* store) const
{
    // Without a store nothing is written and the save counts as a success.
    if (!store)
        return true;
    // Each key is written by its own SetValue call, with no StartUpdate/FinishUpdate around them.
    store->SetValue(QString::fromLatin1(kViewerPathKey), viewerPath);
    store->SetValue(channelKey(kServerKey, channelNumber), server);
    store->SetValue(channelKey(kPortKey, channelNumber), port);
    store->SetValue(channelKey(kUserKey, channelNumber), user);
    // Only the password result decides the return value; the other writes report nothing.
    const bool passwordStored = StoreSecret(store, channelKey(kPasswordKey, channelNumber), password);
    store->SetValue(channelKey(kPreBufferKey, channelNumber), preBufferSeconds);
    store->SetValue(channelKey(kOneChannelKey, channelNumber), oneChannelArguments);
    store->SetValue(channelKey(kAllChannelsKey, channelNumber), allChannelsArguments);
    return passwordStored;
}

QStringList LineArchiveParameters::viewerArguments(const QString& argumentTemplate, int cameraIndex,
                                                   const QDateTime& eventTime) const
{
    const QString serverText = server.trimmed().isEmpty() ? QString::fromLatin1(kLocalServer) : server.trimmed();
    // ARC_TIME is the event time minus the pre-buffer: an event at 12:00:30 with 10 seconds gives
    // 12:00:20.
    const QMap<QString, QString> values = {
        {QStringLiteral("SERVER"), serverText},
        {QStringLiteral("PORT"), QString::number(port == 0 ? kDefaultPort : port)},
        {QStringLiteral("LOGIN"), user},
        {QStringLiteral("PASSWORD"), password},
        {QStringLiteral("CAM_IDX"), QString::number(cameraIndex)},
        {QStringLiteral("ARC_TIME"),
         eventTime.addSecs(-qint64(preBufferSeconds)).toString(QLatin1String(kArchiveTimeFormat))},
    };
    // Static, so the expression is built only once. Only these six names are replaced, and any
    // other %word stays as written.
    static const QRegularExpression placeholder(QStringLiteral("%(SERVER|PORT|LOGIN|PASSWORD|CAM_IDX|ARC_TIME)"));
    QStringList arguments;
    // The split comes before substitution, so a value that contains spaces still forms a single
    // argument; doubled spaces in the template produce no empty arguments.
    for (const QString& item : argumentTemplate.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // One pass: a value that itself reads like a placeholder stays as it is.
        QString argument;
        qsizetype copied = 0;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(item)) {
            // Appends the text between the previous match and this one, then the value: with
            // server "host" and port 8000, "%SERVER:%PORT" gives "host:8000".
            argument += item.mid(copied, match.capturedStart() - copied) + values.value(match.captured(1));
            copied = match.capturedEnd();
        }
        // The text after the last match is appended unchanged; an item without placeholders is
        // passed through whole.
        arguments.append(argument + item.mid(copied));
    }
    return arguments;
}
