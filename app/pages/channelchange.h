#pragma once
// Codes of the channel page's signalWasChanged(uint): one bit per kind of edit, in a nibble of its
// own per channel, so that no edit of one channel reads as another edit of the other channel.

#include <cstdint>

enum class ChannelChange : unsigned { Source = 0, Zones = 1, CameraDirection = 2 };

inline constexpr unsigned kChannelChangeBitsPerChannel = 4;

// channelNumber is 1-based.
constexpr unsigned ChannelChangeCode(int channelNumber, ChannelChange kind)
{
    const unsigned channelIndex = channelNumber > 1 ? unsigned(channelNumber - 1) : 0u;
    return 1u << (static_cast<unsigned>(kind) + kChannelChangeBitsPerChannel * channelIndex);
}

constexpr bool IsChannelChange(unsigned code, int channelNumber, ChannelChange kind)
{
    return (code & ChannelChangeCode(channelNumber, kind)) != 0;
}
