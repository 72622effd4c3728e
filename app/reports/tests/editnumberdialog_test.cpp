// The number entry window: what each button reports and whether the window stays open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "editnumberdialog.h"
#include "resultview.h"

namespace {

// Runs each button on a fresh dialog; the padded number checks that text() trims in both cases.
TEST(EditNumberDialog, ConfirmReportsZeroAndStaysOpenOtherButtonsCloseWithOne)
{
    struct Case {
        const char* button;
        int reported;
        bool staysOpen;
    };
    for (const Case& c : {Case{"btOk", 0, true}, Case{"btCancel", 1, false}}) {
        CEditNumberDialog dialog;
        dialog.show();
        dialog.findChild<QLineEdit*>("leNumber")->setText("  A123BC 77 ");
        QSignalSpy reports(&dialog, &CEditNumberDialog::signalButtonPressed);
        dialog.findChild<QPushButton*>(c.button)->click();
        ASSERT_EQ(reports.size(), 1) << c.button;
        EXPECT_EQ(reports[0][0].toInt(), c.reported);
        // Confirm leaves closing to the receiver, while Cancel closes the window itself.
        EXPECT_EQ(dialog.isVisible(), c.staysOpen) << c.button;
        EXPECT_TRUE(dialog.wasButtonPressed());
        EXPECT_EQ(dialog.text(), "A123BC 77");
    }
}

TEST(EditNumberDialog, ACallNotFromAButtonDoesNothing)
{
    CEditNumberDialog dialog;
    dialog.show();
    QSignalSpy reports(&dialog, &CEditNumberDialog::signalButtonPressed);
    // Called directly, so sender() is null and the slot must return before marking or emitting
    // anything.
    dialog.slotButtonPressed();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(dialog.wasButtonPressed());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(EditNumberDialog, ConfirmedNumberReachesTheDatabaseThroughTheResultView)
{
    // A database-mode view built with a null configuration and default settings.
    CResultView view(nullptr, ResultViewSettings{}, CResultView::kModeDatabase, nullptr, HistoryOptions{});
    CEditNumberDialog dialog;
    QObject::connect(&dialog, &CEditNumberDialog::signalButtonPressed, &view, &CResultView::slotFromDialogToDatabase);
    QString storedNumber, storedOwner;
    // Stands in for the database: it records what arrives and hands back an id through the pointer
    // argument.
    QObject::connect(&view, &CResultView::signalNumberAdded,
                     [&](const QString& number, const QString& owner, qint64* id) {
                         storedNumber = number;
                         storedOwner = owner;
                         *id = 7;
                     });
    dialog.show();
    dialog.findChild<QLineEdit*>("leNumber")->setText(" K123MX ");
    dialog.findChild<QLineEdit*>("leDescription")->setText("Gate keeper ");
    // The test expects the view to pass the trimmed number and owner on, and then to close the
    // window.
    dialog.findChild<QPushButton*>("btOk")->click();
    EXPECT_EQ(storedNumber, "K123MX");
    EXPECT_EQ(storedOwner, "Gate keeper");
    EXPECT_FALSE(dialog.isVisible()) << "the receiver closes the window once it took the number";
}

}  // namespace
