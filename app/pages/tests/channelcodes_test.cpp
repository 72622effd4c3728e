// Change codes of the channel page, the look of each channel state, and the Connect debounce.
#include <gtest/gtest.h>

#include <set>

#include "channelchange.h"
#include "channelstatus.h"
#include "clickdebounce.h"

namespace {

constexpr ChannelChange kKinds[] = {ChannelChange::Source, ChannelChange::Zones, ChannelChange::CameraDirection};

TEST(ChannelChangeCodes, EveryChannelAndKindHasItsOwnBit)
{
    std::set<unsigned> seen;
    for (int channel : {1, 2}) {
        for (ChannelChange kind : kKinds) {
            const unsigned code = ChannelChangeCode(channel, kind);
            EXPECT_TRUE(seen.insert(code).second) << channel << "/" << unsigned(kind);
            // No code reads as any other pair.
            for (int otherChannel : {1, 2}) {
                for (ChannelChange otherKind : kKinds)
                    EXPECT_EQ(IsChannelChange(code, otherChannel, otherKind), otherChannel == channel && otherKind == kind);
            }
        }
    }
    // One edit of each kind of both channels still tells them apart when combined into one mask.
    unsigned mask = 0;
    for (unsigned code : seen)
        mask |= code;
    EXPECT_EQ(__builtin_popcount(mask), 6);
}

TEST(ChannelStatusLook, ColoursAndTextsPerState)
{
    const char* kGreen = "background-color: rgb(0,255,0); border: 2px solid #00ff00;";
    const char* kYellow = "background-color: rgb(255,255,0); border: 2px solid #ffff00;";
    const char* kRed = "background-color: rgb(255,0,0); border: 2px solid #ff0000;";
    const struct {
        int status;
        const char* style;
        const char* text;
    } cases[] = {
        {0, kGreen, "Connection established ..."},
        {1, kYellow, "Unstable video channel ..."},
        {2, kRed, "Decoder errors ..."},
        {3, kRed, "Decoder errors ..."},
        {8, kRed, "Can not decode video ..."},
        {9, kRed, "Can not decode video ..."},
        {4, kRed, "No connection ..."},
        {12, kRed, "No connection ..."},
        {0x8000, kRed, "No connection ..."},
    };
    for (const auto& c : cases) {
        const ChannelStatusLook look = LookOfChannelStatus(c.status);
        EXPECT_EQ(look.styleSheet, QString::fromLatin1(c.style)) << c.status;
        EXPECT_STREQ(look.text, c.text) << c.status;
    }
    EXPECT_TRUE(IsTransientChannelStatus(16));
    EXPECT_FALSE(IsTransientChannelStatus(0));
    EXPECT_FALSE(IsTransientChannelStatus(4));
}

TEST(ClickDebounce, QuietTimeAfterEveryAcceptedClick)
{
    using namespace std::chrono_literals;
    const CClickDebounce::Clock::time_point start{};
    CClickDebounce debounce;
    EXPECT_TRUE(debounce.accept(start + 1000h));
    EXPECT_FALSE(debounce.accept(start + 1000h + 2s));
    EXPECT_TRUE(debounce.accept(start + 1000h + 6s));
    // A double click right after a late click is still one click.
    EXPECT_FALSE(debounce.accept(start + 1000h + 6s + 200ms));
    EXPECT_TRUE(debounce.accept(start + 1000h + 11s + 1ms));

    debounce.restart(start + 2000h);
    EXPECT_FALSE(debounce.accept(start + 2000h + 4999ms));
    debounce.clear();
    EXPECT_TRUE(debounce.accept(start + 2000h + 4999ms));
}

}  // namespace
