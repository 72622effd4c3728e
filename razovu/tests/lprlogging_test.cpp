/*
 * Checks the result-code texts, the path of a CLprLoggable message into a sink, CArgString
 * placeholder substitution and the time text helpers. LogMessage formats its arguments
 * printf-style and puts the module's name in front as a 14-character prefix. It then appends a
 * line feed and hands the line, with its level and module, to the sink, which keeps only what its
 * level admits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/argstring.h"
#include "core/lprloggable.h"
#include "core/lprresultcodes.h"
#include "core/lprtime.h"
#include "recordingsink.h"

using namespace Kesto::razovu;

using Kesto::razovu::test::RecordingSink;

// Each listed code maps to exactly one text. Code 1 and codes next to the known ones all fall back
// to "UNKNOWN ERROR".
TEST(LprResultCodes, TextsAreExactAndUnknownCodesAreNamed) {
    const struct {
        LprResult code;
        const char* text;
    } cases[] = {
        {0, "NO ERROR"},
        {0x80000000, "INCOMING NULL PTR"},
        {0x80000001, "BAD MEMORY ALLOCATION"},
        {0x80000003, "CAN NOR READ IMAGE"},
        {0x80000106, "INCOMING ROI INVALID"},
        {0x80000110, "PLATE CAN NOT BE PREPARATED FOR RECOGNITION"},
        {0x80001008, "NO_COUNTRY_DETECTOR_RESOURCES"},
        {0x80002008, "COUNTRY_DETECTOR_NOT_INIT"},
        {1, "UNKNOWN ERROR"},
        {0x80000004, "UNKNOWN ERROR"},
        {0x80000108, "UNKNOWN ERROR"},
        {0x80001009, "UNKNOWN ERROR"},
        {0x80002009, "UNKNOWN ERROR"},
    };
    for (const auto& entry : cases) {
        EXPECT_STREQ(GetLprErrorText(entry.code), entry.text) << std::hex << entry.code;
    }
}

// At the default level kLevelFrame is dropped. Module 9 has no name, so its line gets no prefix.
TEST(LprLoggable, LinesCarryModulePrefixAndRespectSinkLevel) {
    RecordingSink sink(CLprLogSink::kDefaultLevel);
    CLprLoggable object(&sink);
    object.LogMessage(kLevelConfig, kModuleDetect, "%s - zone %d", "Kesto::razovu::X::Y", 3);
    object.LogMessage(kLevelFrame, kModuleCommon, "hidden");
    object.LogMessage(kLevelError, 9, "no prefix");
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], "DETECT      - Kesto::razovu::X::Y - zone 3\n");
    EXPECT_EQ(sink.origins[0].level, kLevelConfig);
    EXPECT_EQ(sink.origins[0].module, kModuleDetect);
    EXPECT_EQ(sink.lines[1], "no prefix\n");
}

// A logger copies the sink's enabled flag when it is constructed, and later SetEnabled calls do
// not change that copy. So "a" stays silent and "b" is kept, although the sink was disabled
// afterwards. A null sink is accepted, and its message goes nowhere.
TEST(LprLoggable, EnabledFlagIsTakenAtConstruction) {
    RecordingSink sink;
    sink.SetEnabled(false);
    CLprLoggable silent(&sink);
    sink.SetEnabled(true);
    CLprLoggable talking(&sink);
    sink.SetEnabled(false);
    silent.LogMessage(kLevelError, kModuleCommon, "a");
    talking.LogMessage(kLevelError, kModuleCommon, "b");
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "COMMON      - b\n");

    CLprLoggable nowhere(nullptr);
    nowhere.LogMessage(kLevelError, kModuleCommon, "dropped");
}

// 2046 is the 14-character prefix plus 2031 x characters plus the line feed, so index 2044 holds
// the last x.
TEST(LprLoggable, LongLinesAreCutAt2045Characters) {
    RecordingSink sink;
    CLprLoggable object(&sink);
    const std::string longText(5000, 'x');
    object.LogMessage(kLevelDetail, kModuleRecognition, "%s", longText.c_str());
    ASSERT_EQ(sink.lines.size(), 1u);
    const std::string& line = sink.lines[0];
    ASSERT_EQ(line.size(), 2046u);
    EXPECT_EQ(line.substr(0, 14), "RECOGNITION - ");
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line[2044], 'x');
}

// Each Arg fills the lowest remaining placeholder. Inserted text is not scanned again, so "%1%2"
// and "50%" survive as literal text. Floats print with at most six significant digits and switch
// to exponent form for 1234567.
TEST(ArgString, SubstitutesInOrderAndNeverRescansValues) {
    CArgString name("%1%2_%3_rec(%4).png");
    name.Arg(std::string("/tmp/")).Arg(std::string("20261214_101500_007")).Arg(2).Arg(std::string("AB%1%2"));
    EXPECT_EQ(name, "/tmp/20261214_101500_007_2_rec(AB%1%2).png");

    CArgString percent("%1-%2");
    percent.Arg(std::string("50%")).Arg(std::string("x"));
    EXPECT_EQ(percent, "50%-x");

    CArgString numbers("%1 %2 %3 %4");
    numbers.Arg(1.5f).Arg(0.1f).Arg(1234567.0f).Arg(-7);
    EXPECT_EQ(numbers, "1.5 0.1 1.23457e+06 -7");

    CArgString exhausted("a%");
    // The second Arg finds no placeholder left and changes nothing.
    exhausted.Arg(std::string("b")).Arg(std::string("c"));
    EXPECT_EQ(exhausted, "ab");
}

// TimeMsToString gives a 25-character ctime-style line ending in a line feed. TimeMsToFileName
// gives 19 characters with no blanks, colons or line feed, ending in an underscore and the
// millisecond part, here 123.
TEST(LprTime, TextsOfAMoment) {
    const uint64_t ms = 1699963200123ull;  // noon of Tuesday 14 November 2023 (UTC)
    std::string text;
    TimeMsToString(ms, &text);
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(0, 8), "Tue Nov ");
    EXPECT_EQ(text.substr(20, 4), "2023");

    const std::string fileName = TimeMsToFileName(ms);
    ASSERT_EQ(fileName.size(), 19u);
    EXPECT_EQ(fileName.substr(0, 6), "202311");
    EXPECT_EQ(fileName.substr(15), "_123");
    EXPECT_EQ(fileName.find_first_of(" :\n"), std::string::npos);

    // The second reading must not be earlier than the first.
    const uint64_t first = GetTimeMs();
    EXPECT_GE(GetTimeMs(), first);
}
