#include "framegenerator.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "picturefilters.h"

namespace Kesto::tools {

namespace {

constexpr double kTwoCarChance = 0.25;
constexpr double kTwoRowChance = 0.2;
constexpr double kMaxRotationDegrees = 6.0;
// Height ratio of the near and far plate edges (turning) and width ratio of top and bottom (tilt).
constexpr double kMaxTurn = 0.08;
constexpr double kMaxTilt = 0.04;
// Blur is drawn relative to the 48-pixel detector window: at most about one pixel there.
constexpr double kDetectorWindow = 48.0;
constexpr double kMaxWindowBlur = 0.8;
constexpr double kMaxNoise = 6.0;
constexpr int kMinJpegQuality = 20;
constexpr int kMaxJpegQuality = 95;

QPointF Rotate(const QPointF& point, double radians)
{
    return QPointF(point.x() * std::cos(radians) - point.y() * std::sin(radians),
                   point.x() * std::sin(radians) + point.y() * std::cos(radians));
}

}  // namespace

CFrameGenerator::CFrameGenerator(const SFrameSettings& settings, const CPlateTextGenerator& texts,
                                 const CBackgroundSource& backgrounds, const CPlateFonts& fonts)
    : settings_(settings), texts_(texts), backgrounds_(backgrounds), platePainter_(fonts), carPainter_(fonts)
{
}

SSyntheticFrame CFrameGenerator::Generate(uint64_t seed) const
{
    CSeededRandom random(seed);
    SSyntheticFrame frame;
    frame.picture = backgrounds_.Draw(settings_.width, settings_.height, random);
    const int cars = random.Chance(kTwoCarChance) && settings_.width >= 3 * settings_.minPlateWidth ? 2 : 1;
    const double column = static_cast<double>(settings_.width) / cars;
    for (int car = 0; car < cars; ++car) {
        const double widest = std::min<double>(settings_.maxPlateWidth, column * 0.8);
        const double plateWidth = random.Range(settings_.minPlateWidth, std::max<double>(widest, settings_.minPlateWidth));
        const double margin = plateWidth * 0.6;
        const double x = column * car + random.Range(margin, std::max(margin, column - margin));
        // Two-row plates are about 0.6 times as high as wide: keep either kind inside the frame.
        const double y = std::clamp(random.Range(0.3, 0.85) * settings_.height, plateWidth * 0.6,
                                    std::max(plateWidth * 0.6, settings_.height - plateWidth * 0.6));
        // Each car stays in its column, so no car hides the plate of another.
        const double reach = 0.95 * std::min(x - column * car, column * (car + 1) - x);
        frame.plates.push_back(PaintPlate(frame.picture, QPointF(x, y), plateWidth, reach, random));
    }
    ApplyCameraLook(frame.picture, kMaxNoise, random);
    frame.jpegQuality = random.Int(kMinJpegQuality, kMaxJpegQuality);
    return frame;
}

QPolygonF CFrameGenerator::ViewQuad(const QPointF& centre, double width, double height, CSeededRandom& random)
{
    const double turn = random.Range(-kMaxTurn, kMaxTurn);
    const double tilt = random.Range(-kMaxTilt, kMaxTilt);
    // Lane cameras are mounted level: most plates look nearly level, few are turned to the limit.
    const double spread = (random.Range(-1.0, 1.0) + random.Range(-1.0, 1.0)) / 2.0;
    const double angle = spread * kMaxRotationDegrees * std::numbers::pi / 180.0;
    const double left = height / 2.0 * (1.0 + turn);
    const double right = height / 2.0 * (1.0 - turn);
    const double top = width / 2.0 * (1.0 - tilt);
    const double bottom = width / 2.0 * (1.0 + tilt);
    QPolygonF quad;
    quad << QPointF(-top, -left) << QPointF(top, -right) << QPointF(bottom, right) << QPointF(-bottom, left);
    for (QPointF& corner : quad)
        corner = centre + Rotate(corner, angle);
    return quad;
}

SPlateLabel CFrameGenerator::PaintPlate(QImage& picture, const QPointF& centre, double oneRowWidth,
                                        double reach, CSeededRandom& random) const
{
    const SPlateText text = texts_.Generate(random, kTwoRowChance);
    const SPlateStyle style = ChoosePlateStyle(text, random);
    const double plateWidth = oneRowWidth * style.size.width() / kOneRowPlate.width();
    const double plateHeight = plateWidth * style.size.height() / style.size.width();
    const QPolygonF quad = ViewQuad(centre, plateWidth, plateHeight, random);
    // QPolygonF(QRectF) closes the ring with a fifth point; the mapping wants the four corners.
    QPolygonF plate;
    plate << QPointF(0.0, 0.0) << QPointF(style.size.width(), 0.0)
          << QPointF(style.size.width(), style.size.height()) << QPointF(0.0, style.size.height());
    QTransform plane;
    QTransform::quadToQuad(plate, quad, plane);

    QRectF painted;
    {
        QPainter painter(&picture);
        painter.setTransform(plane);
        // Perspective stretches one side by up to kMaxTurn: leave that much room.
        const double millimetresPerPixel = style.size.width() / plateWidth;
        const double maxSide = std::max(0.0, (reach / (1.0 + kMaxTurn) - plateWidth / 2.0) * millimetresPerPixel);
        const QRectF body = carPainter_.Paint(painter, style.size, maxSide, random);
        platePainter_.Paint(painter, text, style, random);
        painted = plane.mapRect(body);
    }
    if (!random.Chance(0.3)) {
        // Mostly slight: the square of a uniform draw leans towards sharp plates.
        const double share = random.Unit();
        const double sigma = share * share * kMaxWindowBlur * plateWidth / kDetectorWindow;
        BlurRegion(picture, painted.toAlignedRect(), sigma);
    }
    const QRect box = quad.boundingRect().toAlignedRect().intersected(picture.rect());
    return SPlateLabel{{}, box.left(), box.top(), box.width(), box.height(), text.text};
}

}  // namespace Kesto::tools
