// Reading rules of the main window's settings: the log level text and the report period.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <climits>
#include <cstdint>

#include "log.h"
#include "mainsettings.h"
#include "settora.h"

using namespace Kesto::mainsettings;

namespace {

// Hex needs the 0x or 0X prefix, and a bare hex digit string is rejected rather than read as
// decimal. Empty text gives the default mask yet counts as understood.
TEST(LogLevelSetting, ReadsHexInEitherCaseAndDecimal)
{
    struct Case {
        const char* text;
        uint64_t mask;
        bool understood;
    };
    // All 64 bits set is accepted, while one digit more overflows and is rejected. Each rejected
    // text gives the default mask.
    const Case cases[] = {
        {"0X1F", 31, true},
        {"0x1f", 31, true},
        {"31", 31, true},
        {" 0x10 ", 16, true},
        {"", kDefaultLogLevel, true},
        {"0xFFFFFFFFFFFFFFFF", UINT64_MAX, true},
        {"0", 0, true},
        {"0x", kDefaultLogLevel, false},
        {"0x1G", kDefaultLogLevel, false},
        {"1F", kDefaultLogLevel, false},
        {"-1", kDefaultLogLevel, false},
        {"0x10000000000000000", kDefaultLogLevel, false},
    };
    for (const Case& c : cases) {
        const LogLevelText level = ParseLogLevel(c.text);
        EXPECT_EQ(level.mask, c.mask) << c.text;
        EXPECT_EQ(level.understood, c.understood) << c.text;
    }
    // Formatting writes lower-case hex with the prefix, the normal form written back to the file.
    EXPECT_EQ(FormatLogLevel(31), "0x1f");
    EXPECT_EQ(FormatLogLevel(0), "0x0");
}

class LogLevelStore : public ::testing::Test {
protected:
    // Writes the given text, nothing for nullptr, to a fresh ini file. It then reads the level
    // through ReadLogLevel and returns what the file holds afterwards, or "absent". Each CSettora
    // is destroyed before the next one is opened on the same path.
    QString storedAfterReading(const QString* stored, uint64_t* mask)
    {
        const QByteArray path = dir.filePath("Marquell.ini").toLocal8Bit();
        if (stored) {
            CSettora writer(path.constData(), true);
            writer.SetValue(kLogLevelKey, *stored);
        }
        {
            CSettora store(path.constData(), true);
            *mask = ReadLogLevel(store);
        }
        CSettora reader(path.constData(), true);
        QString text;
        reader.GetValue(kLogLevelKey, &text, QString("absent"));
        return text;
    }
    QTemporaryDir dir;
};

TEST_F(LogLevelStore, UnderstoodValuesAreWrittenBackInTheirNormalForm)
{
    uint64_t mask = 0;
    // With nothing stored, the default is written back: text "0xff", mask 0xFF.
    EXPECT_EQ(storedAfterReading(nullptr, &mask), "0xff");
    EXPECT_EQ(mask, 0xFFu);
    const QString upper = "0X1F";
    EXPECT_EQ(storedAfterReading(&upper, &mask), "0x1f");
    EXPECT_EQ(mask, 31u);
}

TEST_F(LogLevelStore, ATypoIsKeptAndNeverSwitchesLoggingOff)
{
    const uint64_t previous = Kesto::log::GetLogLevel();
    Kesto::log::SetLogLevel(0);  // the test does not need the error line
    uint64_t mask = 0;
    const QString typo = "0x1Z";
    // An unparsed text stays in the file as typed, and the mask falls back to the default instead
    // of 0.
    EXPECT_EQ(storedAfterReading(&typo, &mask), typo);
    EXPECT_EQ(mask, kDefaultLogLevel);
    Kesto::log::SetLogLevel(previous);
}

// 596523 hours times 3600 is 2147482800, still within INT32_MAX (2147483647). 596524 would give
// 2147486400, so larger counts are clamped to 596523.
TEST(ReportDefaultSubHours, ClampedSoTheSecondsFitTheirCount)
{
    EXPECT_EQ(ClampReportDefaultSubHours(0), 0u);
    EXPECT_EQ(ClampReportDefaultSubHours(2), 2u);
    EXPECT_EQ(ClampReportDefaultSubHours(596523), 596523u);
    EXPECT_EQ(ClampReportDefaultSubHours(596524), 596523u);
    EXPECT_EQ(ClampReportDefaultSubHours(UINT_MAX), 596523u);
    EXPECT_LE(int64_t(kMaxReportDefaultSubHours) * 3600, int64_t(INT32_MAX));
    EXPECT_GT(int64_t(kMaxReportDefaultSubHours + 1) * 3600, int64_t(INT32_MAX));
}

}  // namespace
