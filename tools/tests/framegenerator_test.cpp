/*
 * Tests CFrameGenerator and its helpers: a frame seed fixes the whole frame, and plates land
 * inside the 640 by 360 picture within width bounds and show in their boxes. It also checks that
 * BlurRegion, ApplyGamma and MakeNightLook change only what they should, and that each CPlateFonts
 * typeface matches its own file.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>

#include "core/lprlocation.h"
#include "synth/framegenerator.h"
#include "synth/frameseed.h"
#include "synth/picturefilters.h"

namespace Kesto::tools {
namespace {

class FrameGeneratorTest : public ::testing::Test {
protected:
    // An empty folder: painted backgrounds, so the test does not depend on installed photographs.
    QTemporaryDir noPhotos_;
    CPlateFonts fonts_;
    // Members are built in declaration order, so noPhotos_ exists before backgrounds_ reads its
    // path, and fonts_, texts_ and settings_ exist before generator_ takes them.
    CBackgroundSource backgrounds_{noPhotos_.path()};
    CPlateTextGenerator texts_{razovu::kLocationQstEu};
    SFrameSettings settings_{640, 360, 130, 260};
    CFrameGenerator generator_{settings_, texts_, backgrounds_, fonts_};
};

TEST_F(FrameGeneratorTest, SameSeedGivesTheSameFrameAndOtherSeedsDiffer)
{
    const SSyntheticFrame first = generator_.Generate(FrameSeed(5, 0));
    const SSyntheticFrame again = generator_.Generate(FrameSeed(5, 0));
    const SSyntheticFrame other = generator_.Generate(FrameSeed(6, 0));
    EXPECT_EQ(first.picture, again.picture);
    EXPECT_EQ(first.plates, again.plates);
    EXPECT_EQ(first.jpegQuality, again.jpegQuality);
    EXPECT_NE(first.picture, other.picture);
    // If a frame seed were just base plus index, both of these would be 6, but they must differ.
    EXPECT_NE(FrameSeed(5, 1), FrameSeed(6, 0));
}

TEST_F(FrameGeneratorTest, PlatesLieInsideTheFrameAtTheAskedWidths)
{
    EXPECT_EQ(backgrounds_.PhotoCount(), 0u);
    int twoRows = 0;
    for (uint64_t index = 0; index < 20; ++index) {
        const SSyntheticFrame frame = generator_.Generate(FrameSeed(1, index));
        ASSERT_EQ(frame.picture.size(), QSize(640, 360));
        ASSERT_FALSE(frame.plates.empty());
        for (const SPlateLabel& plate : frame.plates) {
            EXPECT_GE(plate.left, 0);
            EXPECT_GE(plate.top, 0);
            EXPECT_LE(plate.left + plate.width, 640);
            EXPECT_LE(plate.top + plate.height, 360);
            // The box of a turned plate is a little wider than the plate itself; a two-row plate
            // (340 mm against 520) is as much narrower as it is at the same distance.
            const bool twoRow = plate.height * 2 > plate.width;
            twoRows += twoRow ? 1 : 0;
            // 340 / 520 is about 0.654, so a two-row plate is held to about 78 to 196 pixels.
            const double narrowing = twoRow ? 340.0 / 520.0 : 1.0;
            EXPECT_GE(plate.width, 120 * narrowing);
            EXPECT_LE(plate.width, 300 * narrowing);
            EXPECT_GE(plate.text.size(), 4u);
        }
        EXPECT_GE(frame.jpegQuality, 20);
        EXPECT_LE(frame.jpegQuality, 95);
    }
    // Across twenty frames, at least one two-row plate must appear.
    EXPECT_GT(twoRows, 0);
}

// The plate is painted where its label says: dark ink on light paper gives a wide spread of
// levels inside the box.
TEST_F(FrameGeneratorTest, PlateShowsInsideItsBox)
{
    const SSyntheticFrame frame = generator_.Generate(FrameSeed(3, 0));
    const SPlateLabel& plate = frame.plates.front();
    const QImage box = frame.picture.copy(plate.left, plate.top, plate.width, plate.height)
                           .convertToFormat(QImage::Format_Grayscale8);
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            darkest = std::min<int>(darkest, box.constScanLine(y)[x]);
            lightest = std::max<int>(lightest, box.constScanLine(y)[x]);
        }
    }
    // A flat box would give a spread near 0; the plate's ink and paper must give more than 60
    // levels.
    EXPECT_GT(lightest - darkest, 60);
}

TEST(PictureFilters, BlurKeepsFlatAreasAndStaysInsideItsRegion)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 10, 10));
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(250, 250, 250));
    }
    const QImage before = picture;
    // Only the top half, rows 0 to 9, is blurred; its edge between dark and light runs down x =
    // 20.
    BlurRegion(picture, QRect(0, 0, 40, 10), 2.0);
    // Columns 2 and 37 lie far enough from the edge that a blur of 2 leaves them at their own
    // levels.
    EXPECT_EQ(picture.pixel(2, 5), qRgb(10, 10, 10));
    EXPECT_EQ(picture.pixel(37, 5), qRgb(250, 250, 250));
    // The two columns beside the edge each take in some of the other side.
    EXPECT_GT(qRed(picture.pixel(19, 5)), 10);
    EXPECT_LT(qRed(picture.pixel(20, 5)), 250);
    EXPECT_EQ(picture.copy(0, 10, 40, 10), before.copy(0, 10, 40, 10));
    // A blur of 0.2 is too small to change any byte of the untouched bottom half.
    BlurRegion(picture, QRect(0, 10, 40, 10), 0.2);
    EXPECT_EQ(picture.copy(0, 10, 40, 10), before.copy(0, 10, 40, 10));
}

// Families such as DejaVu Sans come in several weights: each typeface must draw the glyphs of its
// own file, not another member of its family.
TEST(PlateFonts, TypefacesDrawTheGlyphsOfTheirOwnFiles)
{
    const CPlateFonts fonts;
    ASSERT_TRUE(fonts.MissingFonts().isEmpty()) << fonts.MissingFonts().join(' ').toStdString();
    for (PlateTypeface typeface : {PlateTypeface::kDin, PlateTypeface::kNarrow, PlateTypeface::kCis, PlateTypeface::kCondensed}) {
        SCOPED_TRACE(CPlateFonts::FilePath(typeface).toStdString());
        const QFont& font = fonts.Font(typeface);
        // The typeface's file, loaded directly at the font's pixel size, gives the glyph outline
        // that the painted text must match within half a pixel.
        const QRawFont file(CPlateFonts::FilePath(typeface), font.pixelSize());
        ASSERT_TRUE(file.isValid());
        for (QChar symbol : QStringLiteral("M0B")) {
            QPainterPath drawn;
            drawn.addText(0.0, 0.0, font, QString(symbol));
            const QRectF expected = file.pathForGlyph(file.glyphIndexesForString(QString(symbol)).front()).boundingRect();
            EXPECT_NEAR(drawn.boundingRect().width(), expected.width(), 0.5);
            EXPECT_NEAR(drawn.boundingRect().height(), expected.height(), 0.5);
        }
    }
}

TEST(PictureFilters, GammaAndNightLook)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 128, 255));
    picture.setPixel(1, 0, qRgb(200, 40, 40));
    QImage same = picture;
    ApplyGamma(same, 1.0);
    EXPECT_EQ(same, picture);
    ApplyGamma(picture, 2.0);
    // Gamma 2 keeps 0 and 255 and sends 128 to 64, as 255 × (128/255)² ≈ 64.25 rounds down.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 64, 255));
    MakeNightLook(picture, 1.0);
    // At full strength the night look turns the reddish pixel grey, with all three channels equal.
    EXPECT_EQ(qRed(picture.pixel(1, 0)), qGreen(picture.pixel(1, 0)));
    EXPECT_EQ(qGreen(picture.pixel(1, 0)), qBlue(picture.pixel(1, 0)));
}

}  // namespace
}  // namespace Kesto::tools
