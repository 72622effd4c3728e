/*
 * Turns a channel state word into a label style and an untranslated text. The clear state shows
 * green. Any other state takes the entry of the last kBitLooks bit that is set, and falls back to
 * the no-connection entry when none is set.
 */
#include "channelstatus.h"

#include <QtGlobal>

#include <array>

#include "ctessin.h"

namespace {

constexpr const char* kGreen = "background-color: rgb(0,255,0); border: 2px solid #00ff00;";
constexpr const char* kYellow = "background-color: rgb(255,255,0); border: 2px solid #ffff00;";
constexpr const char* kRed = "background-color: rgb(255,0,0); border: 2px solid #ff0000;";

struct BitLook {
    int bit;
    const char* style;
    const char* text;
};

// In the order of the tests: a later bit found replaces an earlier one.
constexpr std::array<BitLook, 4> kBitLooks = {{
    {CTessin::kStateFlagSet, kYellow, QT_TRANSLATE_NOOP("CVideoChannelConfiguration", "Unstable video channel ...")},
    {CTessin::kStateDecoderTrouble, kRed, QT_TRANSLATE_NOOP("CVideoChannelConfiguration", "Decoder errors ...")},
    {CTessin::kStateNoPicture, kRed, QT_TRANSLATE_NOOP("CVideoChannelConfiguration", "Can not decode video ...")},
    {CTessin::kStateNoConnection, kRed, QT_TRANSLATE_NOOP("CVideoChannelConfiguration", "No connection ...")},
}};

}  // namespace

bool IsTransientChannelStatus(int status)
{
    return status == CTessin::kStateQueueFull;
}

ChannelStatusLook LookOfChannelStatus(int status)
{
    if (status == CTessin::kStateFlagClear)
        return {QString::fromLatin1(kGreen),
                QT_TRANSLATE_NOOP("CVideoChannelConfiguration", "Connection established ...")};
    // Starts at the last entry, so a state with none of the bits shows "No connection". A word
    // with both the decoder-trouble and no-connection bits set also ends at "No connection",
    // because that entry is tested later.
    const BitLook* found = &kBitLooks.back();
    for (const BitLook& look : kBitLooks) {
        if (status & look.bit)
            found = &look;
    }
    return {QString::fromLatin1(found->style), found->text};
}
