// Draws the program's built-in pictures as PNG files into the folder given as the only argument.
// The PNGs are kept in the repository beside this file; run it again after changing a drawing.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, int width, int height)>;

// Renders one picture onto a transparent premultiplied ARGB image with antialiasing, and writes it
// as folder/name. The painter is ended before saving so that all drawing has reached the image.
// Returns whether the save succeeded.
bool Save(const QString& folder, const QString& name, int width, int height, const Drawing& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, width, height);
    painter.end();
    return image.save(folder + QLatin1Char('/') + name, "PNG");
}

void DrawZoneIcon(QPainter& p, int w, int h, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    // The half-pixel offset puts the 1-px border on pixel centres: for 16 × 16 the rect runs from
    // 1.5 to 14.5, so the line stays crisp and inside the image.
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 3, 3);
}

void DrawStatusDot(QPainter& p, int w, int h, const QColor& colour)
{
    // The highlight sits up and to the left (38 %, 35 %), with a radius of 55 % of the width,
    // shading from a lighter to a darker tint for a raised look.
    QRadialGradient shade(QPointF(w * 0.38, h * 0.35), w * 0.55);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(200), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(1.5, 1.5, w - 3, h - 3));
}

void DrawQuestion(QPainter& p, int w, int h)
{
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(70, 130, 220));
    fill.setColorAt(1, QColor(25, 70, 160));
    p.setPen(QPen(QColor(20, 50, 120), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, w - 4, h - 4));

    QPainterPath mark;
    // The question mark's hook is two cubic curves stroked in white with a round-capped pen one
    // tenth of the width wide; the dot below it is a filled circle at 77 % of the height.
    mark.moveTo(w * 0.36, h * 0.38);
    mark.cubicTo(w * 0.36, h * 0.20, w * 0.66, h * 0.20, w * 0.65, h * 0.38);
    mark.cubicTo(w * 0.64, h * 0.48, w * 0.50, h * 0.49, w * 0.50, h * 0.62);
    p.setPen(QPen(Qt::white, w * 0.10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w * 0.50, h * 0.77), w * 0.065, h * 0.065);
}

void DrawVideoOpen(QPainter& p, int w, int h)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(2.5, 5.5, w - 5, h - 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    // Film-strip holes every 5 px along the top and bottom strips, stopping 4 px before the right
    // edge.
    for (int x = 5; x < w - 4; x += 5) {
        p.drawRect(QRectF(x, 7, 2.5, 2.5));
        p.drawRect(QRectF(x, h - 9.5, 2.5, 2.5));
    }
    QPainterPath play;
    // A play triangle pointing right, centred at mid height.
    play.moveTo(w * 0.40, h * 0.36);
    play.lineTo(w * 0.66, h * 0.50);
    play.lineTo(w * 0.40, h * 0.64);
    play.closeSubpath();
    p.setBrush(QColor(250, 200, 60));
    p.drawPath(play);
}

void DrawFileOpen(QPainter& p, int w, int h)
{
    QPainterPath folder;
    // A folder outline whose top edge steps up from 10.5 to 7.5 on the left to form the tab.
    folder.moveTo(2.5, 7.5);
    folder.lineTo(12.5, 7.5);
    folder.lineTo(15.5, 10.5);
    folder.lineTo(w - 2.5, 10.5);
    folder.lineTo(w - 2.5, h - 4.5);
    folder.lineTo(2.5, h - 4.5);
    folder.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 190, 70));
    p.drawPath(folder);
    p.setBrush(QColor(250, 215, 120));
    // A lighter front panel is drawn over the body.
    p.drawRect(QRectF(2.5, 13.5, w - 5, h - 18));
}

// The check-point scheme: a lane seen from above with the camera, the barrier and its two loops.
void DrawLayout(QPainter& p, int w, int h)
{
    p.fillRect(QRect(0, 0, w, h), QColor(235, 240, 235));
    // The lane takes the middle 40 % of the width, with a dashed centre line.
    const QRectF lane(w * 0.30, 0, w * 0.40, h);
    p.fillRect(lane, QColor(120, 120, 125));
    p.setPen(QPen(Qt::white, 3, Qt::DashLine));
    p.drawLine(QPointF(w * 0.5, 0), QPointF(w * 0.5, h));

    p.setPen(QPen(QColor(30, 90, 200), 3));
    p.setBrush(Qt::NoBrush);
    // The two loops sit across the lane, one above and one below the barrier.
    p.drawRect(QRectF(w * 0.34, h * 0.18, w * 0.32, h * 0.18));
    p.drawRect(QRectF(w * 0.34, h * 0.64, w * 0.32, h * 0.18));

    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 40, 40));
    // The barrier post stands left of the lane, and its arm crosses the lane at mid height.
    p.drawRect(QRectF(w * 0.24, h * 0.47, w * 0.06, h * 0.06));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(w * 0.30, h * 0.485, w * 0.38, h * 0.03));

    p.setBrush(QColor(50, 50, 50));
    // The camera sits top right; two dotted lines run from it to the lane to show its view.
    p.drawRect(QRectF(w * 0.76, h * 0.08, w * 0.08, h * 0.06));
    p.setPen(QPen(QColor(250, 200, 60), 1, Qt::DotLine));
    p.drawLine(QPointF(w * 0.76, h * 0.14), QPointF(w * 0.40, h * 0.60));
    p.drawLine(QPointF(w * 0.84, h * 0.14), QPointF(w * 0.66, h * 0.60));
}

}  // namespace

int main(int argc, char** argv)
{
    // Any other argument count prints the usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creating the images subfolder also creates the folder itself; the status dots are saved
    // under images/.
    QDir().mkpath(folder + QLatin1String("/images"));

    struct Zone {
        const char* name;
        QColor colour;
    };
    const Zone zones[] = {{"red.png", QColor(220, 40, 40)},      {"green.png", QColor(40, 170, 60)},
                          {"blue.png", QColor(40, 90, 220)},     {"yellow.png", QColor(240, 210, 40)},
                          {"brown.png", QColor(140, 85, 40)},    {"aqua.png", QColor(40, 200, 210)},
                          {"purpur.png", QColor(160, 40, 170)},  {"orange.png", QColor(245, 140, 30)}};
    // Each save's result is ANDed in, so all pictures are still attempted after a failure, and the
    // exit code is 1 if any of them failed.
    bool ok = true;
    // Eight 16 × 16 zone swatches that differ only in colour.
    for (const Zone& zone : zones)
        ok &= Save(folder, QLatin1String(zone.name), 16, 16,
                   [&](QPainter& p, int w, int h) { DrawZoneIcon(p, w, h, zone.colour); });
    ok &= Save(folder, QStringLiteral("images/redCircle.png"), 32, 32,
               [](QPainter& p, int w, int h) { DrawStatusDot(p, w, h, QColor(210, 30, 30)); });
    ok &= Save(folder, QStringLiteral("images/green_circle.png"), 32, 32,
               [](QPainter& p, int w, int h) { DrawStatusDot(p, w, h, QColor(30, 180, 50)); });
    ok &= Save(folder, QStringLiteral("question.png"), 64, 64, DrawQuestion);
    ok &= Save(folder, QStringLiteral("videoOpen.png"), 32, 32, DrawVideoOpen);
    ok &= Save(folder, QStringLiteral("fileOpen.png"), 32, 32, DrawFileOpen);
    ok &= Save(folder, QStringLiteral("layout.png"), 411, 301, DrawLayout);
    return ok ? 0 : 1;
}
