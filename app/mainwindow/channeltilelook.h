#pragma once
// How the first channel's video tile shows a channel state word of the video intake: a blinking
// border and the no-video text.

#include <QColor>

#include <optional>

// What the capture unit reports when a played file came to its end.
inline constexpr int kStatePlaybackEnded = 0x4000;
inline constexpr int kTileBorderWidth = 5;

struct TileBorderBlink {
    QColor color;
    // On/off toggles of the border.
    int toggles = 0;
};

enum class NoVideoText { Unchanged, Hidden, Shown };

struct ChannelTileLook {
    std::optional<TileBorderBlink> border;
    NoVideoText noVideo = NoVideoText::Unchanged;
    // The row of a played file's end decided (an offline test run over a video is then finished).
    bool playbackEnded = false;
};

// 0 hides the text; otherwise the first of the bits 0x8, 0x1, 0x2, 0x4 and 0x4000 that is set decides.
// A state with none of them changes nothing.
ChannelTileLook LookOfChannelTile(int state);
