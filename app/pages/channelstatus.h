#pragma once
// How the channel page shows a channel state word of the video intake: a label style and text.

#include <QString>

struct ChannelStatusLook {
    QString styleSheet;
    // Untranslated text in the "CVideoChannelConfiguration" translation context.
    const char* text = nullptr;
};

// Queue overflow only says that one frame was dropped: it tells nothing about the connection.
bool IsTransientChannelStatus(int status);
// 0: frames arrive; otherwise the bits 1, 2, 8 and 4 are tested in that order and the last one found
// decides. A state with none of them (a source that could not be opened) shows as no connection.
ChannelStatusLook LookOfChannelStatus(int status);
