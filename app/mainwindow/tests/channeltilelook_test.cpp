// The first channel's tile follows the first matching state bit of the video intake's state word.
#include <gtest/gtest.h>

#include "channeltilelook.h"

namespace {

struct TileCase {
    int state;
    bool border;
    QColor color;
    int toggles;
    NoVideoText noVideo;
    bool playbackEnded = false;
};

const TileCase kTileCases[] = {
    {0x0, false, {}, 0, NoVideoText::Hidden},
    // No picture is tested before the flag: 0x9 is red, not orange.
    {0x9, true, QColor(255, 0, 0), 10, NoVideoText::Hidden},
    {0x1, true, QColor(255, 128, 0), 10, NoVideoText::Hidden},
    {0x3, true, QColor(255, 128, 0), 10, NoVideoText::Hidden},
    {0x2, true, QColor(0, 0, 255), 10, NoVideoText::Hidden},
    {0x4, true, QColor(255, 0, 255), 20, NoVideoText::Shown},
    {0x4004, true, QColor(255, 0, 255), 20, NoVideoText::Shown},
    {0x4000, true, QColor(255, 0, 0), 20, NoVideoText::Unchanged, true},
    {0x4001, true, QColor(255, 128, 0), 10, NoVideoText::Hidden, false},
    // A dropped frame and a source that could not be opened leave the tile as it is.
    {0x10, false, {}, 0, NoVideoText::Unchanged},
    {0x8000, false, {}, 0, NoVideoText::Unchanged},
};

}  // namespace

TEST(ChannelTileLook, FirstMatchingStateBitDecidesBorderAndNoVideoText)
{
    for (const TileCase& expected : kTileCases) {
        SCOPED_TRACE(testing::Message() << "state 0x" << std::hex << expected.state);
        const ChannelTileLook look = LookOfChannelTile(expected.state);
        EXPECT_EQ(look.noVideo, expected.noVideo);
        EXPECT_EQ(look.playbackEnded, expected.playbackEnded);
        ASSERT_EQ(look.border.has_value(), expected.border);
        if (expected.border) {
            EXPECT_EQ(look.border->color, expected.color);
            EXPECT_EQ(look.border->toggles, expected.toggles);
        }
    }
}
