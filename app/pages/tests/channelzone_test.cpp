// Zone text form: writing, reading back, and how values out of range are brought back.
#include <gtest/gtest.h>

#include <ostream>

#include "channelzone.h"

namespace {

using Status = ZoneTextReading::Status;

TEST(ChannelZoneText, DefaultFirstZoneReadsAsStored)
{
    EXPECT_EQ(ZoneToText(CChannelZone::defaults(0)), "1/0.05;0.05;0.9;0.9/130;300/70;0.7/5");
    EXPECT_EQ(ZoneToText(CChannelZone::defaults(3)), "0/0.1;0.65;0.8;0.25/130;300/70;0.7/5");
}

struct ReadCase {
    const char* name;
    int zoneIndex;
    const char* stored;
    const char* normalised;  // what is written back
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class ZoneTextReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ZoneTextReadTest, NormalisesAndWritesBack)
{
    const ReadCase& c = GetParam();
    const ZoneTextReading reading = ReadZoneText(QString::fromUtf8(c.stored), c.zoneIndex);
    ASSERT_EQ(reading.status, Status::Ok);
    EXPECT_EQ(reading.zone.id, c.zoneIndex);
    EXPECT_EQ(ZoneToText(reading.zone), QString::fromUtf8(c.normalised));
    EXPECT_FLOAT_EQ(reading.zone.threshold, float(reading.zone.percent) / 100.0f);
    // A normalised text reads back unchanged.
    EXPECT_EQ(ZoneToText(ReadZoneText(QString::fromUtf8(c.normalised), c.zoneIndex).zone),
              QString::fromUtf8(c.normalised));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneTextReadTest,
    ::testing::Values(
        ReadCase{"RoundTrip", 1, "0/0.125;0.2;0.75;0.3/200;640/55;0.62/30", "0/0.125;0.2;0.75;0.3/200;640/55;0.62/30"},
        // Widths below the slider, sensitivity above it, symbol threshold above 1, TTL 0 kept.
        ReadCase{"LimitsBroughtIn", 0, "1/0.1;0.2;0.5;0.5/100;2000/95;1.5/0", "1/0.1;0.2;0.5;0.5/130;1000/90;0.7/0"},
        // x of exactly 1 is out, y of exactly 1 is in.
        ReadCase{"EdgeOfFrame", 2, "1/1;1;1;1/130;300/70;0.7/5", "1/0.1;1;1;1/130;300/70;0.7/5"},
        ReadCase{"NegativeAndNonNumbers", 3, "1/-0.5;abc;nan;2/130;300/70;0.7/5", "1/0.1;0;0.8;0.25/130;300/70;0.7/5"},
        ReadCase{"MaxBelowMin", 0, "1/0.1;0.1;0.5;0.5/500;200/70;0.7/5", "1/0.1;0.1;0.5;0.5/500;501/70;0.7/5"},
        ReadCase{"MaxBelowMinAtTop", 0, "1/0.1;0.1;0.5;0.5/999;5/70;0.7/5", "1/0.1;0.1;0.5;0.5/999;1000/70;0.7/5"},
        ReadCase{"MinAboveItsLimit", 0, "1/0.1;0.1;0.5;0.5/1000;1000/70;0.7/5", "1/0.1;0.1;0.5;0.5/130;1000/70;0.7/5"},
        ReadCase{"PercentNoSensitivity", 0, "1/0.1;0.1;0.5;0.5/130;300/150;0.7/5", "1/0.1;0.1;0.5;0.5/130;300/70;0.7/5"},
        ReadCase{"PercentBelowSlider", 0, "1/0.1;0.1;0.5;0.5/130;300/10;0.7/5", "1/0.1;0.1;0.5;0.5/130;300/30;0.7/5"},
        ReadCase{"EmptyTtl", 0, "1/0.1;0.1;0.5;0.5/130;300/70;0.7/", "1/0.1;0.1;0.5;0.5/130;300/70;0.7/5"},
        ReadCase{"TtlTooLong", 0, "1/0.1;0.1;0.5;0.5/130;300/70;0.7/4000", "1/0.1;0.1;0.5;0.5/130;300/70;0.7/5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelZoneText, UnreadableTextsResetTheZone)
{
    const struct {
        const char* text;
        Status status;
    } cases[] = {
        {"no groups at all", Status::WrongGroupCount},
        {"1/0.1;0.1;0.5;0.5/130;300/70;0.7/5/extra", Status::WrongGroupCount},
        {"1/0.1;0.1;0.5/130;300/70;0.7/5", Status::Malformed},
        {"1/0.1;0.1;0.5;0.5/130/70;0.7/5", Status::Malformed},
        {"1/0.1;0.1;0.5;0.5/130;300/70/5", Status::Malformed},
    };
    for (const auto& c : cases) {
        const ZoneTextReading reading = ReadZoneText(QString::fromUtf8(c.text), 1);
        EXPECT_EQ(reading.status, c.status) << c.text;
        EXPECT_FALSE(reading.zone.enabled) << c.text;
        EXPECT_EQ(reading.zone.rect(), QRectF()) << c.text;
        EXPECT_EQ(ZoneToText(reading.zone), "0/0;0;0;0/130;300/70;0.7/5") << c.text;
    }
}

TEST(ChannelZone, ResetGivesEachZoneItsRectangleAndOnlyTheFirstEnabled)
{
    const QRectF expected[] = {{0.05, 0.05, 0.9, 0.9}, {0.1, 0.1, 0.8, 0.25}, {0.1, 0.35, 0.8, 0.3}, {0.1, 0.65, 0.8, 0.25}};
    for (int i = 0; i < CChannelZone::kZoneCount; ++i) {
        const CChannelZone zone = CChannelZone::defaults(i);
        EXPECT_EQ(zone.rect(), expected[i]);
        EXPECT_EQ(zone.enabled, i == 0);
        EXPECT_EQ(zone.id, i);
    }
}

}  // namespace
