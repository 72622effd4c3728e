#pragma once
// Recognised cars as the history receives them, for the history tests.

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

#include "lprevent.h"

// 7 March 2024, 14:05:09.123 local time.
uint64_t SampleFrameTimeMs();

std::unique_ptr<CLprEvent> MakeCar(uint64_t runtimeId, const QString& text, uint64_t frameTimeMs = SampleFrameTimeMs());
// Gives the car a small RGB frame and a plate crop, so the history has pictures to save.
void AttachPictures(CLprEvent& car, int width = 16, int height = 8);
// A plate picture as recognition stores it (BMP): one colour within a rim of varied pixels.
QByteArray PlatePictureBmp(const QColor& colour, int width = 204, int height = 46);
// A small screenshot as the history stores it (JPEG).
QByteArray ScreenshotJpeg();
