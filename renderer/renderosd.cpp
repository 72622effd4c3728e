/*
 * Holds one on-screen text for the OpenGL view and draws it with glyphs from a shared font atlas.
 * setText turns the string into atlas codes, capped at kMaxCodes, and measures them; origin()
 * aligns the measured block inside the stored box. draw() emits textured glyph triangles with an
 * optional background box through fixed-function calls. needsRedraw compares the markDrawn
 * snapshot with the current look, and blinking flips hidden as draw is called; m_lock guards
 * setText, clearText, needsRedraw, markDrawn and the drawing body.
 */
#include "renderosd.h"

#include <QMutexLocker>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "atlascodes.h"
#include "glfunctions.h"

namespace {

// A blinking text is shown for this long, then hidden for the other time.
constexpr int64_t kBlinkShownMs = 200;
constexpr int64_t kBlinkHiddenMs = 300;
// Measured widths carry two pixels of room for the background box.
constexpr int kTextPadding = 2;

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace Kesto::vistrel {

// Returns the baseline start. For box (10, 5, 100, 20), text 40 x 12, ascender 9 and AlignHCenter
// | AlignVCenter, x is 10 + 30 = 40 and y is 5 + 4 + 9 = 18.
QPointF AlignTextOrigin(const QRectF& box, unsigned int alignment, const TextMetrics& metrics)
{
    QPointF origin = box.topLeft();
    if (alignment == CRenderOSD::kNoAlignment || box.width() == 0 || box.height() == 0)
        return origin;
    if (alignment & Qt::AlignHCenter)
        origin.rx() += (box.width() - metrics.width) / 2;
    else if (alignment & Qt::AlignRight)
        origin.rx() += box.width() - metrics.width;
    double textTop = 0;
    // With no vertical flag, any horizontal shift is kept, but y stays at the box top rather than
    // moving to a baseline.
    if (alignment & Qt::AlignVCenter)
        textTop = box.y() + (box.height() - metrics.height) / 2;
    else if (alignment & Qt::AlignTop)
        textTop = box.y();
    else if (alignment & Qt::AlignBottom)
        textTop = box.y() + box.height() - metrics.height;
    else
        return origin;
    origin.setY(textTop + metrics.ascender);
    return origin;
}

}  // namespace Kesto::vistrel

CRenderOSD::CRenderOSD(const QRectF& rect, const QColor& foreground, fontSize size, font_index font, OSDType type,
                       const QColor& background, bool hiddenFlag)
    : m_w(float(rect.width())),
      m_h(float(rect.height())),
      m_x(float(rect.x())),
      m_y(float(rect.y())),
      m_font(font),
      m_fontSize(size),
      m_foreground(foreground),
      m_background(background),
      m_type(type)
{
    // Every new text starts hidden until it gets characters or its caller shows it.
    Q_UNUSED(hiddenFlag);
}

CRenderOSD::CRenderOSD(int x, int y, const QColor& foreground, int width, int height, fontSize size,
                       font_index font, OSDType type, const QColor& background, bool hiddenFlag)
    : CRenderOSD(QRectF(x, y, width, height), foreground, size, font, type, background, hiddenFlag)
{
}

// Copies style, measurements, blink state and codes. The box, m_text and the drawn snapshot are
// not copied and keep their initial values, so the copy reports that it needs a redraw; a null
// source leaves every member at its initial value.
CRenderOSD::CRenderOSD(const CRenderOSD* other)
{
    if (!other)
        return;
    hidden = other->hidden;
    alignment = other->alignment;
    truncated = other->truncated;
    m_font = other->m_font;
    m_fontSize = other->m_fontSize;
    m_foreground = other->m_foreground;
    m_background = other->m_background;
    m_type = other->m_type;
    m_time = other->m_time;
    m_scaleX = other->m_scaleX;
    m_scaleY = other->m_scaleY;
    m_textW = other->m_textW;
    m_textH = other->m_textH;
    m_blinking = other->m_blinking;
    m_blinkStartMs = other->m_blinkStartMs;
    m_codes = other->m_codes;
    m_codeCount = other->m_codeCount;
}

void CRenderOSD::resetText()
{
    m_codes.fill(0);
    m_codeCount = 0;
    m_text.clear();
    m_scaleX = m_scaleY = 1.0f;
    m_textW = m_textH = 0;
    m_blinking = false;
    hidden = true;
}

void CRenderOSD::setText(const QString& text)
{
    QMutexLocker locker(&m_lock);
    resetText();
    m_text = text;
    // Characters past kMaxCodes are dropped, while m_text still keeps the whole string.
    for (char32_t ch : text.toUcs4()) {
        if (m_codeCount == kMaxCodes)
            break;
        m_codes[size_t(m_codeCount++)] = Kesto::vistrel::UnicodeToAtlasCode(ch);
    }
    hidden = m_codeCount == 0;
    recalcWH();
}

void CRenderOSD::clearText()
{
    QMutexLocker locker(&m_lock);
    resetText();
}

void CRenderOSD::addCharToText(QChar ch, int position)
{
    if (position < 0 || position >= kMaxCodes)
        return;
    m_codes[size_t(position)] = Kesto::vistrel::UnicodeToAtlasCode(ch.unicode());
    // The count is the index of the first zero code, so a gap hides later codes. With codes at
    // positions 0 and 1, writing position 3 leaves the count at 2.
    m_codeCount = int(std::find(m_codes.begin(), m_codes.end(), 0) - m_codes.begin());
}

unsigned char CRenderOSD::UNICODEtoASCII(QChar ch)
{
    // Splits the 16-bit unit into high and low bytes. Only the listed high-byte and low-range
    // pairs are shifted, e.g. 0xD0A0 gives 0xA0 + 0x30 = 0xD0, and any other unit returns its low
    // byte.
    const unsigned lead = ch.unicode() >> 8;
    const unsigned trail = ch.unicode() & 0xFF;
    if (lead == 0xD0 && trail == 0x81)
        return 0xA8;  // Ё
    if (lead == 0xD1 && trail == 0x91)
        return 0xB8;  // ё
    if (lead == 0xD0 && trail >= 0x90 && trail <= 0xBF)
        return (unsigned char)(trail + 0x30);
    if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F)
        return (unsigned char)(trail + 0x70);
    return (unsigned char)trail;
}

void CRenderOSD::setEnabled(bool enabled)
{
    hidden = !enabled;
    // Disabling also stops blinking, so a later draw cannot toggle the text back on.
    if (!enabled)
        m_blinking = false;
}

void CRenderOSD::setBlinking(bool on)
{
    m_blinking = on;
    if (on) {
        m_blinkStartMs = NowMs();
        hidden = false;
    }
}

void CRenderOSD::setScale(float sx, float sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
}

void CRenderOSD::setPos(const QPointF& pos)
{
    m_x = float(pos.x());
    m_y = float(pos.y());
}

void CRenderOSD::setRect(const QRectF& rect)
{
    m_x = float(rect.x());
    m_y = float(rect.y());
    m_w = float(rect.width());
    m_h = float(rect.height());
    recalcWH();
}

CAtlas* CRenderOSD::atlas() const
{
    CAtlas* found = CAtlasFonts::getInstanse()->getAtlas(m_font, m_fontSize);
    return found && found->isBuilt() ? found : nullptr;
}

void CRenderOSD::recalcWH()
{
    m_textW = m_textH = 0;
    const CAtlas* fontAtlas = atlas();
    if (!fontAtlas || m_codeCount == 0)
        return;
    int width = 0;
    // Each glyph advance is scaled and truncated before summing: three advances of 10 at scale 1.5
    // give 45, so m_textW becomes 47 with the padding.
    for (int i = 0; i < m_codeCount; ++i)
        width += int(m_scaleX * fontAtlas->glyph(m_codes[size_t(i)]).advanceX);
    m_textW = width + kTextPadding;
    m_textH = int(m_scaleY * float(fontAtlas->ascender() - fontAtlas->descender()));
}

void CRenderOSD::getTextWH(int* width, int* height)
{
    recalcWH();
    if (width)
        *width = m_textW;
    if (height)
        *height = m_textH;
}

QPointF CRenderOSD::origin()
{
    recalcWH();
    const CAtlas* fontAtlas = atlas();
    Kesto::vistrel::TextMetrics metrics;
    metrics.width = float(m_textW);
    metrics.height = float(m_textH);
    metrics.ascender = fontAtlas ? float(fontAtlas->ascender()) * m_scaleY : 0.0f;
    metrics.descender = fontAtlas ? float(fontAtlas->descender()) * m_scaleY : 0.0f;
    return Kesto::vistrel::AlignTextOrigin(QRectF(m_x, m_y, m_w, m_h), alignment, metrics);
}

bool CRenderOSD::blinkPhaseOver(int64_t nowMs) const
{
    // The current phase length depends on hidden: 300 ms while hidden, 200 ms while shown.
    return nowMs - m_blinkStartMs > (hidden ? kBlinkHiddenMs : kBlinkShownMs);
}

// Phases only flip when this is called. Starting shown at 0 ms, a call at 250 ms hides the text
// and restarts the timer at 250, and a call at 560 ms shows it again.
bool CRenderOSD::blinkAllowsDraw()
{
    if (!m_blinking)
        return !hidden;
    const int64_t now = NowMs();
    if (blinkPhaseOver(now)) {
        hidden = !hidden;
        m_blinkStartMs = now;
    }
    return !hidden;
}

CRenderOSD::Look CRenderOSD::look() const
{
    return {m_text,   hidden,   alignment,  truncated, m_foreground, m_background, QRectF(m_x, m_y, m_w, m_h),
            m_scaleX, m_scaleY, m_fontSize, m_font};
}

bool CRenderOSD::needsRedraw()
{
    QMutexLocker locker(&m_lock);
    // True when nothing has been drawn yet, when any part of the look differs from the last
    // markDrawn snapshot, or when a blink phase has run out.
    return !m_drawnLook || *m_drawnLook != look() || (m_blinking && blinkPhaseOver(NowMs()));
}

void CRenderOSD::markDrawn()
{
    QMutexLocker locker(&m_lock);
    m_drawnLook = look();
}

namespace {

struct GlyphQuads {
    std::vector<float> vertices;
    std::vector<float> texCoords;
    float rightEdge = 0;  // right edge of the last drawn glyph
};

void AppendGlyph(GlyphQuads& quads, const GlyphRecord& g, float gx, float gt, float gw, float gh)
{
    // Corners are truncated to whole units, and the bottom is the top minus the height. The two
    // triangles share the top-right and bottom-left corners.
    const float l = std::trunc(gx), r = std::trunc(gx + gw), t = std::trunc(gt), b = std::trunc(gt - gh);
    quads.vertices.insert(quads.vertices.end(), {l, t, r, t, l, b, r, t, l, b, r, b});
    const float s1 = g.s0 + g.ds, t1 = g.t0 + g.dt;
    quads.texCoords.insert(quads.texCoords.end(), {g.s0, g.t0, s1, g.t0, g.s0, t1, s1, g.t0, g.s0, t1, s1, t1});
}

}  // namespace

void CRenderOSD::draw(int widthLimit)
{
    // Called before m_lock is taken, so the blink toggle itself runs unlocked.
    if (!blinkAllowsDraw())
        return;
    QMutexLocker locker(&m_lock);
    CAtlas* fontAtlas = atlas();
    QOpenGLFunctions_2_1* gl = Kesto::vistrel::LegacyGl();
    if (m_codeCount == 0 || !fontAtlas || !fontAtlas->texture() || !gl)
        return;
    const QPointF at = origin();
    GlyphQuads quads;
    float penX = 0, penY = 0;
    for (int i = 0; i < m_codeCount; ++i) {
        const GlyphRecord& g = fontAtlas->glyph(m_codes[size_t(i)]);
        const float gx = g.left * m_scaleX + penX;
        const float gw = g.width * m_scaleX;
        const float gt = penY + g.top * m_scaleY;
        const float gh = g.height * m_scaleY;
        penX += g.advanceX * m_scaleX;
        penY += g.advanceY * m_scaleY;
        // With truncation on and a limit other than -1, drawing stops at the first glyph whose
        // right edge plus padding reaches the limit in view coordinates. At x 100, limit 150 and
        // an edge of 49, the sum 100 + 49 + 2 = 151 ends the text.
        if (truncated && widthLimit != -1 && float(widthLimit) <= float(at.x()) + gx + gw + kTextPadding)
            break;
        AppendGlyph(quads, g, gx, gt, gw, gh);
        quads.rightEdge = gx + gw;
    }

    // A bound array buffer would make the pointers below be read as offsets into it, so it is
    // unbound whenever the buffer set has bindBuffer.
    if (const auto& buffers = Kesto::vistrel::GlFunctions(); buffers.bindBuffer)
        buffers.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glPushMatrix();
    gl->glTranslatef(std::trunc(float(at.x())), std::trunc(float(at.y())), 0);
    gl->glScalef(m_scaleX, -m_scaleY, 1);
    gl->glDisable(GL_TEXTURE_2D);
    if (m_background.isValid()) {
        // The box starts at the origin and ends one padding past the last drawn glyph; with no
        // glyph drawn it is only the padding wide.
        const float right = quads.rightEdge + kTextPadding;
        const float top = std::trunc(m_scaleY * float(fontAtlas->ascender()));
        const float bottom = std::trunc(m_scaleY * float(fontAtlas->descender()));
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glColor4f(m_background.redF(), m_background.greenF(), m_background.blueF(), m_background.alphaF());
        gl->glBegin(GL_QUADS);
        gl->glVertex2f(0, top);
        gl->glVertex2f(right, top);
        gl->glVertex2f(right, bottom);
        gl->glVertex2f(0, bottom);
        gl->glEnd();
    }
    if (!quads.vertices.empty()) {
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glEnable(GL_TEXTURE_2D);
        gl->glBindTexture(GL_TEXTURE_2D, fontAtlas->texture());
        // GL_MODULATE multiplies the atlas texels by the foreground colour set next.
        gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl->glColor4f(m_foreground.redF(), m_foreground.greenF(), m_foreground.blueF(), m_foreground.alphaF());
        gl->glEnableClientState(GL_VERTEX_ARRAY);
        gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl->glDisableClientState(GL_COLOR_ARRAY);
        gl->glDisableClientState(GL_NORMAL_ARRAY);
        gl->glVertexPointer(2, GL_FLOAT, 0, quads.vertices.data());
        gl->glTexCoordPointer(2, GL_FLOAT, 0, quads.texCoords.data());
        // The vertex count is half the float count: one glyph gives 12 floats, which are 6
        // vertices.
        gl->glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.vertices.size() / 2));
        gl->glDisableClientState(GL_VERTEX_ARRAY);
        gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glDisable(GL_TEXTURE_2D);
    }
    gl->glPopMatrix();
}
