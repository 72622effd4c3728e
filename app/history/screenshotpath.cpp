/*
 * Builds the folder and file names of a car's screenshot from the frame time in local time, so
 * that each calendar day gets its own folder.
 */
#include "screenshotpath.h"

#include <QDateTime>

namespace {

constexpr int kMaxPlateTextLength = 32;
constexpr QChar kReplacement = u'_';

QDateTime localTime(uint64_t timestampMs) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(timestampMs)); }

}  // namespace

QString FileNameSafePlateText(const QString& plateText)
{
    // The text is cut before characters are replaced, so the result never has more than 32
    // characters.
    QString safe = plateText.left(kMaxPlateTextLength);
    for (QChar& c : safe) {
        if (!c.isLetterOrNumber())
            c = kReplacement;
    }
    return safe;
}

QString ScreenshotFolder(const QString& root, uint64_t frameTimestampMs)
{
    const QDateTime time = localTime(frameTimestampMs);
    return root + u'/' + time.toString(QStringLiteral("yyyy.MM")) + u'/' + time.toString(QStringLiteral("dd"));
}

QString ScreenshotFileName(uint64_t frameTimestampMs, int channelIndex, int zoneIndex, const QString& plateText,
                           bool plateCropOnly)
{
    // For channelIndex 0, zoneIndex 1, plate "AB 12.3" and a full frame, this gives
    // "<time>_1_2-AB_12_3.jpg".
    return QStringLiteral("%1_%2_%3-%4.%5")
        .arg(localTime(frameTimestampMs).toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz")))
        .arg(channelIndex + 1)
        .arg(zoneIndex + 1)
        .arg(FileNameSafePlateText(plateText), plateCropOnly ? QStringLiteral("bmp") : QStringLiteral("jpg"));
}
