/*
 * Tests the screenshot drawer. A picture is fitted into a 5-pixel inset of the widget and drawn
 * exactly into that rectangle. A drag while both armed and enabled emits its rectangle as
 * fractions of the fitted picture, once, and then disarms. The drawer also keeps its own copy of
 * the picture, and a caption shows even without one.
 */
#include "screenshotdrawer.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A 210 x 110 drawer has a 200 x 100 picture area at (5, 5); a 400 x 100 picture fits into it as
// 200 x 50 at (5, 30) to (204, 79).
constexpr QSize kWidgetSize(210, 110);
// Fitting halves 400 x 100 to 200 x 50; the 50 spare rows split 25 above and below, so the top is
// 5 + 25 = 30 and the bottom 30 + 49 = 79.
constexpr QSize kWidePicture(400, 100);
constexpr QRect kWidePictureRect(QPoint(5, 30), QPoint(204, 79));

// Sent synchronously, so the drawer's handlers have run when this returns.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPoint from, QPoint to)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The move is skipped for equal points, so a click is a bare press and release.
    if (to != from)
        SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QPixmap SolidPicture(QSize size, QColor colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

class ScreenShotDrawerTest : public ::testing::Test {
protected:
    // The size must be set before the first paint, which fixes the picture rectangle.
    void SetUp() override { drawer.resize(kWidgetSize); }

    // The picture rectangle is the one of the last paint.
    QImage Paint() { return drawer.grab().toImage(); }

    void Arm()
    {
        // Selection needs both the public armed flag and the enabled call.
        drawer.selectionArmed = true;
        drawer.setSelectionEnabled(true, QColor(255, 0, 0, 128));
    }

    CScreenShotDrawer drawer;
};

struct DragCase {
    const char* name;
    QPoint from, to;
    QRectF expected;
};

TEST_F(ScreenShotDrawerTest, ReportsTheDraggedRectangleAsFractionsOfThePicture)
{
    // The fitted rectangle is 200 wide and 50 high because its corners are inclusive.
    const double w = kWidePictureRect.width();
    const double h = kWidePictureRect.height();
    // Traces: a click at (105, 55) is offset (100, 25) from the top-left and covers one pixel, so
    // both ends count; dragging to (300, 200) is held at (204, 79), giving 150 x 40 from offset
    // (50, 10); a press outside the picture starts from the top-left corner, and (104, 54) then
    // gives 100 x 25; a right-to-left drag from 105 to 10 is held at x 5 and spans 96 x 1.
    const DragCase cases[] = {
        {"corner to corner", {5, 30}, {204, 79}, {0, 0, 1, 1}},
        {"backwards", {204, 79}, {5, 30}, {0, 0, 1, 1}},
        {"click", {105, 55}, {105, 55}, {100 / w, 25 / h, 1 / w, 1 / h}},
        {"leaving the picture is held at its edges", {55, 40}, {300, 200}, {50 / w, 10 / h, 150 / w, 40 / h}},
        {"press outside starts at the top-left corner", {0, 100}, {104, 54}, {0, 0, 100 / w, 25 / h}},
        {"straight across", {105, 40}, {10, 40}, {5 / w, 10 / h, 96 / w, 1 / h}},
    };
    drawer.setScreenShot(SolidPicture(kWidePicture, Qt::blue), QString());
    // The rectangle used for fractions comes from the last paint, so one paint must precede the
    // drags.
    Paint();
    QSignalSpy spy(&drawer, &CScreenShotDrawer::signalEndSelection);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each drag disarms the drawer, so every case arms it again.
        Arm();
        Drag(drawer, c.from, c.to);
        ASSERT_EQ(spy.count(), 1);
        // takeFirst empties the spy, so the count check holds for every case.
        const QRectF got = spy.takeFirst().at(0).toRectF();
        EXPECT_DOUBLE_EQ(got.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(got.y(), c.expected.y());
        EXPECT_DOUBLE_EQ(got.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(got.height(), c.expected.height());
    }
}

TEST_F(ScreenShotDrawerTest, SelectsOnlyWhileArmedAndEnabledAndOnlyOnce)
{
    Paint();
    QSignalSpy spy(&drawer, &CScreenShotDrawer::signalEndSelection);
    drawer.setSelectionEnabled(true, Qt::red);
    // The first drag is enabled but not armed, and the second is armed but disabled; neither
    // emits.
    Drag(drawer, {10, 10}, {50, 50});
    drawer.setSelectionEnabled(false, QColor());
    drawer.selectionArmed = true;
    Drag(drawer, {10, 10}, {50, 50});
    EXPECT_EQ(spy.count(), 0);

    Arm();
    // A receiver that arms again inside its slot finds the drawer disarmed when the release returns.
    QObject::connect(&drawer, &CScreenShotDrawer::signalEndSelection, &drawer,
                     [this] { drawer.selectionArmed = true; });
    // Arming again from inside the slot is undone, so the drawer disarms after emitting, and the
    // next drag emits nothing.
    Drag(drawer, {10, 10}, {50, 50});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(drawer.selectionArmed);
    Drag(drawer, {10, 10}, {50, 50});
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ScreenShotDrawerTest, SelectionBeforeAnyPictureGivesAnEmptyRectangle)
{
    Paint();
    QSignalSpy spy(&drawer, &CScreenShotDrawer::signalEndSelection);
    Arm();
    Drag(drawer, {10, 10}, {100, 60});
    ASSERT_EQ(spy.count(), 1);
    // No picture has been set, so the report is an all-zero rectangle.
    EXPECT_EQ(spy.at(0).at(0).toRectF(), QRectF(0, 0, 0, 0));
}

TEST_F(ScreenShotDrawerTest, NullPictureSpansTheWholeArea)
{
    drawer.setScreenShot(QPixmap(), QString());
    Paint();
    QSignalSpy spy(&drawer, &CScreenShotDrawer::signalEndSelection);
    Arm();
    // A null picture spans the whole inset area, 5 to 204 by 5 to 104, which maps to the full unit
    // rectangle.
    Drag(drawer, {5, 5}, {kWidgetSize.width() - 6, kWidgetSize.height() - 6});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toRectF(), QRectF(0, 0, 1, 1));
}

TEST_F(ScreenShotDrawerTest, DrawsThePictureExactlyIntoItsFittedRectangle)
{
    drawer.setScreenShot(SolidPicture(kWidePicture, Qt::red), QString());
    const QImage painted = Paint();
    const QRect r = kWidePictureRect;
    // All four corners of the fitted rectangle are painted, and the pixels just beyond it are not.
    for (const QPoint inside : {r.topLeft(), r.bottomRight(), r.topRight(), r.bottomLeft()})
        EXPECT_EQ(painted.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {r.topLeft() - QPoint(1, 1), r.bottomRight() + QPoint(1, 1)})
        EXPECT_NE(painted.pixelColor(outside), QColor(Qt::red)) << outside.x() << "," << outside.y();

    // After clear, the picture is no longer drawn.
    drawer.clear();
    EXPECT_NE(Paint().pixelColor(r.center()), QColor(Qt::red));
}

TEST_F(ScreenShotDrawerTest, CaptionBeforeAnyPictureIsDrawnInsideTheWidget)
{
    const QImage blank = Paint();
    drawer.setScreenShot(QPixmap(), QStringLiteral("12:30 ABC123"));
    drawer.clear();
    const QImage captioned = Paint();
    const QPoint nearTopRight(kWidgetSize.width() - 8, 8);
    // The caption shows near the top right even after clear and with no picture, and leaves the
    // bottom left untouched.
    EXPECT_NE(captioned.pixelColor(nearTopRight), blank.pixelColor(nearTopRight));
    const QPoint nearBottomLeft(8, kWidgetSize.height() - 8);
    EXPECT_EQ(captioned.pixelColor(nearBottomLeft), blank.pixelColor(nearBottomLeft));
}

TEST_F(ScreenShotDrawerTest, KeepsItsOwnCopyOfThePicture)
{
    QPixmap picture = SolidPicture(kWidePicture, Qt::green);
    drawer.setScreenShot(picture, QString());
    picture.fill(Qt::red);
    // Repainting the caller's pixmap afterwards does not change what the drawer shows.
    EXPECT_EQ(Paint().pixelColor(kWidePictureRect.center()), QColor(Qt::green));
}

}  // namespace
