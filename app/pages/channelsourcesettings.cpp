/*
 * Loads and saves one channel's video source through the settings store, under keys made of
 * "Channel", the channel number and a field name. load resets the struct to its defaults and then
 * reads only the fields of the stored source kind. save writes through a SourceWriter, which
 * records each field name it writes. The writes of the current kind run between StartUpdate and
 * FinishUpdate, and then every source key that was not written is removed in one regex removal.
 * Passwords and addresses go through StoreSecret and RevealSecret, and save returns whether every
 * secret could be stored.
 */
#include "channelsourcesettings.h"

#include <QStringList>

#include "mediasourcedescriptor.h"
#include "protectedsecret.h"
#include "secretsetting.h"
#include "settora.h"
#include "urlredaction.h"

namespace {

// Field names only: key() prefixes each one with "Channel" and the channel number, so kAddress for
// channel 2 becomes "Channel2IPAddress".
constexpr const char* kSourceItem = "VSrcItem";
constexpr const char* kUseSdp = "UseSDP";
constexpr const char* kVcuType = "VCUType";
constexpr const char* kAddress = "IPAddress";
constexpr const char* kPort = "IPPort";
constexpr const char* kChannel = "Channel";
constexpr const char* kStream = "Stream";
constexpr const char* kLogin = "Login";
constexpr const char* kPassword = "Password";
constexpr const char* kRtspUrl = "RTSPurl";
constexpr const char* kRtspFfmpeg = "RTSPffmpeg";

// Every key of a source except the source kind itself.
constexpr const char* kSourceKeys[] = {kVcuType, kStream,  kAddress, kPort,    kChannel,    kLogin,
                                       kPassword, kRtspUrl, kRtspFfmpeg, kUseSdp};

// Reads with an empty default, so an absent key reads as an empty string.
QString readText(CSettora* store, const QString& key)
{
    QString value;
    store->GetValue(key, &value, QString());
    return value;
}

int readInt(CSettora* store, const QString& key, int defaultValue)
{
    int value = defaultValue;
    store->GetValue(key, &value, defaultValue);
    return value;
}

// KeyExists is checked first, so an absent key gives absentValue without calling GetValue; load
// uses it for Channel (absent means -1) and Stream (absent means 0).
int readIntWhenPresent(CSettora* store, const QString& key, int absentValue)
{
    return store->KeyExists(key) ? readInt(store, key, absentValue) : absentValue;
}

// Every write of one save must go through this writer, because removeUnwritten deletes each source
// key whose name it did not record.
class SourceWriter {
public:
    SourceWriter(CSettora* store, int channelNumber) : m_store(store), m_channelNumber(channelNumber) {}

    template <typename T>
    void set(const char* name, const T& value)
    {
        m_store->SetValue(ChannelSourceSettings::key(name, m_channelNumber), value);
        m_written.append(QString::fromLatin1(name));
    }

    // False when the stored value had to be kept (it then counts as written, so it stays).
    bool setSecret(const char* name, const QString& plain)
    {
        // The name is recorded before StoreSecret runs, so a secret that could not be stored still
        // counts as written, and removeUnwritten leaves its stored value alone.
        m_written.append(QString::fromLatin1(name));
        return StoreSecret(m_store, ChannelSourceSettings::key(name, m_channelNumber), plain);
    }

    // Only an address that carries credentials needs protection; a plain one stays readable. An
    // empty one may stand for a sealed address that cannot be opened: it is kept then.
    bool setUrl(const QString& url)
    {
        // An empty address, or one that RedactCredentials would alter, goes through setSecret; any
        // other address is written as plain text.
        if (url.isEmpty() || RedactCredentials(url) != url)
            return setSecret(kRtspUrl, url);
        set(kRtspUrl, url);
        return true;
    }

    // One removal for all keys not written now (a removal reaches the file at once).
    void removeUnwritten(bool sourceKindToo)
    {
        // Collects the names from kSourceKeys that were not written; kSourceItem is added only
        // when sourceKindToo is set.
        QStringList unused;
        for (const char* name : kSourceKeys) {
            if (!m_written.contains(QString::fromLatin1(name)))
                unused.append(QString::fromLatin1(name));
        }
        if (sourceKindToo)
            unused.append(QString::fromLatin1(kSourceItem));
        // Anchored on both ends, so channel 1 with IPAddress and IPPort gives
        // "^Channel1(IPAddress|IPPort)$". That pattern cannot match "Channel11IPAddress", because
        // the text after "Channel1" must be one of the names.
        if (!unused.isEmpty())
            m_store->RemoveKeys(QStringLiteral("^Channel%1(%2)$").arg(m_channelNumber).arg(unused.join('|')),
                                Qt::CaseSensitive);
    }

private:
    CSettora* m_store;
    int m_channelNumber;
    QStringList m_written;
};

}  // namespace

// Name "IPPort" with channel 2 gives "Channel2IPPort".
QString ChannelSourceSettings::key(const char* name, int channelNumber)
{
    return QStringLiteral("Channel%1%2").arg(channelNumber).arg(QLatin1String(name));
}

void ChannelSourceSettings::load(CSettora* store, int channelNumber)
{
    *this = ChannelSourceSettings();
    // With no store, or with channel number -1, the fields keep the defaults set just above.
    if (!store || channelNumber == -1)
        return;
    // An absent kind reads as 0. That matches neither branch below, so only useSdp is read.
    sourceKind = readInt(store, key(kSourceItem, channelNumber), 0);
    store->GetValue(key(kUseSdp, channelNumber), &useSdp, true);
    if (sourceKind == kRtspSource) {
        rtspUrl = RevealSecret(readText(store, key(kRtspUrl, channelNumber)));
        rtspFfmpeg = readInt(store, key(kRtspFfmpeg, channelNumber), 0) != 0;
    } else if (sourceKind == kCameraSource) {
        vcuType = readInt(store, key(kVcuType, channelNumber), -1);
        // A camera without a positive catalogue code stops here: its address, login, password and
        // URL keep their defaults.
        if (vcuType <= 0)
            return;
        address = readText(store, key(kAddress, channelNumber));
        port = readInt(store, key(kPort, channelNumber), 0);
        channel = readIntWhenPresent(store, key(kChannel, channelNumber), -1);
        login = readText(store, key(kLogin, channelNumber));
        password = RevealSecret(readText(store, key(kPassword, channelNumber)));
        stream = readIntWhenPresent(store, key(kStream, channelNumber), 0);
        rtspUrl = RevealSecret(readText(store, key(kRtspUrl, channelNumber)));
    }
}

bool ChannelSourceSettings::save(CSettora* store, int channelNumber) const
{
    // With no store, or with channel number -1, nothing is written and the save counts as a
    // success.
    if (!store || channelNumber == -1)
        return true;
    bool secretsStored = true;
    SourceWriter writer(store, channelNumber);
    // An RTSP source without address is no source at all; a camera without address keeps its kind.
    // A sealed address that cannot be opened reads as empty but is still there.
    const bool dropsSourceKind = sourceKind == kRtspSource && rtspUrl.trimmed().isEmpty() &&
                                 !HoldsUnopenedSecret(store, key(kRtspUrl, channelNumber));
    // The writes and the removal of unused keys both fall between StartUpdate and FinishUpdate, so
    // they form one update.
    store->StartUpdate();
    // A kind other than RTSP or camera is stored as kNoSource (-1).
    if (!dropsSourceKind)
        writer.set(kSourceItem, sourceKind == kRtspSource || sourceKind == kCameraSource ? sourceKind : int(kNoSource));
    // An RTSP source stores the fixed RTSP catalogue code as VCUType and never writes the camera
    // fields, so removeUnwritten drops them.
    if (sourceKind == kRtspSource && !dropsSourceKind) {
        writer.set(kVcuType, CMediaSourceDescriptor::kVcuTypeRtsp);
        secretsStored = writer.setUrl(rtspUrl);
        writer.set(kUseSdp, useSdp);
        writer.set(kRtspFfmpeg, rtspFfmpeg ? 1 : 0);
    } else if (sourceKind == kCameraSource && !address.trimmed().isEmpty()) {
        writer.set(kVcuType, vcuType);
        writer.set(kAddress, address);
        writer.set(kPort, port);
        // Stream is written only for catalogue rows that storesStream accepts; for any other row,
        // an old Stream key is removed.
        if (storesStream(vcuType))
            writer.set(kStream, stream);
        writer.set(kChannel, channel);
        writer.set(kLogin, login);
        secretsStored = writer.setSecret(kPassword, password);
        // setUrl is on the left of &&, so it runs even when the password could not be stored; the
        // result is false if either one failed.
        secretsStored = writer.setUrl(rtspUrl) && secretsStored;
    }
    // A camera with a blank address writes only its kind, so all its other source keys go. A
    // dropped RTSP source also loses its kSourceItem key.
    writer.removeUnwritten(dropsSourceKind);
    store->FinishUpdate();
    return secretsStored;
}
