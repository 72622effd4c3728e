#include "demoscene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "synth/seededrandom.h"

namespace Kesto::tools {

namespace {

// Where the plate's centre is, as a share of the picture height, when a car enters and leaves:
// beyond both edges, so every car drives in and out of the picture.
constexpr double kEnterY = -0.15;
constexpr double kLeaveY = 1.15;
// Cars keep near the middle of the road; their bodies reach at most this share of the plate's
// width beyond each side of the plate.
constexpr double kLaneSpread = 0.08;
constexpr double kBodySide = 0.9;
// The road's edges as shares of the picture width, at the top and at the bottom of the picture.
constexpr double kRoadTopHalfWidth = 0.16;
constexpr double kRoadBottomHalfWidth = 0.56;
constexpr int kCentreDashes = 7;

// A clean plate: the demo shows the program reading, not the recognition's limits.
SPlateStyle CleanStyle(SPlateStyle style)
{
    style.dirtSpots = 0;
    style.shadow = false;
    style.glare = false;
    return style;
}

}  // namespace

CDemoScene::CDemoScene(const SDemoSettings& settings)
    : settings_(settings), platePainter_(fonts_), carPainter_(fonts_)
{
    road_ = PaintRoad();
    const int framesPerCar = static_cast<int>(std::lround(settings.secondsPerCar * settings.fps));
    frameCount_ = framesPerCar * settings.cars;
    const CPlateTextGenerator texts(settings.location);
    CSeededRandom random(settings.seed);
    for (int index = 0; index < settings.cars; ++index) {
        SCar car;
        car.text = texts.Generate(random, 0.0);
        car.style = CleanStyle(ChoosePlateStyle(car.text, random));
        car.lookSeed = random.Fork();
        car.laneX = settings.width * (0.5 + random.Range(-kLaneSpread, kLaneSpread));
        car.firstFrame = index * framesPerCar;
        car.lastFrame = car.firstFrame + framesPerCar - 1;
        cars_.push_back(car);
    }
}

std::vector<std::string> CDemoScene::PlateTexts() const
{
    std::vector<std::string> texts;
    for (const SCar& car : cars_)
        texts.push_back(car.text.text);
    return texts;
}

std::vector<SDemoStill> CDemoScene::Stills() const
{
    std::vector<SDemoStill> stills;
    for (const SCar& car : cars_) {
        const int frame = (car.firstFrame + car.lastFrame) / 2;
        const QRect box = PlateBox(car, Progress(car, frame)).toAlignedRect();
        stills.push_back(SDemoStill{frame, SPlateLabel{{}, box.left(), box.top(), box.width(), box.height(),
                                                         car.text.text}});
    }
    return stills;
}

QImage CDemoScene::Render(int frame) const
{
    QImage picture = road_.copy();
    for (const SCar& car : cars_) {
        if (frame < car.firstFrame || frame > car.lastFrame)
            continue;
        PaintCar(picture, car, Progress(car, frame));
    }
    return picture;
}

QImage CDemoScene::PaintRoad() const
{
    const double width = settings_.width;
    const double height = settings_.height;
    QImage picture(settings_.width, settings_.height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient verge(0.0, 0.0, 0.0, height);
    verge.setColorAt(0.0, QColor(92, 112, 78));
    verge.setColorAt(1.0, QColor(62, 86, 52));
    painter.fillRect(picture.rect(), verge);

    const double centre = width / 2.0;
    auto edge = [&](double top, double bottom, double side) {
        return QPolygonF{QPointF(centre + side * top * width, 0.0), QPointF(centre + side * bottom * width, height)};
    };
    const QPolygonF left = edge(kRoadTopHalfWidth, kRoadBottomHalfWidth, -1.0);
    const QPolygonF right = edge(kRoadTopHalfWidth, kRoadBottomHalfWidth, 1.0);
    QLinearGradient asphalt(0.0, 0.0, 0.0, height);
    asphalt.setColorAt(0.0, QColor(118, 118, 122));
    asphalt.setColorAt(1.0, QColor(84, 84, 88));
    painter.setPen(Qt::NoPen);
    painter.setBrush(asphalt);
    painter.drawPolygon(QPolygonF{left[0], right[0], right[1], left[1]});

    // Solid edge lines a little inside the road's edges, a dashed line along its middle.
    painter.setPen(QPen(QColor(225, 225, 220), width * 0.006));
    const QPolygonF innerLeft = edge(kRoadTopHalfWidth * 0.92, kRoadBottomHalfWidth * 0.92, -1.0);
    const QPolygonF innerRight = edge(kRoadTopHalfWidth * 0.92, kRoadBottomHalfWidth * 0.92, 1.0);
    painter.drawLine(innerLeft[0], innerLeft[1]);
    painter.drawLine(innerRight[0], innerRight[1]);
    const double dash = height / kCentreDashes;
    for (int index = 0; index < kCentreDashes; ++index)
        painter.drawLine(QPointF(centre, dash * index), QPointF(centre, dash * (index + 0.5)));
    return picture;
}

double CDemoScene::Progress(const SCar& car, int frame)
{
    return double(frame - car.firstFrame) / std::max(1, car.lastFrame - car.firstFrame);
}

QRectF CDemoScene::PlateBox(const SCar& car, double progress) const
{
    const double oneRowWidth =
        settings_.farPlateWidth + (settings_.nearPlateWidth - settings_.farPlateWidth) * progress;
    const double scale = oneRowWidth / kOneRowPlate.width();
    const QSizeF size = car.style.size * scale;
    const double centreY = settings_.height * (kEnterY + (kLeaveY - kEnterY) * progress);
    return QRectF(car.laneX - size.width() / 2.0, centreY - size.height() / 2.0, size.width(), size.height());
}

void CDemoScene::PaintCar(QImage& picture, const SCar& car, double progress) const
{
    const QSizeF plate = car.style.size;
    const QRectF box = PlateBox(car, progress);
    QPainter painter(&picture);
    painter.translate(box.topLeft());
    painter.scale(box.width() / plate.width(), box.height() / plate.height());
    // The same draws in every picture give the car the same look all the way.
    CSeededRandom look(car.lookSeed);
    carPainter_.Paint(painter, plate, plate.width() * kBodySide, look);
    platePainter_.Paint(painter, car.text, car.style, look);
}

}  // namespace Kesto::tools
