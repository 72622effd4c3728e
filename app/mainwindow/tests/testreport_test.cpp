// The offline test report: header, the four kinds of lines and fields that would shift columns.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "eventfixtures.h"
#include "testreport.h"

namespace {

// Symbol i gets confidence 0.(i+1), so three symbols give 0.1, 0.2 and 0.3, and each column can be
// told apart in the expected lines.
EventValues Plate(const QString& text, const QString& confidence, int symbols)
{
    EventValues values{{"Text", text}, {"PlateConfidence", confidence}, {"SymbolsCount", QString::number(symbols)}};
    for (int i = 0; i < symbols; ++i)
        values["SymbolConfidence_" + QString::number(i)] = QString("0.%1").arg(i + 1);
    return values;
}

}  // namespace

TEST(TestReport, HeaderKeepsItsEmptyColumnBeforeX)
{
    EXPECT_EQ(TestReportHeader(),
              "Index;FileName;TimeConsumedMilliseconds;PlatesCount;Plate0Text;Plate0SymbolsCount;Plate0Confidence;"
              "Plate0Symbol0Confidence;Plate0Symbol1Confidence;Plate0Symbol2Confidence;Plate0Symbol3Confidence;"
              "Plate0Symbol4Confidence;Plate0Symbol5Confidence;Plate0Symbol6Confidence;Plate0Symbol7Confidence;"
              "Plate0Symbol8Confidence;Plate0Symbol9Confidence;Plate0Symbol10Confidence;;x;y;w;h\n");
}

// Confidences are written with a decimal comma, so 0.9 becomes 0,9. Symbols 7 to 10, which the
// plate lacks, are written as 0,0, and 100;50;240;60 is the box that the fixture's events carry.
TEST(TestReport, OnePlateWithSevenSymbolsFillsTheRestWithZeros)
{
    const auto events = MakeEventList({Plate("AB123CD", "0.9", 7)});
    EXPECT_EQ(TestReportLine(3, "a.jpg", 41, events.get()),
              "3;a.jpg;41;1;AB123CD;7;0,9;0,1;0,2;0,3;0,4;0,5;0,6;0,7;0,0;0,0;0,0;0,0;100;50;240;60;\n");
}

TEST(TestReport, SeveralPlatesComeMostConfidentFirst)
{
    const auto events = MakeEventList({Plate("LOW1", "0.8", 1), Plate("HIGH2", "0.95", 1)});
    const QString line = TestReportLine(0, "b.png", 7, events.get());
    EXPECT_TRUE(line.startsWith("0;b.png;7;2;HIGH2;1;0,95;0,1;")) << line.toStdString();
    EXPECT_GT(line.indexOf("LOW1;1;0,8;"), line.indexOf("HIGH2"));
    // There are four leading fields, then for each plate 3 fields, 11 symbol confidences and 4 box
    // values, each ended by a semicolon: 4 + 2 * 18 = 40.
    EXPECT_EQ(line.count(';'), 4 + 2 * (3 + 11 + 4));
}

TEST(TestReport, EmptyAndMissingResultsHaveLinesOfTheirOwn)
{
    const QString zeros = QString("0,0;").repeated(11);
    const auto none = MakeEventList({});
    // An empty list writes 0 as the plate text and a null list writes NULL; both give -1 for every
    // box value.
    EXPECT_EQ(TestReportLine(1, "c.bmp", 5, none.get()), "1;c.bmp;5;0;0;0;0,0;" + zeros + "-1;-1;-1;-1;\n");
    EXPECT_EQ(TestReportLine(2, "d.bmp", 0, nullptr), "2;d.bmp;0;0;NULL;0;0,0;" + zeros + "-1;-1;-1;-1;\n");
}

TEST(TestReport, FieldsWithSeparatorsAreQuoted)
{
    EXPECT_EQ(CsvField("plain name.jpg"), "plain name.jpg");
    // A space leaves a field as it is; a semicolon or a double quote makes it quoted, with inner
    // quotes doubled.
    EXPECT_EQ(CsvField("two;plates.jpg"), "\"two;plates.jpg\"");
    EXPECT_EQ(CsvField("say \"cheese\".jpg"), "\"say \"\"cheese\"\".jpg\"");
    const QString line = TestReportLine(0, "a;b.jpg", 1, nullptr);
    EXPECT_TRUE(line.startsWith("0;\"a;b.jpg\";1;0;NULL;")) << line.toStdString();
}

TEST(TestReport, HeaderEmptiesTheFileAndLinesAreAppended)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.csv");
    // A stale line is written first, so the check below proves that StartTestReport truncates the
    // file rather than appending to it.
    ASSERT_TRUE(AppendTestReportLine(path, "stale\n"));
    ASSERT_TRUE(StartTestReport(path));
    ASSERT_TRUE(AppendTestReportLine(path, "line\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), TestReportHeader() + "line\n");
    // Starting a report fails when its folder does not exist.
    EXPECT_FALSE(StartTestReport(dir.filePath("missing/report.csv")));
}
