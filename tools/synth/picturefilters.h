#pragma once

#include <QImage>
#include <QRect>

#include "seededrandom.h"

// Picture degradations of the synthetic frames, written here so that they are the same on every
// machine. Every function takes a 32-bit RGB picture (QImage::Format_RGB32).
namespace Kesto::tools {

// Two box passes each way, close to a Gaussian of the given deviation, inside region only.
void BlurRegion(QImage& picture, const QRect& region, double sigma);
// Grain of the given deviation in grey levels, the same on the three channels.
void AddNoise(QImage& picture, double sigma, CSeededRandom& random);
// out = 255 * (in / 255) ^ gamma on each channel.
void ApplyGamma(QImage& picture, double gamma);
// The grey look of a camera at night: colour dropped, levels darkened and contrast lowered.
void MakeNightLook(QImage& picture, double darkness);
// How a camera renders a scene: the night look (15 %) or else, mostly, a gamma, then grain of up to
// maxNoise grey levels.
void ApplyCameraLook(QImage& picture, double maxNoise, CSeededRandom& random);

}  // namespace Kesto::tools
