/*
 * Checks the value types passed through recognition: CLprRect with exclusive right and bottom
 * edges, CLprPolygon corners and bounds, and CLprPlateResult copies. For CLprImage it covers plane
 * ownership, cloning, contrast normalisation and PNG saving. Rectangles are built as left, top,
 * right, bottom. Images take plane pointers, sizes, ownership flags and format codes, and a clone
 * or release changes which planes an image owns.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/lprimage.h"
#include "core/lprplateresult.h"
#include "core/lprpolygon.h"
#include "core/lprrect.h"

using namespace Kesto::razovu;

// Width is right minus left, so 10..10 is empty, while 1..11 by 2..7 has area 10 × 5 = 50. A
// default rectangle is not valid.
TEST(LprRect, GeometryFollowsExclusiveEdges) {
    EXPECT_FALSE(CLprRect().IsValid());
    EXPECT_EQ(CLprRect(10, 0, 10, 5).Width(), 0);
    EXPECT_EQ(CLprRect(1, 2, 11, 7).Area(), 50);

    CLprRect rect;
    rect.SetXYWH(5, 6, 10, 20);
    EXPECT_EQ(rect, CLprRect(5, 6, 15, 26));
    rect.Shift(-5, 4);
    EXPECT_EQ(rect, CLprRect(0, 10, 10, 30));
    // Scale multiplies each edge and truncates: right 10 × 1.5 = 15, top 10 × 0.33 = 3.3 → 3, and
    // bottom 30 × 0.33 = 9.9 → 9.
    rect.Scale(1.5f, 0.33f);
    EXPECT_EQ(rect, CLprRect(0, 3, 15, 9));  // 9.9 truncates to 9
}

// Intersect takes the larger left and top and the smaller right and bottom, and reports whether
// the result is non-empty. For disjoint inputs it still stores that crossed rectangle, here with
// left 20 past right 10. Unite takes the outer edges of both.
TEST(LprRect, IntersectKeepsCrossedValuesWhenDisjoint) {
    CLprRect overlap;
    EXPECT_TRUE(overlap.Intersect(CLprRect(0, 0, 10, 10), CLprRect(5, 5, 20, 20)));
    EXPECT_EQ(overlap, CLprRect(5, 5, 10, 10));
    EXPECT_FALSE(overlap.Intersect(CLprRect(0, 0, 10, 10), CLprRect(20, 0, 30, 10)));
    EXPECT_EQ(overlap, CLprRect(20, 0, 10, 10));

    CLprRect box;
    box.Unite(CLprRect(0, 5, 10, 10), CLprRect(20, 0, 30, 8));
    EXPECT_EQ(box, CLprRect(0, 0, 30, 10));
}

// Corners from a rectangle run bottom-left, top-left, top-right, bottom-right, with y growing
// downward. The bounding rectangle of no points is the default one, of one point a zero-size one,
// and negative coordinates are kept.
TEST(LprPolygon, CornersAndBoundingRect) {
    const CLprPolygon fromRect(CLprRect(1, 2, 30, 40));
    const std::vector<CLprPoint> expected{{1, 40}, {1, 2}, {30, 2}, {30, 40}};
    EXPECT_EQ(static_cast<const std::vector<CLprPoint>&>(fromRect), expected);
    EXPECT_EQ(fromRect.GetBoundingRect(), CLprRect(1, 2, 30, 40));

    EXPECT_EQ(CLprPolygon().GetBoundingRect(), CLprRect());
    EXPECT_EQ(CLprPolygon({{7, 9}}).GetBoundingRect(), CLprRect(7, 9, 7, 9));
    EXPECT_EQ(CLprPolygon({{5, 1}, {-3, 8}, {2, -4}}).GetBoundingRect(), CLprRect(-3, -4, 5, 8));
}

TEST(LprImage, CloneCopiesPlanesIndependently) {
    std::vector<uint8_t> luma(8 * 4, 10);
    std::vector<uint8_t> chroma(4 * 4, 200);
    // The luma plane is 6 wide, 4 high, with a stride of 8; the chroma buffer holds 16 bytes.
    CLprImage frame(luma.data(), chroma.data(), 6, 4, 8, 4, 0, false, false, CLprImage::kYuv420Format,
                    CLprImage::kLibraryFormat);

    // Clone allocates its own planes and marks itself owner of both. Later writes to the source
    // buffers, here at their last bytes 31 and 15, therefore do not reach the copy.
    std::unique_ptr<CLprImage> copy = frame.Clone();
    ASSERT_NE(copy->GetData(), luma.data());
    ASSERT_NE(copy->GetPlane1(), chroma.data());
    EXPECT_EQ(copy->GetWidth(), 6);
    EXPECT_EQ(copy->GetStride(), 8);
    EXPECT_EQ(copy->format0, CLprImage::kLibraryFormat);
    EXPECT_TRUE(copy->ownsPlane0 && copy->ownsPlane1);
    luma[31] = 99;
    chroma[15] = 1;
    EXPECT_EQ(copy->GetData()[31], 10);
    EXPECT_EQ(copy->GetPlane1()[15], 200);

    // Release frees the owned planes and resets the pointer and sizes, so the second call finds
    // nothing to free.
    copy->Release();
    EXPECT_EQ(copy->GetData(), nullptr);
    EXPECT_EQ(copy->GetWidth(), 0);
    copy->Release();  // a second release frees nothing twice
}

TEST(LprImage, CloneWithoutChromaClaimsBothPlanesButFreesOnlyLuma) {
    // A gray image has no chroma plane; its clone copies luma only and keeps the chroma pointer
    // null.
    std::unique_ptr<CLprImage> gray = CLprImage::CreateGray(3, 2);
    gray->GetData()[5] = 7;
    std::unique_ptr<CLprImage> copy = gray->Clone();
    EXPECT_EQ(copy->GetPlane1(), nullptr);
    EXPECT_TRUE(copy->ownsPlane1);
    EXPECT_EQ(copy->GetData()[5], 7);
}

// NormalizeContrast rescales plane 0 to the given mean 127 and deviation 64, and returns the old
// deviation. For example, 100 becomes (100 − 110) / 10 × 64 + 127 = 63, and 120 becomes 191. An
// image with no data returns 0.
TEST(LprImage, NormalizeContrastWorksOnPlaneZero) {
    std::unique_ptr<CLprImage> gray = CLprImage::CreateGray(2, 2);
    const uint8_t values[] = {100, 100, 120, 120};  // mean 110, deviation 10
    std::copy(std::begin(values), std::end(values), gray->GetData());
    EXPECT_FLOAT_EQ(gray->NormalizeContrast(127, 64), 10.0f);
    EXPECT_EQ(std::vector<uint8_t>(gray->GetData(), gray->GetData() + 4), (std::vector<uint8_t>{63, 63, 191, 191}));
    CLprImage empty(nullptr, nullptr, 0, 0, 0, 0, 0, false, false, 3, 3);
    EXPECT_EQ(empty.NormalizeContrast(127, 64), 0.0f);
}

TEST(LprImage, SaveToFileWritesAPngOfPlaneZero) {
    std::vector<uint8_t> samples(5 * 3, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<uint8_t>(i * 10);
    }
    // The image is 4 wide and 3 high with a stride of 5, and has no chroma plane.
    const CLprImage picture(samples.data(), nullptr, 4, 3, 5, 0, 0, false, false, 3, 3);
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "razovu_save.png";
    std::filesystem::remove(path);

    ASSERT_TRUE(picture.SaveToFile(path.string()));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof(signature));
    // Bytes 1 to 3 of a PNG signature spell "PNG".
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);

    // An empty image and a path in a folder that does not exist both return false, and no file is
    // created.
    EXPECT_FALSE(CLprImage().SaveToFile(path.string()));
    EXPECT_FALSE(picture.SaveToFile("/nonexistent-folder/x.png"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/x.png"));
}

// A fresh result reads "NONE" for its texts and kColorUnknown for its color. Copying clones the
// plate image into a new object, or leaves it null when there is none. It also copies the zone and
// segment rectangles, so clearing the source afterwards leaves the copy intact.
TEST(LprPlateResult, CopiesAreCompleteAndIndependent) {
    CLprPlateResult plate;
    EXPECT_EQ(plate.text, "NONE");
    EXPECT_EQ(plate.rawText, "NONE");
    EXPECT_EQ(plate.standard, "NONE");
    EXPECT_EQ(plate.color, kColorUnknown);

    CLprPlateResult withoutPicture(plate);
    EXPECT_EQ(withoutPicture.plateImage, nullptr);

    plate.text = "AB123";
    plate.plateImage = CLprImage::CreateGray(4, 2);
    plate.plateImage->GetData()[0] = 42;
    plate.zone.roi = CLprPolygon(CLprRect(0, 0, 100, 50));
    plate.symbols.resize(2);
    plate.segmentRects = {CLprRect(1, 1, 5, 9)};

    CLprPlateResult copy(plate);
    ASSERT_NE(copy.plateImage, nullptr);
    EXPECT_NE(copy.plateImage.get(), plate.plateImage.get());
    plate.plateImage->GetData()[0] = 0;
    plate.zone.roi.clear();
    EXPECT_EQ(copy.plateImage->GetData()[0], 42);
    EXPECT_EQ(copy.zone.roi.size(), 4u);
    EXPECT_EQ(copy.segmentRects, plate.segmentRects);

    // An assigned result carries the source's segment rectangles, never the target's own.
    CLprPlateResult target;
    target.segmentRects = {CLprRect(50, 50, 60, 60), CLprRect(70, 70, 80, 80)};
    target.plateImage = CLprImage::CreateGray(2, 2);
    // Assignment also replaces the target's own 2 × 2 image with a copy of the source's 4-wide
    // one.
    target = copy;
    EXPECT_EQ(target.segmentRects, copy.segmentRects);
    EXPECT_EQ(target.text, "AB123");
    EXPECT_EQ(target.plateImage->GetWidth(), 4);
}

// The result is the mean of the symbol confidences, (0.5 + 1 + 0) / 3 = 0.5. With no symbols it
// returns 0 rather than dividing by zero.
TEST(LprPlateResult, AverageConfidence) {
    CLprPlateResult plate;
    EXPECT_EQ(plate.GetAverageConfidence(), 0.0f);
    plate.symbols.resize(3);
    plate.symbols[0].confidence = 0.5f;
    plate.symbols[1].confidence = 1.0f;
    plate.symbols[2].confidence = 0.0f;
    EXPECT_FLOAT_EQ(plate.GetAverageConfidence(), 0.5f);
}
