/*
 * Golden-output tests for CHtmlReport, which writes an HTML page with a fixed script head,
 * sections as nested div blocks with escaped paragraph text, and each picture as a PNG file beside
 * the page, drawn on a canvas with its rectangle list. A picture added with AddRawImage waits:
 * later AddRawImage calls replace it but keep its rectangles, and it is written at the next
 * OpenSection or when the report ends. Each test scopes the report so the page is finished before
 * ReadPage reads it back from the temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/htmlreport.h"
#include "tempfolder.h"

using namespace Kesto::razovu;

namespace {

class HtmlReportTest : public testing::Test {
protected:
    // Reads the whole file into one string; a file that cannot be opened yields an empty string,
    // which fails the comparisons.
    std::string ReadPage(const std::string& name) const {
        std::ifstream file(folder_.Path() / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The fixed head of every page, up to and including the script block.
    static std::string Head() {
        return "<!DOCTYPE html>\n"
               "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
               "<TITLE>HTML LPR REPORT</TITLE></HEAD>\n"
               "<BODY bgcolor=\"white\" text=\"#000000\" link=\"Red\" vlink=\"Maroon\" alink=\"Fuchsia\" "
               "style=\"font-family: Arial, 'Comic Sans MS', Courier; font-size: small\">\n"
               "<script> \n"
               "function loadImage(source, callback) { \n"
               "       var image = new Image();\n"
               "       image.src = source;\n"
               "       image.onload = function() {\n"
               "              callback(image);\n"
               "       };\n"
               " }\n"
               "function doImage( canvas, file, lineWidth, rects){\n"
               "    var context = document.getElementById(canvas).getContext('2d'); \n"
               "    loadImage(file, function(image) {\n"
               "    context.drawImage(image,0, 0);\n"
               "    context.save();\n"
               "    context.lineWidth = lineWidth;\n"
               "    for (var i = 0; i < rects.length; i++) {\n"
               "        context.beginPath();\n"
               "        context.strokeStyle = rects[i][0];\n"
               "        context.rect(rects[i][1],rects[i][2],rects[i][3],rects[i][4]);\n"
               "        context.stroke();\n"
               "    }\n"
               "    if ( image.width < 200 ) \n"
               "    {\n"
               "        context.scale(2,2);\n"
               "    }\n"
               "    context.restore();\n"
               "});\n"
               "}\n"
               "</script> \n";
    }

    const test::TempFolder folder_{"razovu_report"};
};

}  // namespace

TEST_F(HtmlReportTest, GoldenPage) {
    const std::vector<uint8_t> small(3 * 2, 128);
    const std::vector<uint8_t> wide(401 * 1, 200);
    {
        // The page name's stem also names the pictures, which are numbered in output order:
        // 20261214_101500_007_0.png, then _1.png.
        CHtmlReport report(folder_.Path().string(), "20261214_101500_007.html");
        ASSERT_TRUE(report.IsOpen());
        report.OpenSection("Zone <1> & \"two\"");
        report.AddParagraphF("%s weight %5.3f", "plate", 0.5);
        report.AddRawImage(small.data(), 3, 2);
        const CLprRect plate(10, 30, 20, 34);
        // Rectangles are written as left, top, width, height, so (10, 30, 20, 34) appears as 10,
        // 30, 10, 4; the second argument picks the colour, here 4 for red, 13 for lime and 99 for
        // black.
        report.AddRect(&plate, 4);
        const CLprRect other(0, 0, 2, 1);
        report.AddRect(&other, 13);
        report.CloseSection();  // does not flush: the picture stays waiting
        report.OpenSection("Scan");
        report.AddRawImage(wide.data(), 401, 1);
        report.AddRawImage(small.data(), 3, 2);  // replaces the waiting picture, keeps its rectangles
        report.AddRect(&plate, 99);
        // The last replacement wins: picture 1 is written at 400 x 1 when the report ends, still
        // carrying the black rectangle added before it, and at 400 wide it is drawn with line
        // width 1.
        report.AddRawImage(wide.data(), 400, 1);
    }
    const std::string expected = Head() +
                                 "<div>\n"
                                 "<P>Zone &lt;1&gt; &amp; &quot;two&quot;</P>\n"
                                 "<P>plate weight 0.500</P>\n"
                                 "</div>\n"
                                 "<br/>\n<div>\n"
                                 "<canvas id=\"myCanvas0\" width=\"3\" height=\"2\"></canvas>\n"
                                 "<script> \n"
                                 "var rects0 = [ \n"
                                 "[ \"red\", 10, 30, 10, 4],\n"
                                 "[ \"lime\", 0, 0, 2, 1]\n"
                                 "];\n"
                                 "doImage( 'myCanvas0', '20261214_101500_007_0.png',1, rects0);\n"
                                 "</script>\n</div>\n"
                                 "<div>\n"
                                 "<P>Scan</P>\n"
                                 "<br/>\n<div>\n"
                                 "<canvas id=\"myCanvas1\" width=\"400\" height=\"1\"></canvas>\n"
                                 "<script> \n"
                                 "var rects1 = [ \n"
                                 "[ \"black\", 10, 30, 10, 4]\n"
                                 "];\n"
                                 "doImage( 'myCanvas1', '20261214_101500_007_1.png',1, rects1);\n"
                                 "</script>\n</div>\n"
                                 "</div>\n"
                                 "</BODY>\n</HTML>\n";
    EXPECT_EQ(ReadPage("20261214_101500_007.html"), expected);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "20261214_101500_007_0.png"));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "20261214_101500_007_1.png"));
}

TEST_F(HtmlReportTest, EmptyRectangleListAndWidePicture) {
    const std::vector<uint8_t> wide(401 * 2, 50);
    {
        CHtmlReport report(folder_.Path().string(), "page.html");
        // A picture added before any section is written when the first section opens; at 401
        // pixels wide its doImage line width becomes 3, and with no rectangles its list holds just
        // an empty line.
        report.AddRawImage(wide.data(), 401, 2);
        report.OpenSection("a");
        // Sections nest: b opens inside a, and both div blocks are closed when the report ends.
        report.OpenSection("b");
    }
    const std::string expected = Head() +
                                 "<br/>\n<div>\n"
                                 "<canvas id=\"myCanvas0\" width=\"401\" height=\"2\"></canvas>\n"
                                 "<script> \n"
                                 "var rects0 = [ \n"
                                 "\n"
                                 "];\n"
                                 "doImage( 'myCanvas0', 'page_0.png',3, rects0);\n"
                                 "</script>\n</div>\n"
                                 "<div>\n<P>a</P>\n"
                                 "<div>\n<P>b</P>\n"
                                 "</div>\n</div>\n"
                                 "</BODY>\n</HTML>\n";
    EXPECT_EQ(ReadPage("page.html"), expected);
}

TEST_F(HtmlReportTest, LongParagraphIsCutAndUnopenablePageIsHarmless) {
    {
        CHtmlReport report(folder_.Path().string(), "long.html");
        const std::string text(3000, 'y');
        // 3000 characters go in, but exactly 2047 of them are expected in the paragraph.
        report.AddParagraphF("%s", text.c_str());
    }
    EXPECT_NE(ReadPage("long.html").find("<P>" + std::string(2047, 'y') + "</P>\n</BODY>"), std::string::npos);

    // The target folder does not exist, so the page cannot be opened; the test only requires that
    // the later calls and Close return.
    CHtmlReport nowhere((folder_.Path() / "missing" / "deeper").string(), "x.html");
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.OpenSection("ignored");
    nowhere.Close();
}
