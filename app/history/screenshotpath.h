#pragma once
// Where a car's screenshot goes: root/yyyy.MM/dd/yyyy_MM_dd_hh_mm_ss_zzz_<channel>_<zone>-<plate>.<ext>,
// in local time, channel and zone counted from 1.

#include <QString>
#include <cstdint>

// The dated folder of a frame time.
QString ScreenshotFolder(const QString& root, uint64_t frameTimestampMs);
// The file name inside the dated folder; "bmp" when only the plate crop is kept, else "jpg".
QString ScreenshotFileName(uint64_t frameTimestampMs, int channelIndex, int zoneIndex, const QString& plateText,
                           bool plateCropOnly);
// The plate text as it may appear in a file name: letters and digits stay, everything else
// (separators, dots, control and other characters) becomes "_", and the text is cut to a length
// every file system takes.
QString FileNameSafePlateText(const QString& plateText);
