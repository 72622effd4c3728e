/*
 * Builds and serves the glyph atlases of the on-screen texts. CAtlasFonts::initFonts finds a font
 * file and opens one FreeType face. It then builds one CAtlas per size index; each rasterises
 * every atlas code into a packed grey bitmap and records each glyph's metrics and texture
 * coordinates. The bitmap becomes a GL_ALPHA texture only while an OpenGL context is current,
 * either at once or later through upload. The face and library are freed as soon as the atlases
 * are built, because each atlas keeps its own copy of the pixels, and the bitmaps survive
 * releaseTextures so upload can make the textures again.
 */
#include "atlas.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "atlascodes.h"
#include "glfunctions.h"
#include "log.h"

namespace {

// Looked for under this name in the current folder, then beside the program; kFontFamily is used
// only for the fontconfig fallback.
constexpr const char* kFontFileName = "Arial.ttf";
constexpr const char* kFontFamily = "Arial";
constexpr int kSmallestPixelSize = 10;
constexpr int kPixelSizeStep = 2;
constexpr int kAtlasCreateTextureSite = 300;

void ReportFontError(const std::string& message)
{
    std::fprintf(stderr, "CAtlas: %s\n", message.c_str());
    Log(Kesto::log::kError, "CAtlas: %s", message.c_str());
}

// One glyph rendered ahead of packing; its record's texture coordinates are filled in only after
// the glyph is placed.
struct RenderedGlyph {
    unsigned char code = 0;
    GlyphRecord record;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> pixels;  // width x rows, packed
};

bool RenderGlyph(FT_Face face, unsigned char code, RenderedGlyph* out)
{
    // Codes without a character, such as 0, and characters the face cannot load are skipped,
    // leaving their record all zero.
    const char32_t ch = Kesto::vistrel::AtlasCodeToUnicode(code);
    if (ch == 0 || FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out->code = code;
    out->width = int(bitmap.width);
    out->rows = int(bitmap.rows);
    // Advances are 26.6 fixed point, so shifting by 6 gives whole pixels, rounded down; the bitmap
    // fields are already in pixels.
    out->record.advanceX = float(slot->advance.x >> 6);
    out->record.advanceY = float(slot->advance.y >> 6);
    out->record.width = float(bitmap.width);
    out->record.height = float(bitmap.rows);
    out->record.left = float(slot->bitmap_left);
    out->record.top = float(slot->bitmap_top);
    out->pixels.resize(size_t(out->width) * size_t(out->rows));
    // Copied row by row because the FreeType pitch can be larger than the width; the copy is
    // tightly packed.
    for (int row = 0; row < out->rows; ++row) {
        const unsigned char* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        std::memcpy(out->pixels.data() + size_t(row) * size_t(out->width), src, size_t(out->width));
    }
    return true;
}

struct GlyphPlace {
    int x = 0;
    int y = 0;
};

}  // namespace

int PixelSizeOf(int fontSizeIndex)
{
    if (fontSizeIndex < 0 || fontSizeIndex >= kFontSizeCount)
        return 0;
    // Index 0 gives 10 pixels and index 7, the last one, gives 24; any index outside 0..7 gives 0.
    return kSmallestPixelSize + kPixelSizeStep * fontSizeIndex;
}

CAtlas::CAtlas(int pixelSize) : m_pixelSize(pixelSize) {}

CAtlas::~CAtlas()
{
    releaseTexture();
}

const GlyphRecord& CAtlas::glyph(unsigned char code) const
{
    // Codes 0..254 index the table; code 255 falls outside it and gets an all-zero record, as do
    // the codes build did not render.
    static const GlyphRecord kNone;
    return code < kGlyphCount ? m_glyphs[code] : kNone;
}

bool CAtlas::build(FT_FaceRec_* face)
{
    // Reset first, so a failed rebuild leaves the atlas unbuilt with zero records rather than a
    // mix of old and new.
    m_built = false;
    m_glyphs = {};
    // A width of 0 tells FreeType to use the height for it as well, so m_pixelSize is the nominal
    // size.
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(m_pixelSize)) != 0)
        return false;
    std::vector<RenderedGlyph> glyphs;
    for (int code = 0; code < kGlyphCount; ++code) {
        RenderedGlyph glyph;
        if (RenderGlyph(face, (unsigned char)code, &glyph))
            glyphs.push_back(std::move(glyph));
    }
    // Rows of at most kMaxRowWidth pixels, one pixel between glyphs.
    std::vector<GlyphPlace> places(glyphs.size());
    int rowWidth = 0, rowHeight = 0, top = 0, maxWidth = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // A glyph starts a new row when it and its one-pixel gap would pass kMaxRowWidth. With
        // 20-pixel glyphs each takes 21, so 24 glyphs fit (504), and the 25th, which would need
        // 525, moves down by the tallest glyph of the row.
        if (rowWidth + glyphs[i].width + 1 > kMaxRowWidth) {
            maxWidth = std::max(maxWidth, rowWidth);
            top += rowHeight;
            rowWidth = rowHeight = 0;
        }
        places[i] = {rowWidth, top};
        rowWidth += glyphs[i].width + 1;
        rowHeight = std::max(rowHeight, glyphs[i].rows);
    }
    // The width includes the trailing gap of the widest row. The height is the sum of the row
    // heights, so an atlas with no rendered glyph has size 0 and fails here.
    m_bitmapWidth = std::max(maxWidth, rowWidth);
    m_bitmapHeight = top + rowHeight;
    if (m_bitmapWidth <= 0 || m_bitmapHeight <= 0)
        return false;
    // The zero fill keeps the gaps and unused corners transparent.
    m_bitmap.assign(size_t(m_bitmapWidth) * size_t(m_bitmapHeight), 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& g = glyphs[i];
        for (int row = 0; row < g.rows; ++row) {
            std::memcpy(m_bitmap.data() + size_t(places[i].y + row) * size_t(m_bitmapWidth) + size_t(places[i].x),
                        g.pixels.data() + size_t(row) * size_t(g.width), size_t(g.width));
        }
        GlyphRecord record = g.record;
        // Texture coordinates are fractions of the whole bitmap: a glyph at x 105 in a 511-wide
        // atlas has s0 = 105 / 511, about 0.205.
        record.s0 = float(places[i].x) / float(m_bitmapWidth);
        record.t0 = float(places[i].y) / float(m_bitmapHeight);
        record.ds = float(g.width) / float(m_bitmapWidth);
        record.dt = float(g.rows) / float(m_bitmapHeight);
        m_glyphs[g.code] = record;
    }
    // Taken at the size set above, again 26.6 fixed point.
    m_ascender = int(face->size->metrics.ascender >> 6);
    m_descender = int(face->size->metrics.descender >> 6);
    m_built = true;
    return true;
}

bool CAtlas::upload()
{
    QOpenGLFunctions_2_1* gl = Kesto::vistrel::LegacyGl();
    // Needs a successful build first; a second call replaces the earlier texture instead of
    // leaking it.
    if (!gl || !m_built)
        return false;
    releaseTexture();
    gl->glGenTextures(1, &m_texture);
    if (!Kesto::vistrel::CheckGlError(kAtlasCreateTextureSite) || !m_texture)
        return false;
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    // Bitmap rows have no padding, while OpenGL expects rows aligned to 4 bytes by default;
    // without this, widths not divisible by 4 would skew the glyphs.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_bitmapWidth, m_bitmapHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     m_bitmap.data());
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Nearest filtering with edge clamping keeps glyphs that lie one pixel apart from bleeding
    // into each other.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void CAtlas::releaseTexture()
{
    // Name 0 means there is no texture, so repeated calls do nothing.
    if (!m_texture)
        return;
    // Without a current context the texture went with its context already.
    if (QOpenGLFunctions_2_1* gl = Kesto::vistrel::LegacyGl())
        gl->glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

CAtlasFonts* CAtlasFonts::_instance_ = nullptr;

CAtlasFonts* CAtlasFonts::getInstanse()
{
    // Lives for the process: atlases are shared by every scene of the program.
    static std::unique_ptr<CAtlasFonts> instance(new CAtlasFonts);
    // Set on every call, since the first call is the one that creates the object. A new instance
    // holds no atlas until reCreate runs initFonts, so getAtlas returns null until then.
    _instance_ = instance.get();
    return _instance_;
}

CAtlasFonts::~CAtlasFonts()
{
    clearFonts();
    _instance_ = nullptr;
}

CAtlas* CAtlasFonts::getAtlas(font_index font, fontSize size) const
{
    // The font index is only checked for range; every index shares the atlases of one face, chosen
    // by size alone.
    if (unsigned(font) >= unsigned(kFontIndexCount) || unsigned(size) >= m_atlases.size())
        return nullptr;
    return m_atlases[size].get();
}

void CAtlasFonts::reCreate()
{
    clearFonts();
    initFonts();
}

void CAtlasFonts::releaseTextures()
{
    for (const auto& atlas : m_atlases)
        atlas->releaseTexture();
}

void CAtlasFonts::clearFonts()
{
    // Each atlas destructor releases its texture, which needs the context that made the texture to
    // be current.
    while (!m_atlases.empty())
        m_atlases.pop_back();
}

std::string CAtlasFonts::findFontFile()
{
    if (QFileInfo::exists(kFontFileName))
        return QFileInfo(kFontFileName).absoluteFilePath().toStdString();
    if (QCoreApplication::instance()) {
        const QString besideProgram = QCoreApplication::applicationDirPath() + "/" + kFontFileName;
        if (QFileInfo::exists(besideProgram))
            return besideProgram.toStdString();
    }
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    // fontconfig resolves the family name through the configured and default substitutions to the
    // best matching font, which need not be Arial itself.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    if (config && pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The file string points into match, so it is copied into path before match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
    }
    if (pattern)
        FcPatternDestroy(pattern);
    if (config)
        FcConfigDestroy(config);
    return path;
}

void CAtlasFonts::initFonts()
{
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
        ReportFontError("FreeType FT_Init_FreeType error=" + std::to_string(error));
        return;
    }
    const std::string path = findFontFile();
    FT_Face face = nullptr;
    if (path.empty()) {
        ReportFontError(std::string("Font <") + kFontFileName + "> wasn't found");
    } else if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        ReportFontError(std::string("Font face <") + kFontFileName + "> wasn't created");
    } else {
        // Without a current context only the bitmaps are made; the textures come later through
        // upload.
        const bool withTextures = QOpenGLContext::currentContext() != nullptr;
        for (int index = 0; index < kFontSizeCount; ++index) {
            auto atlas = std::make_unique<CAtlas>(PixelSizeOf(index));
            // An atlas that fails to build is still stored, unbuilt, so each size index keeps its
            // place in m_atlases.
            atlas->build(face);
            if (withTextures)
                atlas->upload();
            m_atlases.push_back(std::move(atlas));
        }
        // Freed once every size is built, since each atlas holds its own copy of the pixels.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}
