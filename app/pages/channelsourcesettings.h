#pragma once
// The video source of one channel as the settings file keeps it ("Channel%1..." keys): an RTSP
// address, or a camera or recorder from the camera catalogue with its address and login. Passwords,
// and an RTSP address that carries user:password@, are stored in protected form and held in clear
// only in memory.

#include <QString>

class CSettora;

struct ChannelSourceSettings {
    enum SourceKind { kNoSource = -1, kRtspSource = 1, kCameraSource = 2 };
    // The recorder rows with a main and a sub stream, and those with named streams.
    static constexpr int kMainSubStreamItemCode = 1109;
    static constexpr int kFirstNamedStreamItemCode = 1135;
    static constexpr int kLastNamedStreamItemCode = 1138;

    int sourceKind = 0;
    bool useSdp = true;
    int vcuType = -1;  // catalogue item code of a camera or recorder
    QString address;
    int port = 0;
    int channel = -1;
    int stream = 0;
    QString login;
    QString password;
    QString rtspUrl;
    bool rtspFfmpeg = false;

    // Reads the keys of the stored source kind; absent keys give the defaults above.
    void load(CSettora* store, int channelNumber);
    // Replaces the channel's source keys by this source in one update transaction: the new values
    // are written before the keys this source does not use are removed, so the file never lacks
    // the channel's source. A source without URL or address keeps no source keys at all. False when
    // a password or an address with credentials could not be sealed: its stored value was kept.
    bool save(CSettora* store, int channelNumber) const;

    // Catalogue rows whose stream choice is stored.
    static constexpr bool storesStream(int itemCode)
    {
        return itemCode == kMainSubStreamItemCode ||
               (itemCode >= kFirstNamedStreamItemCode && itemCode <= kLastNamedStreamItemCode);
    }
    static QString key(const char* name, int channelNumber);
};
