#pragma once
// On-screen texts: short single-line strings drawn with OpenGL from the glyph atlases, over a
// video tile or over the whole scene.

#include <QColor>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "atlas.h"
#include "vistrelexport.h"

// Kind of a text; 4 is a tile's no-video text, other values are the callers' own.
enum OSDType { OSDTypeNone = 0, OSDTypeNoVideo = 4 };

namespace Kesto::vistrel {

struct TextMetrics {
    float width = 0;  // measured text width, already scaled
    float height = 0;
    float ascender = 0;
    float descender = 0;
};

// Baseline origin of a text in the box for Qt alignment bits; 16 (no alignment) keeps the box's
// origin as the baseline origin. Vertical alignment places the text's box (ascender to
// descender), so a centred text sits in the middle, not its baseline.
QPointF AlignTextOrigin(const QRectF& box, unsigned int alignment, const TextMetrics& metrics);

}  // namespace Kesto::vistrel

class VISTREL_EXPORT CRenderOSD {
public:
    static constexpr int kMaxCodes = 511;
    static constexpr unsigned int kNoAlignment = 16;

    CRenderOSD(const QRectF& rect, const QColor& foreground, fontSize size, font_index font, OSDType type,
               const QColor& background, bool hiddenFlag);
    CRenderOSD(int x, int y, const QColor& foreground, int width, int height, fontSize size, font_index font,
               OSDType type, const QColor& background, bool hiddenFlag);
    explicit CRenderOSD(const CRenderOSD* other);
    CRenderOSD(const CRenderOSD&) = delete;
    CRenderOSD& operator=(const CRenderOSD&) = delete;

    void setText(const QString& text);
    void clearText();
    // Maps a 16-bit unit holding a UTF-8 two-byte sequence of a Cyrillic letter to Windows-1251.
    static unsigned char UNICODEtoASCII(QChar ch);

    void setEnabled(bool enabled);
    bool isEnable() const { return !hidden; }
    void setBlinking(bool on);
    bool isBlinking() const { return m_blinking; }

    void setFontSz(fontSize size) { m_fontSize = size; }
    void setAlignment(unsigned int flags) { alignment = flags; }
    void setTruncatedByWidth(bool on) { truncated = on; }
    void setFgColor(const QColor& color) { m_foreground = color; }
    void setBgColor(const QColor& color) { m_background = color; }
    void setScale(float sx, float sy);
    void setTime(uint64_t time) { m_time = time; }
    uint64_t getTime() const { return m_time; }
    OSDType getType() const { return m_type; }
    font_index getFontType() const { return m_font; }
    const unsigned char* getText() const { return m_codes.data(); }
    const QString& Text() const { return m_text; }
    float x() const { return m_x; }
    float y() const { return m_y; }
    float w() const { return m_w; }
    float h() const { return m_h; }
    void setPos(const QPointF& pos);
    void setRect(const QRectF& rect);
    // Pixel size of the text's font size index; 0 outside 0..7.
    int getFontSize() const { return PixelSizeOf(m_fontSize); }
    void getTextWH(int* width, int* height);
    // Baseline origin the text is drawn at (alignment applied to the measured size).
    QPointF origin();

    // Draws with the current OpenGL context; widthLimit -1 means none.
    void draw(int widthLimit);
    // Whether a draw now would look other than the one marked last: another text, place, colour
    // or visibility, or a blink phase that is over. True until the first mark.
    bool needsRedraw();
    void markDrawn();

    // Set by callers right after construction: hidden texts are not drawn.
    bool hidden = true;
    unsigned int alignment = kNoAlignment;
    bool truncated = false;

protected:
    void addCharToText(QChar ch, int position);

private:
    // What a draw shows.
    struct Look {
        QString text;
        bool hidden = true;
        unsigned int alignment = 0;
        bool truncated = false;
        QColor foreground;
        QColor background;
        QRectF box;
        float scaleX = 1.0f, scaleY = 1.0f;
        fontSize size = FontSize10;
        font_index font = FontIndex0;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    bool blinkPhaseOver(int64_t nowMs) const;
    void resetText();
    void recalcWH();
    bool blinkAllowsDraw();
    CAtlas* atlas() const;

    float m_w = 0, m_h = 0, m_x = 0, m_y = 0;
    font_index m_font = FontIndex0;
    fontSize m_fontSize = FontSize10;
    QColor m_foreground;
    QColor m_background;
    OSDType m_type = OSDTypeNone;
    uint64_t m_time = 0;
    std::array<unsigned char, kMaxCodes + 1> m_codes{};
    int m_codeCount = 0;
    QString m_text;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    int m_textW = 0, m_textH = 0;
    bool m_blinking = false;
    int64_t m_blinkStartMs = 0;
    std::optional<Look> m_drawnLook;
    QMutex m_lock;
};
