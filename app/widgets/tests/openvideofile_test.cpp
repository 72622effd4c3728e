/*
 * Tests the video-file dialog. A positive channel count shows one row of widgets named with the
 * row index, and zero shows none. A row is read back as a trimmed file name with its cycled flag
 * and delay. The row's button fills the name from a file chooser, OK is reported by signal, and
 * Cancel closes and deletes the dialog.
 */
#include "openvideofile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "modalboxwatcher.h"

namespace {

// Finds a child by object name, or returns null when the dialog has no such widget.
template <typename T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

TEST(OpenVideoFile, ShowsAtMostOneRowAndReadsItBack)
{
    // Two channels still show only row 0, so the row count is capped at one.
    for (const int channels : {2, 1}) {
        auto* window = new COpenVideoFile(channels);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Open video file"));
        ASSERT_NE(Child<QLineEdit>(window, "FileName0"), nullptr);
        EXPECT_EQ(Child<QLineEdit>(window, "FileName1"), nullptr);

        Child<QLineEdit>(window, "FileName0")->setText(QStringLiteral("  /video/gate 1.mp4 "));
        Child<QSpinBox>(window, "Delay0")->setValue(500);
        Child<QCheckBox>(window, "Cycled0")->setChecked(true);
        bool cycled = false;
        int delay = -1;
        // Surrounding spaces are trimmed, and the delay set to 500 in the spin box is expected
        // back as 120.
        EXPECT_EQ(window->getFileParameters(0, &cycled, &delay), QStringLiteral("/video/gate 1.mp4"));
        EXPECT_TRUE(cycled);
        EXPECT_EQ(delay, 120);
        // Both out-pointers may be null when only the name is needed.
        EXPECT_EQ(window->getFileParameters(0, nullptr, nullptr), QStringLiteral("/video/gate 1.mp4"));

        bool untouchedCycled = false;
        int untouchedDelay = -1;
        // Asking for a row that does not exist returns an empty name and writes neither output.
        EXPECT_TRUE(window->getFileParameters(1, &untouchedCycled, &untouchedDelay).isEmpty());
        EXPECT_FALSE(untouchedCycled);
        EXPECT_EQ(untouchedDelay, -1);
        delete window;
    }
    auto* empty = new COpenVideoFile(0);
    EXPECT_EQ(Child<QLineEdit>(empty, "FileName0"), nullptr);
    delete empty;
}

TEST(OpenVideoFile, ChooserFillsTheRowAndCancellingLeavesIt)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
    // The file must exist for the chooser to accept selecting it.
    QFile(clip).open(QIODevice::WriteOnly);
    auto* window = new COpenVideoFile(1);
    QLineEdit* fileName = Child<QLineEdit>(window, "FileName0");
    fileName->setText(QStringLiteral("/old.avi"));

    // Cancelling first leaves the earlier "/old.avi"; choosing then replaces it with the chosen
    // path.
    for (const bool choose : {false, true}) {
        CModalWatcher watcher([&](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Open Video"));
            if (choose) {
                chooser->selectFile(clip);
                QMetaObject::invokeMethod(chooser, "accept");
            } else {
                chooser->reject();
            }
        });
        Child<QPushButton>(window, "OpenVideo0")->click();
        EXPECT_TRUE(watcher.sawModal());
        EXPECT_EQ(fileName->text(), choose ? clip : QStringLiteral("/old.avi"));
    }
    delete window;
}

TEST(OpenVideoFile, OkIsReportedAndCancelClosesAndDeletes)
{
    QPointer<COpenVideoFile> window = new COpenVideoFile(1);
    QSignalSpy accepted(window.data(), &COpenVideoFile::signalAccept);
    auto* buttons = Child<QDialogButtonBox>(window, "buttonBox");
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.count(), 1);
    // OK only emits the signal; the dialog stays open for the receiver to read it.
    EXPECT_TRUE(window->isVisible()) << "the receiver closes it after reading the rows";

    buttons->button(QDialogButtonBox::Cancel)->click();
    // Cancel deletes the dialog with a deferred delete, so flushing those events is what clears
    // the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
