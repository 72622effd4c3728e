// Operators edit "global.conf" by hand: whatever number a key holds, a processor made from it
// reads a frame without a crash, an overflow or a huge allocation, and says in its log which
// value it did not take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "core/razovu.h"
#include "recordingsink.h"
#include "syntheticplates.h"
#include "tempfolder.h"

using namespace Kesto::razovu;
using Kesto::razovu::test::RecordingSink;

namespace {

const char* const kIntKeys[] = {"AutoROI_minY",          "AutoROI_maxY",           "AutoROI_platePOR",
                                "Preparator_base_width", "Preparator_base_height", "MaxSlant"};

const char* const kFloatKeys[] = {
    "AutoROI_scaleX",         "AutoROI_stepX",          "AutoROI_stepY",          "AutoROI_stepScale",
    "AutoROI_dxdy",           "AutoROI_extension_left", "AutoROI_extension_right", "AutoROI_extension_top",
    "AutoROI_extension_bottom", "BinMin",               "BinMax",                 "BinDelta",
    "SharpnessThreshold",     "Preparator_left_offset", "Preparator_right_offset", "Preparator_top_offset",
    "Preparator_bottom_offset"};

struct Extreme {
    const char* text;
    bool named;  // a value no engine can take: its key is named in the log
};

const Extreme kIntExtremes[] = {{"-2000000000", true}, {"0", false}, {"2000000000", true}, {"nan", false}};
const Extreme kFloatExtremes[] = {{"-1e30", true}, {"0", false}, {"1e30", true}, {"nan", true}, {"inf", true}};

// The defaults, and the switches under which the finder takes its heights and band extensions from
// the file and looks for two-row plates too. The frame is grey: the colour stage, which needs
// chroma, is left out.
const char* const kModes[] = {"DoColor 0\n", "DoColor 0\nDoNewAutoROI 0\nAutoROI_autoMinMax 0\nDoSquare 1\n"};

class GlobalConfExtremes : public testing::Test {
protected:
    GlobalConfExtremes() : frame_(640, 360), zone_(test::WholeFrameZone(frame_.Image(), 130, 400)) {
        frame_.Draw({200, 120, 180, 40});
        frame_.Draw({460, 260, 150, 34});
    }

    // Makes a processor from the file text and hands it the frame; the log holds what it said.
    void ReadFrameWith(const std::string& conf) {
        std::ofstream(folder_.Path() / "global.conf") << conf;
        sink_.lines.clear();
        ILprFrameProcessor* processor = nullptr;
        ASSERT_EQ(CreateLprProcessor(&processor, kLocationQstEu, &sink_, false, &directory_), kLprNoError);
        CLprResultList results;
        const std::vector<CLprZoneSettings> zones{zone_};
        EXPECT_EQ(processor->ProcessFrame(&results, false, &zones, 1699963200000ull, &frame_.Image()), kLprNoError);
        processor->ReleaseResults(&results);
        DestroyLprProcessor(&processor);
    }

    void CheckEveryValue(const char* key, const Extreme& extreme) {
        for (const char* mode : kModes) {
            SCOPED_TRACE(std::string(key) + " " + extreme.text + " after \"" + mode + "\"");
            ReadFrameWith(std::string(mode) + key + " " + extreme.text + "\n");
            if (extreme.named) {
                EXPECT_TRUE(sink_.ContainsPart(std::string("COMMON      - ") + key + " "));
            }
        }
    }

    const test::TempFolder folder_{"razovu_extremes"};
    const std::string directory_ = folder_.Directory();
    test::SyntheticFrame frame_;
    CLprZoneSettings zone_;
    RecordingSink sink_{kLevelConfig};
};

}  // namespace

TEST_F(GlobalConfExtremes, EveryIntKey) {
    for (const char* key : kIntKeys) {
        for (const Extreme& extreme : kIntExtremes) {
            CheckEveryValue(key, extreme);
        }
    }
}

TEST_F(GlobalConfExtremes, EveryFloatKey) {
    for (const char* key : kFloatKeys) {
        for (const Extreme& extreme : kFloatExtremes) {
            CheckEveryValue(key, extreme);
        }
    }
}

// Together these once asked the preparator for a picture of 141 GB.
TEST_F(GlobalConfExtremes, PreparatorSizeFromANegativeWidthAndALargeHeight) {
    ReadFrameWith("Preparator_base_width -1000000\nPreparator_base_height 1000000\n");
    EXPECT_TRUE(sink_.ContainsPart("COMMON      - Preparator_base_width -1000000 is outside"));
}

TEST_F(GlobalConfExtremes, AFolderNamedLikeTheFileGivesTheDefaults) {
    std::filesystem::create_directory(folder_.Path() / "global.conf");
    ILprFrameProcessor* processor = nullptr;
    ASSERT_EQ(CreateLprProcessor(&processor, kLocationQstEu, &sink_, false, &directory_), kLprNoError);
    EXPECT_TRUE(sink_.ContainsPart("Recognition slant max = 20"));
    DestroyLprProcessor(&processor);
}
