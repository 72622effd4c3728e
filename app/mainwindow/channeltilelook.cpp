/*
 * Maps a channel state word to the tile's look through a fixed table. Each row pairs one state bit
 * with a border colour, a blink toggle count, what to do with the no-video text and whether
 * playback ended. LookOfChannelTile walks the rows in table order, and the first row whose bit is
 * set decides the whole look.
 */
#include "channeltilelook.h"

#include <array>

#include "ctessin.h"

namespace {

// Blink toggle counts: the no-connection and playback-ended rows use the longer one, the other
// rows the shorter.
constexpr int kShortBlink = 10;
constexpr int kLongBlink = 20;
const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);

struct BitLook {
    int bit;
    QColor color;
    int toggles;
    NoVideoText noVideo;
    bool playbackEnded;
};

// Tested in this order: the first bit found decides.
const std::array<BitLook, 5> kBitLooks = {{
    {CTessin::kStateNoPicture, kRed, kShortBlink, NoVideoText::Hidden, false},
    {CTessin::kStateFlagSet, kOrange, kShortBlink, NoVideoText::Hidden, false},
    {CTessin::kStateDecoderTrouble, kBlue, kShortBlink, NoVideoText::Hidden, false},
    {CTessin::kStateNoConnection, kMagenta, kLongBlink, NoVideoText::Shown, false},
    {kStatePlaybackEnded, kRed, kLongBlink, NoVideoText::Unchanged, true},
}};

}  // namespace

ChannelTileLook LookOfChannelTile(int state)
{
    // The whole word is compared before the bit tests: it gives no border and hides the text.
    if (state == CTessin::kStateFlagClear)
        return {std::nullopt, NoVideoText::Hidden, false};
    for (const BitLook& look : kBitLooks) {
        if ((state & look.bit) != 0)
            return {TileBorderBlink{look.color, look.toggles}, look.noVideo, look.playbackEnded};
    }
    // No known bit is set: the default look has no border and leaves the text unchanged.
    return {};
}
