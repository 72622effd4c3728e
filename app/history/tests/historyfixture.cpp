/*
 * Builds recognised-car events and encoded pictures for the history tests. MakeCar fills in the
 * id, text and time, with channel 0 and zone 1. AttachPictures adds a flat grey RGB frame and a
 * plate crop whose bytes come from the plate text. The two picture makers encode a QImage through
 * one shared in-memory QBuffer helper.
 */
#include "historyfixture.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

uint64_t SampleFrameTimeMs()
{
    return static_cast<uint64_t>(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 123)).toMSecsSinceEpoch());
}

std::unique_ptr<CLprEvent> MakeCar(uint64_t runtimeId, const QString& text, uint64_t frameTimeMs)
{
    auto car = std::make_unique<CLprEvent>();
    car->runtimeId = runtimeId;
    car->plateText = text;
    car->frameTimestampMs = frameTimeMs;
    car->channelIndex = 0;
    car->zoneIndex = 1;
    return car;
}

void AttachPictures(CLprEvent& car, int width, int height)
{
    car.frameWidth = width;
    car.frameHeight = height;
    // Three bytes per pixel, so the default 16 by 8 frame is 384 bytes, the size the disk-full
    // test expects the row to keep.
    car.frameRgb = QByteArray(width * height * 3, char(0x80));
    car.plateBmp = QByteArray("BM-plate-") + car.plateText.toUtf8();
}

namespace {

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

}  // namespace

QByteArray PlatePictureBmp(const QColor& colour, int width, int height)
{
    QImage plate(width, height, QImage::Format_RGB888);
    plate.fill(colour);
    // A rim with every byte value, as a camera's picture has: its bytes are no text.
    constexpr int kRim = 3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each rim pixel mixes x and y differently in each channel, modulo 256, so
            // neighbouring bytes keep changing.
            if (x < kRim || y < kRim || x >= width - kRim || y >= height - kRim)
                plate.setPixel(x, y, qRgb((x * 7 + y) % 256, (x + y * 13) % 256, (x * y) % 256));
        }
    }
    return encoded(plate, "BMP");
}

QByteArray ScreenshotJpeg()
{
    QImage frame(64, 36, QImage::Format_RGB888);
    frame.fill(Qt::darkGreen);
    return encoded(frame, "JPG");
}
