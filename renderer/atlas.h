#pragma once
// Glyph atlases of the on-screen texts: one alpha texture per pixel size holding the glyphs of
// every atlas code (see atlascodes.h), rasterised with FreeType from the font "Arial.ttf".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vistrelexport.h"

struct FT_FaceRec_;

// Index of a pixel size: 10 + 2 * index pixels.
enum fontSize { FontSize10 = 0, FontSize12, FontSize14, FontSize16, FontSize18, FontSize20, FontSize22, FontSize24 };
// Accepted font indexes 0..4; every index draws with the same face.
enum font_index { FontIndex0 = 0, FontIndex1, FontIndex2, FontIndex3, FontIndex4 };

inline constexpr int kFontSizeCount = 8;
inline constexpr int kFontIndexCount = 5;
VISTREL_EXPORT int PixelSizeOf(int fontSizeIndex);

// Metrics and texture place of one glyph, in pixels and in fractions of the texture size.
struct GlyphRecord {
    float advanceX = 0, advanceY = 0;
    float width = 0, height = 0;
    float left = 0, top = 0;
    float s0 = 0, t0 = 0, ds = 0, dt = 0;
};

class VISTREL_EXPORT CAtlas {
public:
    static constexpr int kGlyphCount = 255;
    // Rows of the atlas texture are at most this wide.
    static constexpr int kMaxRowWidth = 511;

    explicit CAtlas(int pixelSize);
    ~CAtlas();
    CAtlas(const CAtlas&) = delete;
    CAtlas& operator=(const CAtlas&) = delete;

    // Rasterises every code into the atlas bitmap; no OpenGL needed.
    bool build(FT_FaceRec_* face);
    // Creates the alpha texture in the current context from the bitmap.
    bool upload();
    void releaseTexture();

    int pixelSize() const { return m_pixelSize; }
    bool isBuilt() const { return m_built; }
    unsigned int texture() const { return m_texture; }
    const GlyphRecord& glyph(unsigned char code) const;
    int ascender() const { return m_ascender; }
    int descender() const { return m_descender; }
    int bitmapWidth() const { return m_bitmapWidth; }
    int bitmapHeight() const { return m_bitmapHeight; }

private:
    unsigned int m_texture = 0;
    int m_pixelSize = 0;
    bool m_built = false;
    std::array<GlyphRecord, kGlyphCount> m_glyphs{};
    int m_ascender = 0;
    int m_descender = 0;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::vector<unsigned char> m_bitmap;
};

class VISTREL_EXPORT CAtlasFonts {
public:
    static CAtlasFonts* getInstanse();
    // Null for a font index above 4 and for a size index without an atlas.
    CAtlas* getAtlas(font_index font, fontSize size) const;
    // Rebuilds every atlas; the textures are made when an OpenGL context is current.
    void reCreate();
    // With the context that held the textures current: deletes them (the bitmaps stay).
    void releaseTextures();
    // Where "Arial.ttf" is taken from: the current folder, the program's folder, else the font
    // the system's font configuration maps "Arial" to. Empty when none exists.
    static std::string findFontFile();

    ~CAtlasFonts();
    CAtlasFonts(const CAtlasFonts&) = delete;
    CAtlasFonts& operator=(const CAtlasFonts&) = delete;

    static CAtlasFonts* _instance_;

private:
    CAtlasFonts() = default;
    void clearFonts();
    void initFonts();

    std::vector<std::unique_ptr<CAtlas>> m_atlases;
};
