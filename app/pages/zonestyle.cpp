/*
 * Maps a channel number and zone index to a fixed colour and icon resource name, both read from
 * one channel-major table. styleOf clamps its inputs, so any integers pick some entry. ZoneColor
 * and ZoneIconName each turn that entry's fields into Qt types.
 */
#include "zonestyle.h"

#include <algorithm>
#include <array>

#include "ichzoneusage.h"

namespace {

constexpr int kChannels = int(IChZoneUsage::kChannels);
constexpr int kZones = int(IChZoneUsage::kZones);

struct ZoneStyle {
    int red;
    int green;
    int blue;
    const char* icon;
};

constexpr std::array<ZoneStyle, kChannels * kZones> kStyles = {{
    {255, 0, 0, ":/red"},
    {0, 255, 0, ":/green"},
    {0, 0, 255, ":/blue"},
    {255, 255, 0, ":/yellow"},
    {165, 42, 42, ":/brown"},
    {0, 255, 255, ":/aqua"},
    {255, 0, 255, ":/purpur"},
    {255, 165, 0, ":/orange"},
}};

const ZoneStyle& styleOf(int channelNumber, int zoneIndex)
{
    const int channel = std::clamp(channelNumber, 1, kChannels) - 1;
    const int zone = std::clamp(zoneIndex, 0, kZones - 1);
    // Channel-major index: with four zones per channel, channel 2 zone 1 gives (2 - 1) * 4 + 1 =
    // 5, the aqua entry; channel 0 or less counts as channel 1.
    return kStyles[size_t(channel * kZones + zone)];
}

}  // namespace

QColor ZoneColor(int channelNumber, int zoneIndex)
{
    const ZoneStyle& style = styleOf(channelNumber, zoneIndex);
    return QColor(style.red, style.green, style.blue);
}

QString ZoneIconName(int channelNumber, int zoneIndex)
{
    return QString::fromLatin1(styleOf(channelNumber, zoneIndex).icon);
}
