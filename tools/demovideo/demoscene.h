#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "synth/platepainter.h"
#include "synth/platestyle.h"
#include "synth/platetext.h"
#include "synth/carpainter.h"
#include "synth/labelsfile.h"

namespace Kesto::tools {

struct SDemoSettings {
    int width = 1280;
    int height = 720;
    int fps = 25;
    int cars = 3;
    // How long each car takes from the top edge of the picture to the bottom edge.
    double secondsPerCar = 5.0;
    uint64_t seed = 1;
    int location = 0;
    // One-row plate widths in pixels where a car enters and where it leaves: it grows as it nears.
    int farPlateWidth = 160;
    int nearPlateWidth = 240;
};

// The picture of a car halfway through the scene, with its plate's label (no file name yet).
struct SDemoStill {
    int frame = 0;
    SPlateLabel plate;
};

// A road seen from a gate camera and cars with clean one-row plates driving towards the camera one
// after another, from the top of the picture to the bottom. The same settings always give the same
// pictures.
class CDemoScene {
public:
    explicit CDemoScene(const SDemoSettings& settings);
    // The painters hold the scene's fonts by reference.
    CDemoScene(const CDemoScene&) = delete;
    CDemoScene& operator=(const CDemoScene&) = delete;

    int FrameCount() const { return frameCount_; }
    QImage Render(int frame) const;
    // The cars' plate texts in the order they drive by.
    std::vector<std::string> PlateTexts() const;
    // One picture per car with the car halfway through, to check that the plates read.
    std::vector<SDemoStill> Stills() const;

private:
    struct SCar {
        SPlateText text;
        SPlateStyle style;
        uint64_t lookSeed = 0;
        double laneX = 0.0;
        int firstFrame = 0;
        int lastFrame = 0;
    };

    QImage PaintRoad() const;
    // How far (0 to 1) the car has gone at the frame.
    static double Progress(const SCar& car, int frame);
    // Where the plate is in the picture when the car has gone `progress` (0 to 1) of its way.
    QRectF PlateBox(const SCar& car, double progress) const;
    void PaintCar(QImage& picture, const SCar& car, double progress) const;

    SDemoSettings settings_;
    CPlateFonts fonts_;
    CPlatePainter platePainter_;
    CCarPainter carPainter_;
    QImage road_;
    std::vector<SCar> cars_;
    int frameCount_ = 0;
};

}  // namespace Kesto::tools
