#pragma once
// The capture-unit options of a descriptor: items separated by 0x05, such as "Cycled",
// "StartDelay=5" (seconds) and "Transport=udp" (RTSP over UDP instead of TCP).

#include <QString>

struct CaptureOptions {
    bool cycled = false;
    int startDelaySeconds = 0;
    bool rtspOverUdp = false;

    // Unknown items are ignored; a negative or unreadable delay counts as none.
    static CaptureOptions Parse(const QString& text);
};
