// OpenGL set-up that needs no context: entry-point choice, error texts, the shader's control row.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "controlrow.h"
#include "glfunctions.h"
#include "yuvimage.h"

using namespace Kesto::vistrel;

namespace {

// Only the address of this function matters: the lookup hands it out for every known name, so a
// resolved entry point is simply non-null, and the body is never called.
void FakeProc() {}

// Builds a lookup that resolves exactly the names in the set and returns null for all others; the
// lambda captures its own copy of the set, so it stays valid after the argument is gone.
GlProcLookup LookupOf(const std::set<std::string>& names)
{
    return [names](const char* name) -> QFunctionPointer { return names.count(name) ? &FakeProc : nullptr; };
}

// The nine ARB-suffixed names that make up the extension buffer set, glUseProgramObjectARB
// included.
const std::set<std::string> kArb = {"glGenBuffersARB",  "glBindBufferARB",           "glBufferDataARB",
                                    "glBufferSubDataARB", "glDeleteBuffersARB",       "glGetBufferParameterivARB",
                                    "glMapBufferARB",   "glUnmapBufferARB",          "glUseProgramObjectARB"};
// The same nine entry points under their core names.
const std::set<std::string> kCore = {"glGenBuffers",    "glBindBuffer",  "glBufferData",
                                     "glBufferSubData", "glDeleteBuffers", "glGetBufferParameteriv",
                                     "glMapBuffer",     "glUnmapBuffer", "glUseProgram"};

// When both complete sets resolve, core is chosen over ARB. With ARB alone, useProgram still
// resolves, through glUseProgramObjectARB. A core set missing one name counts as no buffer set at
// all, and even the names that did resolve, such as genBuffers, are left null.
TEST(GlEntryPoints, ChoosesOneCompleteBufferSet)
{
    std::set<std::string> both = kArb;
    both.insert(kCore.begin(), kCore.end());
    GlEntryPoints gl = ResolveGlEntryPoints(LookupOf(both));
    EXPECT_TRUE(gl.useCore);
    EXPECT_FALSE(gl.useArb);

    gl = ResolveGlEntryPoints(LookupOf(kArb));
    EXPECT_TRUE(gl.useArb);
    EXPECT_FALSE(gl.useCore);
    EXPECT_NE(gl.useProgram, nullptr);

    std::set<std::string> partial = kCore;
    partial.erase("glMapBuffer");
    gl = ResolveGlEntryPoints(LookupOf(partial));
    EXPECT_FALSE(gl.hasBufferSet());
    EXPECT_EQ(gl.genBuffers, nullptr);
}

TEST(GlEntryPoints, ErrorTextNamesKnownCodes)
{
    // 0x500 is 1280 in decimal. The text carries the decimal code, the GL name and then the second
    // argument after "openglInit".
    EXPECT_EQ(FormatGlError(0x500, 74), "OpenGL error: 1280 GL_INVALID_ENUM openglInit 74");
    EXPECT_EQ(FormatGlError(0x505, 98), "OpenGL error: 1285 GL_OUT_OF_MEMORY openglInit 98");
    // 1286 has no known name, so only the start of the text is checked; rfind at position 0 works
    // as a starts-with test.
    EXPECT_EQ(FormatGlError(1286, 1).rfind("OpenGL error: 1286 Unknown error !!!!!!! ", 0), 0u);
}

TEST(ControlRow, SitsAfterThePictureInTheTexture)
{
    size_t offset = 0;
    // The row takes the last kControlRowBytes bytes of a texture of width * height * 2 bytes. For
    // 704x576 that texture is 811008 bytes, which still lies past the end of the I420 planes.
    ASSERT_TRUE(ControlRowOffset(704, 576, &offset));
    EXPECT_EQ(offset, size_t(704) * 576 * 2 - kControlRowBytes);
    EXPECT_GE(offset, I420Layout(704, 576).frameBytes());
    // Odd sizes round the chroma planes up, and the offset must still clear them.
    ASSERT_TRUE(ControlRowOffset(33, 17, &offset));
    EXPECT_GE(offset, I420Layout(33, 17).frameBytes());
    // A 4x2 picture gives a texture of only 16 bytes, which is expected to be too small for the
    // row. A zero width is refused outright.
    EXPECT_FALSE(ControlRowOffset(4, 2, &offset));
    EXPECT_FALSE(ControlRowOffset(0, 10, &offset));
}

TEST(ControlRow, WritesEachOptionByte)
{
    ControlRowValues values;
    values.scaled = true;
    values.fragment = {0.0f, 0.25f, 0.5f, 1.0f, 0};
    values.preserveRatio = true;  // ignored while scaled
    values.sharpen = true;
    values.sharpenValue = 1.0f;
    values.darkenLines = true;
    values.nearestFiltering = true;
    std::array<uint8_t, kControlRowBytes> row{};
    // Filling with 0xAA first proves that the writer sets every byte of the row, zeroing the ones
    // for options that are off.
    row.fill(0xAA);
    WriteControlRow(values, row.data());
    std::array<uint8_t, kControlRowBytes> expected{};
    expected[kFragmentSet] = 0xFF;
    // Fractions are stored as value * 255 truncated: 0.25 gives 63.75, stored as 63; 0.5 gives
    // 127; 1.0 gives 255; x0 = 0 stays 0.
    expected[kFragmentY0] = 63;
    expected[kFragmentX1] = 127;
    expected[kFragmentY1] = 255;
    expected[kSharpen] = 0xFF;
    // A sharpen value of 1.0 is expected to be stored as 10.
    expected[kSharpenValue] = 10;
    expected[kDarkenLines] = 0xFF;
    expected[kNearestFiltering] = 0xFF;
    EXPECT_EQ(row, expected);

    ControlRowValues bars;
    bars.preserveRatio = true;
    bars.barFractionX = 0.2f;
    // Not scaled, so the preserve-ratio byte is written and the fragment flag is cleared. The bar
    // fraction 0.2 * 255 = 51.
    WriteControlRow(bars, row.data());
    EXPECT_EQ(row[kPreserveRatio], 0xFF);
    EXPECT_EQ(row[kBarFractionX], 51);
    EXPECT_EQ(row[kFragmentSet], 0);
}

}  // namespace
