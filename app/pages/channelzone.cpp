/*
 * Converts a recognition zone to and from its stored text of five "/"-separated groups: enabled
 * flag, rectangle fractions, plate widths, sensitivity, and seconds to live. ReadZoneText starts
 * from the error reset and splits the text into groups. Each group goes to a reader that checks
 * its item count and replaces any out-of-range value with a default; a wrong count fails the whole
 * reading. ZoneToText writes numbers with six significant digits, so writing back a text that was
 * read stores its normalised form.
 */
#include "channelzone.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// ReadZoneText rejects a text with any other number of groups.
constexpr int kGroupCount = 5;
// A stored minimum plate width above this is replaced by kMinPlateWidthLimit.
constexpr int kMaxReadMinPlateWidth = 999;
// Significant digits of the fractions and the symbol threshold in the text form.
constexpr int kNumberPrecision = 6;

constexpr std::array<std::array<double, 4>, CChannelZone::kZoneCount> kDefaultRects = {{
    {0.05, 0.05, 0.9, 0.9},
    {0.1, 0.1, 0.8, 0.25},
    {0.1, 0.35, 0.8, 0.3},
    {0.1, 0.65, 0.8, 0.25},
}};

// Six significant digits: 0.05 gives "0.05", and 0.123456789 gives "0.123457".
QString generalNumber(double value)
{
    return QString::number(value, 'g', kNumberPrecision);
}

// A text that is no number reads 0, as the stored files always did.
double readNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// A text that is not an unsigned number reads as 0.
unsigned readUnsigned(const QString& text)
{
    bool ok = false;
    const unsigned value = text.toUInt(&ok);
    return ok ? value : 0;
}

// Written so that NaN fails both checks and takes the default.
bool inHalfOpenUnit(double v)
{
    // The upper bound is exclusive, so x = 1 is rejected while y, width and height may equal 1.
    return v >= 0.0 && v < 1.0;
}

bool inClosedUnit(double v)
{
    return v >= 0.0 && v <= 1.0;
}

// Each coordinate is checked on its own, and a bad one takes the same coordinate of the zone's
// default rectangle. For zone 0, "0.1;1.5;0.5;0.5" gives y = 0.05. Only a wrong item count makes
// this return false.
bool readRect(const QString& group, int zoneIndex, CChannelZone& zone)
{
    const QStringList items = group.split(QLatin1Char(';'));
    if (items.size() != 4)
        return false;
    const QRectF fallback = CChannelZone::defaultRect(zoneIndex);
    const double x = readNumber(items[0]);
    const double y = readNumber(items[1]);
    const double width = readNumber(items[2]);
    const double height = readNumber(items[3]);
    zone.x = inHalfOpenUnit(x) ? x : fallback.x();
    zone.y = inClosedUnit(y) ? y : fallback.y();
    zone.width = inClosedUnit(width) ? width : fallback.width();
    zone.height = inClosedUnit(height) ? height : fallback.height();
    return true;
}

bool readPlateWidths(const QString& group, CChannelZone& zone)
{
    const QStringList items = group.split(QLatin1Char(';'));
    if (items.size() != 2)
        return false;
    unsigned minWidth = readUnsigned(items[0]);
    // A minimum outside 130..999, including a non-number read as 0, becomes 130.
    if (minWidth < unsigned(CChannelZone::kMinPlateWidthLimit) || minWidth > unsigned(kMaxReadMinPlateWidth))
        minWidth = CChannelZone::kMinPlateWidthLimit;
    unsigned maxWidth = readUnsigned(items[1]);
    // A maximum below the minimum becomes minimum + 1, so min 200 with max 150 gives 201; a
    // maximum above 1000 is capped at 1000.
    if (maxWidth < minWidth)
        maxWidth = std::min(minWidth, unsigned(kMaxReadMinPlateWidth)) + 1;
    else if (maxWidth > unsigned(CChannelZone::kMaxPlateWidthLimit))
        maxWidth = CChannelZone::kMaxPlateWidthLimit;
    zone.minPlateWidth = int(minWidth);
    zone.maxPlateWidth = int(maxWidth);
    return true;
}

bool readSensitivity(const QString& group, CChannelZone& zone)
{
    const QStringList items = group.split(QLatin1Char(';'));
    if (items.size() != 2)
        return false;
    // Capping at 1000 keeps the int conversion non-negative. normalizedPercent then turns 150 into
    // 70 and 95 into 90.
    const unsigned percent = std::min(readUnsigned(items[0]), 1000u);
    zone.percent = CChannelZone::normalizedPercent(int(percent));
    // threshold is derived from percent: 70 gives 0.7.
    zone.threshold = float(zone.percent) / 100.0f;
    const double symbolThreshold = readNumber(items[1]);
    zone.symbolThreshold = inClosedUnit(symbolThreshold) ? float(symbolThreshold) : CChannelZone::kDefaultSymbolThreshold;
    return true;
}

int readTtl(const QString& group)
{
    // An empty last group, as in "1/.../70;0.7/", takes 5 seconds. A value above 3600 also takes
    // 5, and a non-number reads 0.
    if (group.isEmpty())
        return CChannelZone::kDefaultTtlSeconds;
    const unsigned ttl = readUnsigned(group);
    return ttl > unsigned(CChannelZone::kMaxTtlSeconds) ? CChannelZone::kDefaultTtlSeconds : int(ttl);
}

}  // namespace

void CChannelZone::setRect(const QRectF& fractions)
{
    x = fractions.x();
    y = fractions.y();
    width = fractions.width();
    height = fractions.height();
}

QRectF CChannelZone::defaultRect(int zoneIndex)
{
    // The index is clamped, so -1 gets zone 0's rectangle and 9 gets zone 3's.
    const auto& r = kDefaultRects[size_t(std::clamp(zoneIndex, 0, kZoneCount - 1))];
    return QRectF(r[0], r[1], r[2], r[3]);
}

CChannelZone CChannelZone::defaults(int zoneIndex)
{
    CChannelZone zone;
    zone.id = zoneIndex;
    // Only zone 0 starts enabled.
    zone.enabled = zoneIndex == 0;
    zone.setRect(defaultRect(zoneIndex));
    return zone;
}

CChannelZone CChannelZone::errorReset(int zoneIndex)
{
    // Apart from its id, the zone keeps the member defaults: disabled, with a zero rectangle and
    // default limits.
    CChannelZone zone;
    zone.id = zoneIndex;
    return zone;
}

int CChannelZone::normalizedPercent(int percent)
{
    // A value outside 0..100 takes 70; a value inside is clamped to 30..90, so 10 gives 30.
    if (percent < 0 || percent > 100)
        return kDefaultPercent;
    return std::clamp(percent, kMinPercent, kMaxPercent);
}

QString ZoneToText(const CChannelZone& zone)
{
    // The groups are in the order ReadZoneText reads them. percent is written, not threshold, and
    // readSensitivity derives threshold again from it.
    return QStringLiteral("%1/%2;%3;%4;%5/%6;%7/%8;%9/%10")
        .arg(zone.enabled ? QStringLiteral("1") : QStringLiteral("0"))
        .arg(generalNumber(zone.x))
        .arg(generalNumber(zone.y))
        .arg(generalNumber(zone.width))
        .arg(generalNumber(zone.height))
        .arg(zone.minPlateWidth)
        .arg(zone.maxPlateWidth)
        .arg(zone.percent)
        .arg(generalNumber(zone.symbolThreshold))
        .arg(zone.ttlSeconds);
}

ZoneTextReading ReadZoneText(const QString& text, int zoneIndex)
{
    ZoneTextReading reading;
    // Every failure return below carries this error reset.
    reading.zone = CChannelZone::errorReset(zoneIndex);
    const QStringList groups = text.split(QLatin1Char('/'));
    if (groups.size() != kGroupCount) {
        reading.status = ZoneTextReading::Status::WrongGroupCount;
        return reading;
    }
    // The groups are read into a separate zone, so a group that fails partway leaves reading.zone
    // at the error reset rather than half filled.
    CChannelZone zone = CChannelZone::errorReset(zoneIndex);
    // Only the exact text "1" enables the zone.
    zone.enabled = groups[0] == QLatin1String("1");
    // The readers run in order and stop at the first group that fails.
    if (!readRect(groups[1], zoneIndex, zone) || !readPlateWidths(groups[2], zone) ||
        !readSensitivity(groups[3], zone)) {
        reading.status = ZoneTextReading::Status::Malformed;
        return reading;
    }
    zone.ttlSeconds = readTtl(groups[4]);
    reading.zone = zone;
    return reading;
}
