/*
 * Checks ParseCommandLine on argument lists: how --test, value options and switches are matched,
 * that a running test clears the disable switches, and how a missing test folder switches the test
 * off.
 */
#include "commandlineoptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CCommandLineOptions Parse(QStringList arguments, bool* missing = nullptr)
{
    // ParseCommandLine skips index 0, so a program path goes first and every listed argument is
    // parsed.
    arguments.prepend(QStringLiteral("/opt/marquell/Marquell_v2"));
    return ParseCommandLine(arguments, missing);
}

struct TestOptionCase {
    const char* argument;
    bool testLPR;
};

TEST(CommandLine, TestCountsOnlyWithTheValueLprInAnyCase)
{
    // "--test" and "--test=" give an empty value, and "--test:LPR" has no '=', so its whole text
    // is the name and matches nothing.
    const TestOptionCase cases[] = {
        {"--test=LPR", true},   {"--TEST=lpr", true},  {"--Test=Lpr", true},  {"--test=LPRX", false},
        {"--test", false},      {"--test=", false},    {"--testx=LPR", false}, {"--test:LPR", false},
    };
    for (const TestOptionCase& c : cases)
        EXPECT_EQ(Parse({QLatin1String(c.argument)}).testLPR, c.testLPR) << c.argument;
    // A later --test with another value switches the test off again.
    EXPECT_FALSE(Parse({QStringLiteral("--test=LPR"), QStringLiteral("--test=no")}).testLPR) << "the last one counts";
}

TEST(CommandLine, ValueOptionsMatchTheWholeName)
{
    // "--filex", "--outputs" and "--dir" are not whole names, so they are ignored and the folder
    // stays empty.
    const CCommandLineOptions options =
        Parse({QStringLiteral("--FILE=/data/in.mp4"), QStringLiteral("--output=/tmp/out.csv"),
               QStringLiteral("--filex=/wrong"), QStringLiteral("--outputs=/wrong"), QStringLiteral("--dir=/x")});
    EXPECT_EQ(options.testFile, QStringLiteral("/data/in.mp4"));
    EXPECT_EQ(options.outputFile, QStringLiteral("/tmp/out.csv"));
    EXPECT_TRUE(options.testDirectory.isEmpty());

    // Only the first '=' splits; a bare "--file" afterwards empties the file again.
    EXPECT_EQ(Parse({QStringLiteral("--file=/a=b.mp4")}).testFile, QStringLiteral("/a=b.mp4"));
    EXPECT_TRUE(Parse({QStringLiteral("--file=/a.mp4"), QStringLiteral("--file")}).testFile.isEmpty());
}

TEST(CommandLine, SwitchesMatchWholeAndIgnoreCase)
{
    // "--disableLPRs" is not a whole match, and "--emulateLPR" and "stray" are unknown, so
    // disableLPR and disableAnalytic stay false.
    const CCommandLineOptions options =
        Parse({QStringLiteral("--disablerender"), QStringLiteral("--DISABLEDECODER"), QStringLiteral("--cutNumbers"),
               QStringLiteral("--exit"), QStringLiteral("--disableWriteDababase"), QStringLiteral("--disableLPRs"),
               QStringLiteral("--emulateLPR"), QStringLiteral("stray")});
    EXPECT_TRUE(options.disableRender);
    EXPECT_TRUE(options.disableDecoder);
    EXPECT_TRUE(options.cutNumbers);
    EXPECT_TRUE(options.exitAfterTest);
    EXPECT_TRUE(options.disableWriteDatabase);
    EXPECT_FALSE(options.disableLPR);
    EXPECT_FALSE(options.disableAnalytic);
}

TEST(CommandLine, RunningTestClearsTheDisableSwitchesButNotCutNumbersOrExit)
{
    // The temporary folder exists, so the test stays on and its clearing step runs.
    QTemporaryDir folder;
    const QStringList switches = {
        QStringLiteral("--disableDecoder"),        QStringLiteral("--disableLPR"),
        QStringLiteral("--disableRender"),         QStringLiteral("--disableAnalytic"),
        QStringLiteral("--disableRuntimeResults"), QStringLiteral("--disableWriteDababase"),
        QStringLiteral("--disableEventsProcess"),  QStringLiteral("--cutNumbers"),
        QStringLiteral("--exit")};

    const CCommandLineOptions withTest =
        Parse(switches + QStringList{QStringLiteral("--test=LPR"), QStringLiteral("--directory=") + folder.path()});
    EXPECT_TRUE(withTest.testLPR);
    EXPECT_EQ(withTest.testDirectory, folder.path());
    EXPECT_FALSE(withTest.disableDecoder || withTest.disableLPR || withTest.disableRender || withTest.disableAnalytic ||
                 withTest.disableRuntimeResults || withTest.disableWriteDatabase || withTest.disableEventsProcess);
    EXPECT_TRUE(withTest.cutNumbers);
    EXPECT_TRUE(withTest.exitAfterTest);

    // Without --test no switch is cleared, and the folder is kept though it is never checked.
    const CCommandLineOptions withoutTest = Parse(switches + QStringList{QStringLiteral("--directory=/img")});
    EXPECT_TRUE(withoutTest.disableLPR && withoutTest.disableEventsProcess);
    EXPECT_EQ(withoutTest.testDirectory, QStringLiteral("/img")) << "texts stay as parsed without a test";
}

TEST(CommandLine, MissingTestFolderSwitchesTheTestOffAndClearsTheOutput)
{
    QTemporaryDir parent;
    bool missing = false;
    const CCommandLineOptions options =
        Parse({QStringLiteral("--test=LPR"), QStringLiteral("--directory=") + parent.filePath(QStringLiteral("none")),
               QStringLiteral("--output=/tmp/report.csv"), QStringLiteral("--disableLPR")},
              &missing);
    EXPECT_TRUE(missing);
    EXPECT_FALSE(options.testLPR);
    EXPECT_TRUE(options.outputFile.isEmpty());
    EXPECT_TRUE(options.testDirectory.isEmpty());
    EXPECT_TRUE(options.disableLPR) << "switches stay when no test runs";

    // Only a running test checks its folder, and a file-only test has no folder to check.
    Parse({QStringLiteral("--directory=/does/not/exist")}, &missing);
    EXPECT_FALSE(missing) << "a folder without a test is not checked";
    const CCommandLineOptions fileTest = Parse({QStringLiteral("--test=LPR"), QStringLiteral("--file=/a.mp4")}, &missing);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(fileTest.testLPR);
}

}  // namespace
