// Line archive parameters through a real settings file, the viewer's argument list, and the dialog.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>

#include "damagedsecretkey.h"
#include "linesettingsdialog.h"
#include "storefixture.h"

namespace {

class LineArchiveTest : public StoreFixture {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
};

TEST_F(LineArchiveTest, MissingKeysGiveDefaultsAndStayMissing)
{
    LineArchiveParameters parameters;
    parameters.server = "changed";
    parameters.load(1, store.get());
    EXPECT_EQ(parameters.server, "");
    EXPECT_EQ(parameters.port, 9779u);
    EXPECT_EQ(parameters.user, "guard");
    EXPECT_EQ(parameters.preBufferSeconds, 5u);
    EXPECT_EQ(parameters.oneChannelArguments, LineArchiveParameters::kDefaultOneChannelArguments);
    EXPECT_EQ(parameters.allChannelsArguments, LineArchiveParameters::kDefaultAllChannelsArguments);
    EXPECT_FALSE(fileText().contains("Line"));
}

TEST_F(LineArchiveTest, EveryFieldStoredAndReloaded)
{
    LineArchiveParameters parameters;
    parameters.viewerPath = "/opt/line/observer";
    parameters.server = "10.2.0.1";
    parameters.port = 9900;
    parameters.user = "chief";
    parameters.password = "Arch!ve pw";
    parameters.preBufferSeconds = 12;
    parameters.oneChannelArguments = "--cam  %CAM_IDX";
    parameters.allChannelsArguments = "--all";
    parameters.save(2, store.get());
    EXPECT_FALSE(fileText().contains("Arch!ve"));

    reopenStore();
    LineArchiveParameters loaded;
    loaded.load(2, store.get());
    EXPECT_EQ(loaded.viewerPath, parameters.viewerPath);
    EXPECT_EQ(loaded.server, parameters.server);
    EXPECT_EQ(loaded.port, parameters.port);
    EXPECT_EQ(loaded.user, parameters.user);
    EXPECT_EQ(loaded.password, parameters.password);
    EXPECT_EQ(loaded.preBufferSeconds, parameters.preBufferSeconds);
    EXPECT_EQ(loaded.oneChannelArguments, parameters.oneChannelArguments);
    EXPECT_EQ(loaded.allChannelsArguments, parameters.allChannelsArguments);
    // The viewer path is one key for every channel.
    LineArchiveParameters first;
    first.load(1, store.get());
    EXPECT_EQ(first.viewerPath, "/opt/line/observer");
    EXPECT_EQ(first.server, "");
}

TEST_F(LineArchiveTest, PasswordThatCannotBeSealedKeepsTheStoredOne)
{
    LineArchiveParameters parameters;
    parameters.password = "first";
    ASSERT_TRUE(parameters.save(1, store.get()));
    const QString sealed = storedText("Line1ArchivePassword");
    {
        const DamagedSecretKey damaged;
        parameters.password = "second";
        parameters.port = 9900;
        EXPECT_FALSE(parameters.save(1, store.get()));
        EXPECT_EQ(storedText("Line1ArchivePassword"), sealed);
        EXPECT_EQ(storedText("Line1ArchivePort"), "9900");
    }
    LineArchiveParameters loaded;
    loaded.load(1, store.get());
    EXPECT_EQ(loaded.password, "first");
}

TEST_F(LineArchiveTest, ArgumentsAreAListNeverSplitByValues)
{
    LineArchiveParameters parameters;
    parameters.password = "a b;$(rm -rf x) %SERVER";
    parameters.user = "guard";
    parameters.preBufferSeconds = 5;
    const QDateTime event(QDate(2026, 3, 4), QTime(10, 20, 30));
    const QStringList arguments = parameters.viewerArguments(parameters.oneChannelArguments, 7, event);
    EXPECT_EQ(arguments, (QStringList{"--simple", "--archive", "--allow-multiple-instances", "--server", "127.0.0.1",
                                      "--port", "9779", "--login", "guard", "--pwd", "a b;$(rm -rf x) %SERVER",
                                      "--cam-index", "7", "--time", "2026-03-04T10:20:25"}));
}

class LineDialogTest : public ::testing::Test {
protected:
    LineDialogTest() : dialog(new CLineSettingsDialog), spy(dialog, &CLineSettingsDialog::signalButtonClicked) {}

    QList<int> states() const
    {
        QList<int> result;
        for (const QList<QVariant>& call : spy)
            result.append(call.at(0).value<CLineSettingsDialog::ReturnState>());
        return result;
    }

    CLineSettingsDialog* dialog;  // deletes itself on close
    QSignalSpy spy;
};

TEST_F(LineDialogTest, FieldsTrimmedExceptTemplatesAndPortBroughtIntoRange)
{
    LineArchiveParameters parameters;
    parameters.server = "  10.0.0.1 ";
    parameters.port = 70000;
    parameters.preBufferSeconds = 0;
    parameters.oneChannelArguments = "--one  ";
    dialog->setParameters(parameters);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("spbPort")->text(), "65535");
    LineArchiveParameters back;
    dialog->getParameters(back);
    EXPECT_EQ(back.server, "10.0.0.1");
    EXPECT_EQ(back.port, 65535u);
    EXPECT_EQ(back.preBufferSeconds, 1u);
    EXPECT_EQ(back.oneChannelArguments, "--one  ");

    parameters.port = 0;
    dialog->setParameters(parameters);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("spbPort")->text(), "default");
    delete dialog;
}

TEST_F(LineDialogTest, ButtonsSendTheirStateAndClosingSendsDestroyed)
{
    dialog->show();
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(states(), (QList<int>{CLineSettingsDialog::Accepted}));
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(states(), (QList<int>{CLineSettingsDialog::Accepted, CLineSettingsDialog::Rejected,
                                    CLineSettingsDialog::Destroyed}));
}

}  // namespace
