#include "previewpainter.h"

#include <QPainter>

#include <algorithm>

#include "videorendererrect.h"
#include "zonestyle.h"

namespace ZonePreview {
namespace {

constexpr int kPlatePenWidth = 2;
constexpr int kLabelMarginPoints = 4;

QRect scaledZone(const CChannelZone& zone, QSize picture)
{
    return QRect(int(zone.x * picture.width()), int(zone.y * picture.height()), int(zone.width * picture.width()),
                 int(zone.height * picture.height()));
}

QRect scaledPlate(const QRect& plate, QSize picture, QSize frame)
{
    const auto scaleX = [&](qint64 v) { return int(qint64(picture.width()) * v / frame.width()); };
    const auto scaleY = [&](qint64 v) { return int(qint64(picture.height()) * v / frame.height()); };
    return QRect(scaleX(plate.left()), scaleY(plate.top()), scaleX(qint64(plate.right()) - plate.left() + 1),
                 scaleY(qint64(plate.bottom()) - plate.top() + 1));
}

}  // namespace

void PaintZones(QPainter& painter, QSize picture, const Zones& zones, int channelNumber, int currentZone,
                bool drawingArmed)
{
    for (int i = 0; i < CChannelZone::kZoneCount; ++i) {
        const CChannelZone& zone = zones[size_t(i)];
        if (!zone.enabled)
            continue;
        QColor colour = ZoneColor(channelNumber, i);
        if (i == currentZone)
            colour.setAlpha(drawingArmed ? kArmedZoneAlpha : kCurrentZoneAlpha);
        else
            colour.setAlpha(kOtherZoneAlpha);
        painter.fillRect(scaledZone(zone, picture), colour);
    }
}

void PaintPlateRectangles(QPainter& painter, QSize picture, QSize frame, const QVector<_VideoRendererRect*>& rects)
{
    if (frame.width() < 1 || frame.height() < 1)
        return;
    painter.save();
    for (const _VideoRendererRect* plate : rects) {
        if (!plate || !plate->rect.isValid())
            continue;
        const QRect scaled = scaledPlate(plate->rect, picture, frame);
        painter.setPen(QPen(plate->lineColor, kPlatePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(scaled);

        QFont font = painter.font();
        font.setPointSize(std::max(1, scaled.height() - kLabelMarginPoints));
        painter.setFont(font);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.drawText(scaled, Qt::AlignCenter, QString::number(plate->rect.width()));
    }
    painter.restore();
}

}  // namespace ZonePreview
