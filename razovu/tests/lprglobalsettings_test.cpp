/*
 * Checks that CLprGlobalSettings reads a key-value settings file and logs each setting, and that
 * the typed getters of CFileSettings convert values and report whether keys exist. The
 * GlobalSettingsFile fixture builds a German locale once per suite with localedef in a temporary
 * directory and points LOCPATH at it. Each test then switches LC_NUMERIC to that locale, so a
 * decimal comma is in force while values such as 0.75 must still be parsed and logged with a
 * point. A test writes the file, constructs the settings with a RecordingSink and checks both the
 * fields and the logged lines. TearDown restores the C numeric locale and deletes the file.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/filesettings.h"
#include "core/lprglobalsettings.h"
#include "recordingsink.h"

using Kesto::razovu::test::RecordingSink;

using namespace Kesto::razovu;

namespace {

// Settings files are read under a decimal-comma locale, as they are once a Qt application has
// set the locale from the environment.
class GlobalSettingsFile : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps concurrent runs of this binary from building into, and later
        // deleting, the same locale directory.
        localeDir_ = testing::TempDir() + "razovu_locales_" + std::to_string(getpid());
        std::filesystem::create_directories(localeDir_);
        // The command's output is discarded; only its exit status is checked on the next line.
        const std::string command = "localedef -i de_DE -f UTF-8 " + localeDir_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef is needed to build a decimal-comma locale";
        // LOCPATH makes the C library's setlocale look in localeDir_ for locale data, so the
        // locale built above is found without being installed. It has to be set before SetUp calls
        // setlocale.
        setenv("LOCPATH", localeDir_.c_str(), 1);
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(localeDir_); }

    void SetUp() override {
        // Only LC_NUMERIC changes, because that category decides the decimal separator used by
        // strtod and by printf-style formatting.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        // Under the decimal-comma locale strtod stops at the point and returns 0. Any other result
        // means the locale is not in force, and the float expectations would then test nothing.
        ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);  // the locale is in force
        path_ = testing::TempDir() + "razovu_global_" + std::to_string(getpid()) + ".conf";
    }

    void TearDown() override {
        // Going back to "C" lets tests in other suites of the same process parse numbers with a
        // point.
        std::setlocale(LC_NUMERIC, "C");
        std::filesystem::remove(path_);
    }

    // Binary mode passes the bytes unchanged, so the CRLF line end and the missing final line feed
    // in the grammar test reach the parser as written.
    void Write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }

    std::string path_;
    static inline std::string localeDir_;
};

}  // namespace

// With no file every field keeps its default, and DoNewAutoROI, on by default, turns the detector
// off. Save debug is logged only when it is enabled, while the empty save path is still logged
// between angle brackets.
TEST_F(GlobalSettingsFile, MissingFileGivesDefaults) {
    std::filesystem::remove(path_);
    RecordingSink sink;
    const CLprGlobalSettings settings(path_, &sink);
    EXPECT_TRUE(settings.useLogging);
    EXPECT_FLOAT_EQ(settings.autoRoiStepX, 0.4f);
    EXPECT_EQ(settings.preparatorBaseWidth, 102);
    EXPECT_TRUE(settings.doNewAutoRoi);
    EXPECT_FALSE(settings.doDetector);  // forced off by the new automatic region of interest
    EXPECT_TRUE(settings.keepAspect);
    EXPECT_EQ(settings.saveImagesPath, "");
    EXPECT_TRUE(sink.Contains("COMMON      - Logging                      ENABLED"));
    EXPECT_TRUE(sink.Contains("COMMON      - DoFilter                     ENABLED"));
    EXPECT_TRUE(sink.Contains("COMMON      - Save images path <>"));
    EXPECT_FALSE(sink.Contains("COMMON      - Save debug ENABLED"));
}

// One file covers the line grammar. Blanks before a key are skipped, but a tab becomes part of the
// key. A key needs a blank after it, and any switch value other than "0" counts as true.
TEST_F(GlobalSettingsFile, LineGrammarAndConversions) {
    Write("DoColor false\n"
          "DoCountry 0\r\n"
          "MaxSlant  25\n"
          "SaveImagesPath  /var/pics\n"
          "   AutoROI_minY 0x10\n"
          "AutoROI_maxY 70 \n"
          "AutoROI_stepX 0.75\n"
          "AutoROI_stepY garbage\n"
          "AutoROI_dxdy\n"
          "\tDoSquare 1\n"
          "# DoRelsa 1\n"
          "DoRecAddSymbol \n"
          "Preparator_base_width 90\n"
          "Preparator_base_width 95\n"
          "DoNewAutoROI 0\n"
          "AutoROI_extension_left 0.125\n"
          "Preparator_top_offset 0.3");
    RecordingSink sink;
    const CLprGlobalSettings settings(path_, &sink);
    EXPECT_TRUE(settings.doColor);        // only the text "0" is false
    EXPECT_FALSE(settings.doCountry);     // CRLF line end
    EXPECT_EQ(settings.maxSlant, 25);     // " 25"
    // Only the first blank after the key separates it from the value, so the second blank stays in
    // the path, and a trailing slash is appended.
    EXPECT_EQ(settings.saveImagesPath, " /var/pics/");
    EXPECT_EQ(settings.autoRoiMinY, 0);   // decimal only
    EXPECT_EQ(settings.autoRoiMaxY, 70);  // one trailing blank removed
    EXPECT_FLOAT_EQ(settings.autoRoiStepX, 0.75f);
    // A value with no leading digits converts to 0 instead of keeping the default.
    EXPECT_FLOAT_EQ(settings.autoRoiStepY, 0.0f);
    EXPECT_FLOAT_EQ(settings.autoRoiDxDy, 0.05f);  // no blank after the key: ignored
    EXPECT_FALSE(settings.doSquare);               // a tab belongs to the key
    EXPECT_FALSE(settings.doRelsa);
    EXPECT_TRUE(settings.doRecAddSymbol);          // empty value is true
    EXPECT_EQ(settings.preparatorBaseWidth, 95);   // the later line wins
    // Neither keepAspect nor DoDetector has a line in this file, yet both differ from the defaults
    // seen in the missing-file test.
    EXPECT_FALSE(settings.keepAspect);
    EXPECT_TRUE(settings.doDetector);
    EXPECT_FLOAT_EQ(settings.autoRoiExtensionLeft, 0.125f);
    EXPECT_FLOAT_EQ(settings.preparatorTopOffset, 0.3f);  // last line without a line feed
    EXPECT_TRUE(sink.Contains("COMMON      - Save images path < /var/pics/>"));
    // Extensions are logged with three decimals and a point, even under the comma locale; sides
    // not in the file stay 0.
    EXPECT_TRUE(sink.Contains("COMMON      - AutoRoi Extension : left 0.125, right 0.000, top 0.000, bottom 0.000 "));
    // Offsets not in the file keep their defaults: 0.1 for left and right, 0.2 for bottom.
    EXPECT_TRUE(sink.Contains("COMMON      - Preparator Offset : left 0.100, right 0.100, top 0.300, bottom 0.200 "));
    EXPECT_TRUE(sink.Contains("COMMON      - Recognition slant max = 25"));
}

// DoNewAutoROI is on by default, so the file's left extension of 0.5 is zeroed and DoDetector 1 is
// overridden. UseLogging 0 clears useLogging, yet the settings lines still reach the sink,
// including the DISABLED line for logging itself.
TEST_F(GlobalSettingsFile, NewAutoRoiOverridesExtensionsAndLogsTheDebugSwitches) {
    Write("AutoROI_extension_left 0.5\n"
          "DoDetector 1\n"
          "SaveDebug 1\n"
          "SaveHTML 1\n"
          "SaveHTMLPath /tmp/report\n"
          "AutoROI_scaleDiminishAuto 0\n"
          "UseLogging 0\n");
    RecordingSink sink;
    const CLprGlobalSettings settings(path_, &sink);
    EXPECT_FLOAT_EQ(settings.autoRoiExtensionLeft, 0.0f);
    EXPECT_FALSE(settings.doDetector);
    EXPECT_FALSE(settings.useLogging);
    EXPECT_EQ(settings.saveHtmlPath, "/tmp/report/");
    EXPECT_TRUE(sink.Contains("COMMON      - AutoRoi Extension : left 0.000, right 0.000, top 0.000, bottom 0.000 "));
    EXPECT_TRUE(sink.Contains("COMMON      - Logging                      DISABLED"));
    EXPECT_TRUE(sink.Contains(
        "COMMON      - AutoRoiSettings Scale : Scale2 ENABLED, Scale3 DISABLED, ScaleDiminish DISABLED, "
        "ScaleDiminishAuto DISABLED"));
    // Floating values in the scan line are printed with six decimals.
    EXPECT_TRUE(sink.Contains("COMMON      - AutoRoiSettings Scan : from 10 to 50, stepScale = 0.200000 stepX = "
                              "0.400000, stepY = 0.200000"));
    EXPECT_TRUE(sink.Contains("COMMON      - Save debug ENABLED"));
    EXPECT_TRUE(sink.Contains("COMMON      - SaveHTML  ENABLED"));
    EXPECT_TRUE(sink.Contains("COMMON      - SaveHTMLpath </tmp/report/>"));
    ASSERT_GE(sink.lines.size(), 2u);
    // rfind with position 0 matches only at the start, so this checks that the version banner is
    // the first line logged.
    EXPECT_EQ(sink.lines[0].rfind("COMMON      - RAZOVU VERSION = 0.9.1-master ", 0), 0u);
}

// CFileSettings is built here from text rather than a file. Integer getters accept C prefixes, 0x
// for hex and a leading 0 for octal. They return true whenever the key exists, even if "abc" gives
// 0, and a value beyond int range comes back as 2147483647. A missing key returns false and stores
// the default.
TEST(FileSettings, TypedGettersReportWhetherTheKeyExists) {
    const CFileSettings settings(CSettingsFile::FromText("Hex 0x10\nOct 010\nNeg -3\nWord abc\nBig 99999999999\n"));
    long longValue = 0;
    EXPECT_TRUE(settings.GetLong("Hex", &longValue, 1));
    EXPECT_EQ(longValue, 16);
    unsigned unsignedValue = 0;
    EXPECT_TRUE(settings.GetUInt("Oct", &unsignedValue, 1));
    EXPECT_EQ(unsignedValue, 8u);
    unsigned long ulongValue = 0;
    EXPECT_FALSE(settings.GetULong("Missing", &ulongValue, 42));
    EXPECT_EQ(ulongValue, 42u);
    int intValue = 0;
    EXPECT_TRUE(settings.GetInt("Neg", &intValue, 1));
    EXPECT_EQ(intValue, -3);
    EXPECT_TRUE(settings.GetInt("Word", &intValue, 1));
    EXPECT_EQ(intValue, 0);
    EXPECT_TRUE(settings.GetInt("Big", &intValue, 1));
    EXPECT_EQ(intValue, 2147483647);
    std::string text;
    EXPECT_TRUE(settings.GetString("Word", &text, ""));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(settings.HasKey("Neg"));
    EXPECT_FALSE(settings.HasKey("neg"));  // keys keep their case
    // GetBool with a null output pointer returns false although the key exists.
    EXPECT_FALSE(settings.GetBool("Neg", nullptr, true));

    // A plain ISettings holds no keys, so its getters return false.
    const ISettings none;
    EXPECT_FALSE(none.GetInt("Neg", &intValue, 5));
}
