#include <gtest/gtest.h>

#include "lpreval/widthsweep.h"

namespace Kesto::tools {
namespace {

// One picture: a plate read in the first bin beside a false plate of that width, one missed in the
// second bin and one wider than every bin.
void AddPicture(CWidthSweep& sweep, double scale)
{
    const std::vector<SScoredPlate> labelled = {
        {{10, 10, 150, 30}, "AB123CD"}, {{10, 100, 250, 50}, "EF456GH"}, {{10, 200, 500, 100}, "IJ789KL"}};
    const std::vector<SScoredPlate> reported = {{{12, 11, 148, 29}, "AB123CD"}, {{600, 10, 180, 36}, "XX111XX"}};
    sweep.AddPicture(scale, labelled, reported, ScorePlates(labelled, reported), 5.0);
}

TEST(WidthSweep, PlatesGoToTheBinOfTheirWidthAndFalsePlatesToTheBinOfTheReportedWidth)
{
    CWidthSweep sweep({130, 200, 300});
    AddPicture(sweep, 2.0);
    AddPicture(sweep, 1.5);
    const std::string table = sweep.Table();
    EXPECT_NE(table.find("| 130-200 px | 200-300 px | other widths |\n"), std::string::npos) << table;
    const std::string row = "| 1 | 3 | 0.333 | 0.333 | 1.00 | 5.0 | 1.000 / 1.000 / 1 (1) | 0.000 / 0.000 / 0 (1) | "
                            "0.000 / 0.000 / 0 (1) |\n";
    EXPECT_NE(table.find("| 1.5 " + row), std::string::npos) << table;
    EXPECT_NE(table.find("| 2 " + row), std::string::npos) << table;
    // Scales in ascending order, then the sum over them.
    EXPECT_LT(table.find("| 1.5 "), table.find("| 2 "));
    EXPECT_NE(table.find("| all | 2 | 6 | 0.333 | 0.333 | 1.00 | 5.0 | 1.000 / 1.000 / 2 (2) |"), std::string::npos)
        << table;
}

TEST(WidthSweep, NoColumnForOtherWidthsWhenEveryPlateFitsABin)
{
    CWidthSweep sweep({100, 1000});
    AddPicture(sweep, 1.0);
    const std::string table = sweep.Table();
    EXPECT_EQ(table.find("other widths"), std::string::npos) << table;
    EXPECT_EQ(table.find("| all "), std::string::npos) << table;  // one scale: its row is the whole
    EXPECT_NE(table.find("| 1 | 1 | 3 | 0.333 | 0.333 | 1.00 | 5.0 | 0.333 / 0.333 / 1 (3) |\n"), std::string::npos)
        << table;
}

}  // namespace
}  // namespace Kesto::tools
