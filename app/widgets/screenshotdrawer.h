#pragma once
// The program's picture widget: one picture fitted into the widget with its aspect ratio, an optional
// caption over the picture's top-right corner, and, when its owner arms it, one rectangle dragged with
// the left button and reported as fractions of the drawn picture.

#include <QColor>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

class CScreenShotDrawer : public QWidget {
    Q_OBJECT
public:
    explicit CScreenShotDrawer(QWidget* parent = nullptr);
    ~CScreenShotDrawer() override;

    // Keeps a deep copy of picture; no repaint (the caller asks for one).
    void setScreenShot(const QPixmap& picture, const QString& caption);
    // Drops the picture, keeps the caption; no repaint.
    void clear();
    void setSelectionEnabled(bool enabled, QColor colour);

    // Set by the owner to allow one selection; cleared when a selection ends.
    bool selectionArmed = false;

signals:
    // x, y, width and height of the selection as fractions of the drawn picture.
    void signalEndSelection(QRectF rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSelecting() const;
    QRect fittedPictureRect(const QSize& pictureSize) const;
    QPoint clampedToPicture(const QPoint& point) const;
    QRectF selectionAsFractions() const;
    void drawCaption(QPainter& painter, const QString& caption) const;

    std::unique_ptr<QPixmap> m_picture;
    QString m_caption;
    mutable QMutex m_lock;  // guards m_picture and m_caption
    bool m_selectionEnabled = false;
    QPoint m_start;
    QRect m_pictureRect;
    QRect m_selectionRect;
    QColor m_selectionColour;
};
