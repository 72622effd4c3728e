/*
 * Draws one deep-copied picture scaled into the widget with its aspect ratio kept, plus an
 * optional caption, and lets the owner take one rectangular selection over the picture.
 * setScreenShot and clear replace the picture under m_lock, and paintEvent reads it under the same
 * lock, recomputing m_pictureRect whenever a picture exists. The mouse handlers use that last
 * painted rectangle to clamp the drag and to turn the result into fractions. A selection runs only
 * while both selectionArmed and m_selectionEnabled are set; the release emits signalEndSelection
 * and clears both.
 */
#include "screenshotdrawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>

#include "messageboxes.h"

namespace {

// Free border around the picture on every side.
constexpr int kBorder = 5;
// Caption size in points; the half-transparent white background lets the picture show through
// behind the text.
constexpr int kCaptionPointSize = 16;
const QColor kCaptionBackground(255, 255, 255, 127);

// The rectangle with a and b as opposite corners, both inside it (QRect::normalized would leave one out).
QRect SpanRect(const QPoint& a, const QPoint& b)
{
    // QRect built from two corners includes both of them: corners (10,20) and (5,10) give a
    // rectangle at (5,10) with width 6 and height 11.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

CScreenShotDrawer::CScreenShotDrawer(QWidget* parent) : QWidget(parent) {}

CScreenShotDrawer::~CScreenShotDrawer() = default;

void CScreenShotDrawer::setScreenShot(const QPixmap& picture, const QString& caption)
{
    // The deep copy is made before the lock is taken, so the locked section covers only the swap.
    auto copy = std::make_unique<QPixmap>(picture.copy());
    QMutexLocker locker(&m_lock);
    m_picture = std::move(copy);
    m_caption = caption;
}

void CScreenShotDrawer::clear()
{
    QMutexLocker locker(&m_lock);
    // m_pictureRect is not reset. Until another picture is painted, the caption and any selection
    // keep using the last drawn rectangle.
    m_picture.reset();
}

void CScreenShotDrawer::setSelectionEnabled(bool enabled, QColor colour)
{
    // The colour fills the dragged rectangle. Enabling alone starts nothing: the owner must also
    // set selectionArmed.
    m_selectionEnabled = enabled;
    m_selectionColour = colour;
}

bool CScreenShotDrawer::isSelecting() const
{
    return selectionArmed && m_selectionEnabled;
}

// The picture keeps its aspect ratio inside the widget less its border; a null picture fills that area.
QRect CScreenShotDrawer::fittedPictureRect(const QSize& pictureSize) const
{
    // For example, a 210x110 widget gives a 200x100 area. A 400x100 picture then gets a vertical
    // margin of (100 - 100/2) >> 1 = 25 and is drawn 200x50 at (5,30).
    const QRect area = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    int horizontal = 0;
    int vertical = 0;
    computeFitMargins(pictureSize.width(), pictureSize.height(), area.width(), area.height(), &horizontal,
                      &vertical);
    return area.adjusted(horizontal, vertical, -horizontal, -vertical);
}

QPoint CScreenShotDrawer::clampedToPicture(const QPoint& point) const
{
    // The max keeps the clamp bounds ordered for an empty rectangle, whose right or bottom edge
    // lies before its left or top.
    return {std::clamp(point.x(), m_pictureRect.left(), std::max(m_pictureRect.left(), m_pictureRect.right())),
            std::clamp(point.y(), m_pictureRect.top(), std::max(m_pictureRect.top(), m_pictureRect.bottom()))};
}

QRectF CScreenShotDrawer::selectionAsFractions() const
{
    // Until a picture has been painted the rectangle is empty, and the result is all zeros instead
    // of a division by zero.
    if (m_pictureRect.isEmpty())
        return {0, 0, 0, 0};
    const double pictureWidth = m_pictureRect.width();
    const double pictureHeight = m_pictureRect.height();
    // For example, a picture drawn at (5,30) sized 200x50 and a selection at (55,30) sized 100x25
    // give (0.25, 0, 0.5, 0.5).
    return {(m_selectionRect.left() - m_pictureRect.left()) / pictureWidth,
            (m_selectionRect.top() - m_pictureRect.top()) / pictureHeight, m_selectionRect.width() / pictureWidth,
            m_selectionRect.height() / pictureHeight};
}

void CScreenShotDrawer::mousePressEvent(QMouseEvent* event)
{
    if (!isSelecting() || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // A press outside the picture starts from the picture's top-left corner. Since the other end
    // is clamped, both corners of the dragged rectangle lie within the picture.
    m_start = m_pictureRect.contains(point) ? point : m_pictureRect.topLeft();
}

void CScreenShotDrawer::mouseMoveEvent(QMouseEvent* event)
{
    if (!isSelecting() || !(event->buttons() & Qt::LeftButton))
        return;
    m_selectionRect = SpanRect(m_start, clampedToPicture(event->position().toPoint()));
    update();
}

void CScreenShotDrawer::mouseReleaseEvent(QMouseEvent* event)
{
    // Unlike press and move, the release does not check which button was let go, so any button's
    // release ends an armed selection.
    if (!isSelecting())
        return;
    m_selectionEnabled = false;
    m_selectionRect = SpanRect(m_start, clampedToPicture(event->position().toPoint()));
    update();
    // The fractions are taken before the rectangle is reset. update() only schedules a paint, so
    // that paint already shows no fill.
    const QRectF result = selectionAsFractions();
    m_selectionRect = QRect();
    m_start = QPoint();
    emit signalEndSelection(result);
    // This is cleared after the emit, so a directly connected receiver that re-arms inside its
    // slot has that undone.
    selectionArmed = false;
}

void CScreenShotDrawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QString caption;
    {
        QMutexLocker locker(&m_lock);
        if (m_picture) {
            // This is the only place m_pictureRect is recomputed, so after a resize, selections
            // follow the new size only once a paint has run.
            m_pictureRect = fittedPictureRect(m_picture->size());
            painter.drawPixmap(m_pictureRect, *m_picture);
        }
        caption = m_caption;
    }
    // The selection and the caption are drawn after the lock is released; the caption was copied
    // under the lock for this purpose.
    if (!m_selectionRect.isEmpty())
        painter.fillRect(m_selectionRect, m_selectionColour);
    if (!caption.isEmpty())
        drawCaption(painter, caption);
}

// Over the picture's top-right corner; before any picture, over the corner of the picture area.
void CScreenShotDrawer::drawCaption(QPainter& painter, const QString& caption) const
{
    // A null size gives the whole bordered area, because computeFitMargins writes no margin for a
    // null picture.
    const QRect anchor = m_pictureRect.isEmpty() ? fittedPictureRect(QSize(0, 0)) : m_pictureRect;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kCaptionPointSize);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // The box is as wide as the text's advance and one line high, so a long caption extends
    // leftward beyond the picture.
    const QSize boxSize(metrics.horizontalAdvance(caption), metrics.height());
    // The box ends one pixel left of the anchor's right edge.
    const QRect box(QPoint(anchor.right() - boxSize.width(), anchor.top()), boxSize);
    painter.fillRect(box, kCaptionBackground);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::black);
    painter.drawText(box, Qt::AlignCenter, caption);
}
