#pragma once
// One recognition zone of a video channel: a rectangle as fractions of the frame with the plate
// limits and recognition parameters that apply inside it, and the one-line text form in which the
// settings file keeps it ("1/0.05;0.05;0.9;0.9/130;300/70;0.7/5").

#include <QRectF>
#include <QString>

struct CChannelZone {
    static constexpr int kZoneCount = 4;
    static constexpr int kDefaultMaxPlateWidth = 300;
    static constexpr int kDefaultMinPlateWidth = 130;
    static constexpr int kDefaultPercent = 70;
    static constexpr float kDefaultThreshold = 0.7f;
    static constexpr float kDefaultSymbolThreshold = 0.7f;
    static constexpr int kDefaultTtlSeconds = 5;
    // The sensitivity slider's span: every stored or loaded percent is brought into it.
    static constexpr int kMinPercent = 30;
    static constexpr int kMaxPercent = 90;
    // The plate-width sliders' span.
    static constexpr int kMinPlateWidthLimit = 130;
    static constexpr int kMaxPlateWidthLimit = 1000;
    static constexpr int kMaxTtlSeconds = 3600;

    bool enabled = false;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    int maxPlateWidth = kDefaultMaxPlateWidth;
    int minPlateWidth = kDefaultMinPlateWidth;
    // Always percent / 100 in the copies handed to recognition.
    float threshold = kDefaultThreshold;
    int percent = kDefaultPercent;
    float symbolThreshold = kDefaultSymbolThreshold;
    int ttlSeconds = kDefaultTtlSeconds;
    int id = -1;

    QRectF rect() const { return QRectF(x, y, width, height); }
    void setRect(const QRectF& fractions);

    // The zone as "Reset all zones" leaves it: its default rectangle, default limits, only the
    // first zone enabled.
    static CChannelZone defaults(int zoneIndex);
    // The zone after a stored text that could not be read: disabled, empty rectangle.
    static CChannelZone errorReset(int zoneIndex);
    static QRectF defaultRect(int zoneIndex);
    // Percent above 100 is no sensitivity at all and takes the default; the rest is brought into
    // the slider's span, so a stored value and the slider always agree.
    static int normalizedPercent(int percent);
};

// Reading a stored zone text: what it said and how far it could be read.
struct ZoneTextReading {
    enum class Status { Ok, WrongGroupCount, Malformed };
    Status status = Status::Ok;
    // The normalised zone when Ok, the error reset otherwise.
    CChannelZone zone;
};

QString ZoneToText(const CChannelZone& zone);
ZoneTextReading ReadZoneText(const QString& text, int zoneIndex);
