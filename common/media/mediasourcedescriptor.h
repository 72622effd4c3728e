#pragma once
// What one video channel opens: the source address, its credentials, the kind of capture unit,
// the channel and the stream. Built by the channel page, read by the video intake.

#include <QString>

#include <cstdint>
#include <vector>

class CMediaSourceDescriptor {
public:
    CMediaSourceDescriptor() = default;
    // A copy starts with an empty extra list; assignment copies every field.
    CMediaSourceDescriptor(const CMediaSourceDescriptor& other);
    CMediaSourceDescriptor& operator=(const CMediaSourceDescriptor& other) = default;
    ~CMediaSourceDescriptor() = default;

    // Text form for log lines: key=value items separated by 0x05. The password is never part of it.
    QString toString() const;

    static constexpr int kVcuTypeRtsp = 14;
    static constexpr int kVcuTypeBase64Credentials = 20;
    static constexpr int kVcuTypeFile = 39;

    QString address;
    QString login;
    QString password;
    int port = 0;
    int vcuType = 0;
    int channelIndex = 0;
    bool useSpsPpsFromSDP = true;
    QString vcuOptions;
    int streamIndex = -1;
    QString streamName;
    int modelCode = -1;
    std::vector<uint32_t> extra;
};
