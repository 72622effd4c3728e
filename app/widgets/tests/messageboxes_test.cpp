/*
 * Tests the helper that works out the margins for fitting a picture into an area, and the three
 * modal message-box helpers. The helpers block in exec, so each one is driven through
 * CModalWatcher.
 */
#include "messageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "modalboxwatcher.h"

namespace {

// Sentinel that marks an output the margin helper did not write.
constexpr int kUntouched = -7;

struct FitCase {
    const char* name;
    int pictureWidth, pictureHeight, areaWidth, areaHeight;
    int horizontal, vertical;
};

class FitMargins : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitMargins, WritesOnlyTheMarginOfTheAxisThePictureDoesNotFill)
{
    const FitCase c = GetParam();
    int horizontal = kUntouched;
    int vertical = kUntouched;
    computeFitMargins(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight, &horizontal, &vertical);
    EXPECT_EQ(horizontal, c.horizontal);
    EXPECT_EQ(vertical, c.vertical);
}

// Worked cases: 400 x 100 into 200 x 200 scales to 200 x 50, and the spare 150 splits into a
// vertical margin of 75; 640 x 480 into 800 x 300 scales to 400 x 300, giving a horizontal margin
// of 200; 101 x 100 into 200 x 100 leaves 99 spare, so 49 with the odd pixel dropped; equal aspect
// writes a vertical 0; a null picture or area writes neither margin.
INSTANTIATE_TEST_SUITE_P(Cases, FitMargins,
                         ::testing::Values(FitCase{"AreaNarrower", 400, 100, 200, 200, kUntouched, 75},
                                           FitCase{"AreaWider", 100, 400, 200, 200, 75, kUntouched},
                                           FitCase{"ScaledDown", 640, 480, 800, 300, 200, kUntouched},
                                           FitCase{"SameAspect", 320, 180, 640, 360, kUntouched, 0},
                                           FitCase{"OddRestDropped", 101, 100, 200, 100, 49, kUntouched},
                                           FitCase{"NullPicture", 0, 0, 200, 200, kUntouched, kUntouched},
                                           FitCase{"NullArea", 100, 100, 0, 0, kUntouched, kUntouched}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Null when the box has no button of that role or it is not a push button.
QPushButton* ButtonWithRole(QMessageBox* box, QMessageBox::StandardButton which)
{
    return qobject_cast<QPushButton*>(box->button(which));
}

TEST(MessageBoxes, QuestionShowsTheCancelTextAndAnswersByItsButtons)
{
    for (const bool pressOk : {true, false}) {
        // Return presses the default Ok and yields true; Escape triggers the Cancel button, whose
        // text is the third argument, and yields false. The box must also carry the application
        // title, have no close button and show a 64 x 64 icon.
        CModalWatcher watcher([pressOk](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("MarquellTest"));
            EXPECT_EQ(ButtonWithRole(box, QMessageBox::Cancel)->text(), QStringLiteral("No"));
            EXPECT_EQ(box->defaultButton(), ButtonWithRole(box, QMessageBox::Ok));
            EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(box->iconPixmap().size(), QSize(64, 64));
            if (pressOk)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(askQuestion(QStringLiteral("Delete?"), nullptr, QStringLiteral("No")), pressOk);
        EXPECT_TRUE(watcher.sawModal());
    }
}

TEST(MessageBoxes, CriticalAndInformationHaveOnlyAnOkButton)
{
    using Show = void (*)(const QString&, QWidget*);
    const std::pair<Show, QMessageBox::Icon> kinds[] = {{showCriticalMessage, QMessageBox::Critical},
                                                        {showInformationMessage, QMessageBox::Information}};
    // Each helper must show the given text with the right icon and exactly one Ok button; clicking
    // it ends exec so the call returns.
    for (const auto& [show, icon] : kinds) {
        CModalWatcher watcher([icon](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), icon);
            EXPECT_EQ(box->text(), QStringLiteral("Disk full"));
            EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            box->button(QMessageBox::Ok)->click();
        });
        show(QStringLiteral("Disk full"), nullptr);
        EXPECT_TRUE(watcher.sawModal());
    }
}

}  // namespace
