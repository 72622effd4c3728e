/*
 * Tests the tab-separated labels file. WriteLabels output reads back equal through ReadLabels, and
 * Windows line ends and blank lines are accepted. Bad lines, names that leave the labels' folder
 * and unreadable paths are refused with a message.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "synth/labelsfile.h"

namespace Kesto::tools {
namespace {

TEST(LabelsFile, WrittenLabelsReadBackAndWindowsLineEndsAreAccepted)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("labels.tsv").toStdString();
    const std::vector<SPlateLabel> labels = {{"a.jpg", 10, 20, 130, 30, "BA123CD"}, {"a.jpg", 0, 0, 1, 1, "X1"}};
    ASSERT_TRUE(WriteLabels(path, labels));
    std::vector<SPlateLabel> read;
    std::string error;
    ASSERT_TRUE(ReadLabels(path, read, error)) << error;
    EXPECT_EQ(read, labels);

    // Three lines: a CRLF label, an empty CRLF line and a label. Two labels come back, so the
    // blank line is skipped and the carriage return is not kept in the text.
    std::ofstream(path) << "b.png\t1\t2\t3\t4\tRKO99AN\r\n\r\nsub/..c.png\t1\t2\t3\t4\tAB12\n";
    read.clear();
    ASSERT_TRUE(ReadLabels(path, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (SPlateLabel{"b.png", 1, 2, 3, 4, "RKO99AN"}));
    EXPECT_EQ(read[1].file, "sub/..c.png");  // a name that only starts with two dots stays inside
}

TEST(LabelsFile, MalformedLinesAreRefusedWithTheirNumber)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("labels.tsv").toStdString();
    for (const char* bad : {"a.jpg\t1\t2\t3\tTEXT", "a.jpg\t1\tx\t3\t4\tTEXT", "a.jpg\t1\t2\t0\t4\tTEXT",
                            "\t1\t2\t3\t4\tTEXT", "a.jpg\t1\t2\t3\t4\tTEXT\textra",
                            // pictures outside the labels' folder
                            "../../x.jpg\t1\t2\t3\t4\tTEXT", "/etc/x.jpg\t1\t2\t3\t4\tTEXT",
                            "sub/../../x.jpg\t1\t2\t3\t4\tTEXT", "..\t1\t2\t3\t4\tTEXT"}) {
        std::ofstream(path) << "ok.jpg\t1\t2\t3\t4\tAB12\n" << bad << "\n";
        std::vector<SPlateLabel> read;
        std::string error;
        EXPECT_FALSE(ReadLabels(path, read, error)) << bad;
        EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    }
    // A missing file and the folder itself both fail to open with the same message.
    for (const QString& unreadable : {dir.filePath("missing.tsv"), dir.path()}) {
        std::vector<SPlateLabel> read;
        std::string error;
        EXPECT_FALSE(ReadLabels(unreadable.toStdString(), read, error));
        EXPECT_EQ(error, "cannot open " + unreadable.toStdString());
    }
}

}  // namespace
}  // namespace Kesto::tools
