#include "historyfixture.h"

#include <QDateTime>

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
    car.frameRgb = QByteArray(width * height * 3, char(0x80));
    car.plateBmp = QByteArray("BM-plate-") + car.plateText.toUtf8();
}
