/*
 * Checks the splash screen's progress bar: it is its own top-level window, ranges 0 to 100 with no
 * text, and each progress update places it directly under the picture at the splash's left edge. A
 * click does not close the splash.
 */
#include "marquellsplash.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

QPixmap Picture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::darkBlue);
    return picture;
}

TEST(MarquellSplash, BarStartsEmptyAndSitsDirectlyBelowThePicture)
{
    CMarquellSplash splash(nullptr, Picture(QSize(300, 120)));
    const QProgressBar& bar = splash.progressBar();
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(bar.isTextVisible());
    EXPECT_TRUE(bar.isWindow());
    EXPECT_TRUE(bar.isVisible());

    splash.move(40, 30);
    splash.show();
    splash.setProgress(35);
    EXPECT_EQ(bar.value(), 35);
    // With the splash moved to (40, 30) and a 300 x 120 picture, the bar lands at y = 30 + 120 =
    // 150 with the picture's width.
    EXPECT_EQ(bar.geometry(), QRect(40, 150, 300, bar.sizeHint().height()));
}

TEST(MarquellSplash, WithoutAPictureTheBarStaysWhereItIs)
{
    // A null picture gives no height to sit under, so progress updates leave the bar where it is
    // until a real picture is set.
    CMarquellSplash splash(nullptr, QPixmap());
    const QRect before = splash.progressBar().geometry();
    splash.show();
    splash.setProgress(5);
    EXPECT_EQ(splash.progressBar().geometry(), before);

    splash.setPixmap(Picture(QSize(200, 80)));
    splash.raise();
    splash.setProgress(10);
    EXPECT_EQ(splash.progressBar().geometry().topLeft(), QPoint(splash.x(), splash.y() + 80));
}

TEST(MarquellSplash, ClickLeavesItOpen)
{
    CMarquellSplash splash(nullptr, Picture(QSize(100, 50)));
    splash.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), splash.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&splash, &press);
    // Processing events lets any close posted by the press run before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash.isVisible());
}

}  // namespace
