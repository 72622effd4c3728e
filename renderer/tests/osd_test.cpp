// On-screen texts: atlas codes, measuring and alignment, atlas look-up.
#include <gtest/gtest.h>

#include <QString>

#include "atlas.h"
#include "atlascodes.h"
#include "renderosd.h"

using namespace Kesto::vistrel;

namespace {

// A red text of size 20 in the box at (10, 20) with size 200x100.
CRenderOSD MakeText()
{
    return CRenderOSD(QRectF(10, 20, 200, 100), Qt::red, FontSize20, FontIndex0, OSDTypeNoVideo, QColor(), false);
}

class OsdTest : public ::testing::Test {
protected:
    // The font atlases are built once for the whole suite, before its first test.
    static void SetUpTestSuite() { CAtlasFonts::getInstanse()->reCreate(); }
};

TEST_F(OsdTest, KeepsAtMost511Codes)
{
    CRenderOSD text = MakeText();
    text.setText(QString(600, QChar('A')));
    // 600 characters are cut down to 511 codes. The length is counted up to the terminating 0.
    EXPECT_EQ(std::char_traits<char>::length(reinterpret_cast<const char*>(text.getText())), 511u);
    EXPECT_FALSE(text.hidden);
    text.setText(QString());
    // Setting an empty text hides the text.
    EXPECT_TRUE(text.hidden);
}

TEST_F(OsdTest, CharactersMapToCodesThatDrawThemOrAVisibleMark)
{
    struct Case {
        char32_t ch;
        uint8_t code;
    };
    // Latin letters keep their own code, and the newline is kept. Characters with no glyph in the
    // atlas become '?', and so do 0 and the control characters 0x01 and 0x1F, because codes 1 and
    // 2 are taken by the en dash and the em dash.
    const Case cases[] = {
        {U'A', 'A'},      {0x0416, 0x86}, {0x0410, 0x80}, {0x044F, 0xBF}, {0x0451, 0xC1},
        {0x0390, '?'},    {0x4E2D, '?'},  {0x1F600, '?'}, {0, '?'},    {U'\n', '\n'},
        {0x2013, 1},      {0x2014, 2},    {0x0001, '?'},  {0x001F, '?'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeToAtlasCode(c.ch), c.code) << std::hex << uint32_t(c.ch);
    // Every code draws a distinct character and maps back to itself.
    for (int code = 1; code < kAtlasCodeCount; ++code) {
        const char32_t ch = AtlasCodeToUnicode(uint8_t(code));
        // Codes with no character behind them map to 0 and are skipped.
        if (ch != 0) {
            EXPECT_EQ(UnicodeToAtlasCode(ch), code) << code;
        }
    }
    EXPECT_EQ(AtlasCodeToUnicode(0x86), char32_t(0x0416));

    CRenderOSD text = MakeText();
    // Ж maps to its atlas code, U+0390 maps to '?', é keeps its own code, and after the space
    // comes X followed by the terminating 0.
    text.setText(QString::fromUtf8("Ж\u0390é X"));
    const unsigned char* codes = text.getText();
    EXPECT_EQ(codes[0], 0x86);
    EXPECT_EQ(codes[1], '?');
    EXPECT_EQ(AtlasCodeToUnicode(codes[2]), char32_t(0x00E9));
    EXPECT_EQ(codes[4], 'X');
    EXPECT_EQ(codes[5], 0);
}

TEST_F(OsdTest, AtlasHoldsTheGlyphOfEachCode)
{
    const CAtlas* atlas = CAtlasFonts::getInstanse()->getAtlas(FontIndex0, FontSize20);
    ASSERT_NE(atlas, nullptr) << "no font found for \"Arial\"";
    ASSERT_TRUE(atlas->isBuilt());
    EXPECT_EQ(atlas->pixelSize(), 20);
    EXPECT_LE(atlas->bitmapWidth(), CAtlas::kMaxRowWidth);
    const GlyphRecord& zhe = atlas->glyph(0x86);
    EXPECT_GT(zhe.advanceX, 0);
    // The atlas measures the glyph's real shape, not a fixed cell.
    EXPECT_GT(zhe.width, zhe.height * 0.8f);  // Ж is wider than most letters
    EXPECT_GT(atlas->ascender(), 0);
    EXPECT_LT(atlas->descender(), 0);
    // There is no atlas for font index 5 or for size 8.
    EXPECT_EQ(CAtlasFonts::getInstanse()->getAtlas(font_index(5), FontSize20), nullptr);
    EXPECT_EQ(CAtlasFonts::getInstanse()->getAtlas(FontIndex0, fontSize(8)), nullptr);
}

TEST_F(OsdTest, MeasuresTheAdvancesPlusPadding)
{
    const CAtlas* atlas = CAtlasFonts::getInstanse()->getAtlas(FontIndex0, FontSize20);
    ASSERT_NE(atlas, nullptr);
    CRenderOSD text = MakeText();
    text.setText("AB");
    int width = 0, height = 0;
    text.getTextWH(&width, &height);
    // The width is the sum of the advances plus 2 pixels of padding.
    EXPECT_EQ(width, int(atlas->glyph('A').advanceX) + int(atlas->glyph('B').advanceX) + 2);
    // The descender is negative, so the height is their span; for example an ascender of 19 and a
    // descender of -5 give 24.
    EXPECT_EQ(height, atlas->ascender() - atlas->descender());
}

TEST(TextAlignment, PlacesTheBaselineOrigin)
{
    const QRectF box(10, 20, 200, 100);
    TextMetrics metrics;
    metrics.width = 80;
    metrics.height = 24;
    metrics.ascender = 19;
    metrics.descender = -5;
    struct Case {
        unsigned int alignment;
        double x, y;
    };
    const Case cases[] = {
        {0x84, 10 + 60, 20 + 38 + 19},  // centred: the text's box sits in the middle
        {0x22, 10 + 120, 20 + 19},      // right, top
        {0x41, 10, 20 + 100 - 24 + 19}, // left, bottom
        {16, 10, 20},                   // no alignment: the box origin is the baseline origin
    };
    for (const Case& c : cases) {
        const QPointF origin = AlignTextOrigin(box, c.alignment, metrics);
        EXPECT_DOUBLE_EQ(origin.x(), c.x) << std::hex << c.alignment;
        EXPECT_DOUBLE_EQ(origin.y(), c.y) << std::hex << c.alignment;
    }
}

TEST(TextState, BlinkingAndEnablingShowOrHide)
{
    CRenderOSD text = MakeText();
    EXPECT_FALSE(text.isEnable());
    // Turning blinking on also enables the text.
    text.setBlinking(true);
    EXPECT_TRUE(text.isEnable());
    // Disabling the text also stops it blinking.
    text.setEnabled(false);
    EXPECT_FALSE(text.isBlinking());
    // The argument is the two UTF-8 bytes packed into one 16-bit value.
    EXPECT_EQ(CRenderOSD::UNICODEtoASCII(QChar(0xD096)), 0xC6);  // UTF-8 of Ж
    EXPECT_EQ(CRenderOSD::UNICODEtoASCII(QChar(0xD081)), 0xA8);  // UTF-8 of Ё
}

}  // namespace
