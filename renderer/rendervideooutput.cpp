/*
 * Implements a video tile: a movable, selectable rectangle item that shows the picture held by the
 * frame store it owns, along with the store's rectangle overlays, a border that may blink and the
 * tile's own texts. paint takes the OpenGL path when the scene paints with OpenGL on an OpenGL 2
 * engine, and the QPainter path otherwise. Both paths hold the store's two mutexes while reading
 * it and mark the frame and overlays drawn, which needsRepaint checks. On OpenGL, each new picture
 * goes through a pixel buffer into a double-height luminance texture together with a control row
 * built from the store's settings, with a grey or CPU-converted picture as fallbacks.
 */
#include "rendervideooutput.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "controlrow.h"
#include "glfunctions.h"
#include "log.h"
#include "renderscene.h"
#include "videorenderdata.h"
#include "yuvimage.h"

using namespace Kesto::vistrel;

namespace {

// A blinking border changes phase once more than 500 ms have passed since the last change; the
// change itself happens at the next OpenGL draw.
constexpr int64_t kBlinkToggleMs = 500;
// Passed to CheckGlError after glUseProgram; its result decides between the shader and the grey
// picture.
constexpr int kSiteUseProgram = 420;
// Must match the id that the scene's slotContextMenu acts on.
constexpr unsigned int kSetVirtualCameraAction = 100;
constexpr unsigned int kClearVirtualCameraAction = 101;
// RGB values: dark blue for a tile without a picture, a dark red cross when no store is set, a
// yellowish selection outline, and the plain and red active borders.
constexpr float kNoPicture[3] = {0.0f, 0.0f, 0.15f};
constexpr float kNoStoreCross[3] = {0.5f, 0.0f, 0.0f};
constexpr float kSelectionLine[3] = {0.5f, 0.5f, 0.0f};
constexpr float kPlainBorder[3] = {0.2f, 0.3f, 0.3f};
constexpr float kActiveBorder[3] = {1.0f, 0.0f, 0.0f};
// Software drawing fills a tile without picture with black that is almost transparent.
constexpr int kEmptyTileAlpha = 1;
constexpr int kNoVideoPointSize = 20;

// Uses the steady clock, so changes to the wall clock do not disturb blinking; overlays use
// std::time instead.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetColor(QOpenGLFunctions_2_1* gl, const float (&rgb)[3])
{
    // Alpha is always 1.
    gl->glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
}

void DrawQuad(QOpenGLFunctions_2_1* gl, GLenum mode, const QRectF& r)
{
    gl->glBegin(mode);
    gl->glVertex2d(r.left(), r.top());
    gl->glVertex2d(r.right(), r.top());
    gl->glVertex2d(r.right(), r.bottom());
    gl->glVertex2d(r.left(), r.bottom());
    gl->glEnd();
}

// A quad with the picture's texture coordinates; the texture's v runs to vBottom.
void DrawTexturedQuad(QOpenGLFunctions_2_1* gl, const QRectF& r, float vBottom)
{
    gl->glBegin(GL_QUADS);
    gl->glTexCoord2f(0, 0);
    gl->glVertex2d(r.left(), r.top());
    gl->glTexCoord2f(1, 0);
    gl->glVertex2d(r.right(), r.top());
    gl->glTexCoord2f(1, vBottom);
    gl->glVertex2d(r.right(), r.bottom());
    gl->glTexCoord2f(0, vBottom);
    gl->glVertex2d(r.left(), r.bottom());
    gl->glEnd();
}

// The picture's place inside the tile rectangle (inclusive right and bottom) after the bars.
QRectF PictureQuad(const QRect& r, int barX, int barY)
{
    // Corners are inclusive: for a 640x480 tile at the origin with barX 80, the quad runs from x
    // 80 to 559 and from y 0 to 479.
    return QRectF(QPointF(r.left() + barX, r.top() + barY), QPointF(r.right() - barX, r.bottom() - barY));
}

// Area that picture pixels map into: overlay corners are scaled from picture pixels into it.
QRectF OverlayArea(const QRect& r, int barX, int barY)
{
    // The size counts the inclusive right and bottom pixels: the same tile gives a width of 639 -
    // 0 - 160 + 1 = 480 and a height of 480.
    return QRectF(r.left() + barX, r.top() + barY, r.right() - r.left() - 2 * barX + 1,
                  r.bottom() - r.top() - 2 * barY + 1);
}

QRectF MapOverlay(const QRect& rect, int frameWidth, int frameHeight, const QRectF& area)
{
    // A linear map from picture pixels into the area. Example: with a frame 1920 wide and an area
    // 480 wide at x 80, picture x 960 maps to 960/1920*480 + 80 = 320. Callers check the frame
    // size first, so the divisions never see a zero.
    const auto mapX = [&](double x) { return x / frameWidth * area.width() + area.left(); };
    const auto mapY = [&](double y) { return y / frameHeight * area.height() + area.top(); };
    return QRectF(QPointF(mapX(rect.left()), mapY(rect.top())), QPointF(mapX(rect.right()), mapY(rect.bottom())));
}

// Calls draw for every overlay that should show now; drops null and expired entries from the store.
template <typename Draw>
void ForEachLiveOverlay(CVideoRenderData& store, Draw draw)
{
    // Expiry is judged in wall-clock seconds, the same time base as overlaysNeedDrawing and
    // markOverlaysDrawn.
    const int64_t now = int64_t(std::time(nullptr));
    auto& overlays = store.overlays();
    for (auto it = overlays.begin(); it != overlays.end();) {
        const _VideoRendererRect* overlay = it->get();
        // Entries the store reports as gone are erased while iterating; erase returns the next
        // iterator, so nothing is skipped.
        if (CVideoRenderData::isOverlayGone(overlay, now)) {
            it = overlays.erase(it);
            continue;
        }
        const QRect& r = overlay->rect;
        // An overlay without a valid line colour, or with an inverted rectangle, stays in the
        // store but is not drawn.
        if (overlay->lineColor.isValid() && r.left() <= r.right() && r.top() <= r.bottom())
            draw(*overlay);
        ++it;
    }
}

}  // namespace

CRenderVideoOutput::CRenderVideoOutput(unsigned int shaderProgram, QGraphicsItem* parent)
    : QGraphicsRectItem(parent), m_shaderProgram(shaderProgram)
{
    // ItemSendsGeometryChanges makes Qt deliver ItemPositionChange to itemChange, where the tile
    // is kept inside the scene.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    // Lets the scene pick out tiles among its items by this data value instead of a cast.
    setData(kItemKindKey, kTileKind);
    setVisible(true);
}

CRenderVideoOutput::~CRenderVideoOutput()
{
    // Texts are freed before the store.
    m_osds.clear();
    // The store's destructor refuses new pictures and waits for a delivery still running.
    m_store.reset();
}

void CRenderVideoOutput::setRenderData(CVideoRenderData* store)
{
    // Ignored until the tile is in a scene, because the store is given that scene.
    if (!scene())
        return;
    // Clearing the store also drops the tile's texts.
    if (!store)
        m_osds.clear();
    // The previous store is let go, not deleted: whoever swaps stores keeps the old one.
    static_cast<void>(m_store.release());
    m_store.reset(store);
    if (store)
        store->setScene(dynamic_cast<CRenderScene*>(scene()));
    m_changed = true;
}

void CRenderVideoOutput::setPlayerPortId(int id)
{
    if (m_store)
        m_store->setPlayerPortId(id);
}

int CRenderVideoOutput::getPlayerPortId() const
{
    // Returns -1 without a store.
    return m_store ? m_store->getPlayerPortId() : -1;
}

void CRenderVideoOutput::setShaderProg(unsigned int program)
{
    m_shaderProgram = program;
    // Creates the pixel buffer and the texture, so the viewport's context must be current, as it
    // is in handProgramToTiles.
    initLocals();
}

void CRenderVideoOutput::releaseGlResources()
{
    // Each object is deleted only if the matching functions exist, but all handles and sizes are
    // reset anyway; m_textureSized false makes checkRecreated allocate again in the next context.
    if (QOpenGLFunctions_2_1* gl = LegacyGl(); gl && m_texture)
        gl->glDeleteTextures(1, &m_texture);
    if (const GlEntryPoints& f = GlFunctions(); f.deleteBuffers && m_pixelBuffer)
        f.deleteBuffers(1, &m_pixelBuffer);
    m_texture = 0;
    m_pixelBuffer = 0;
    m_pixelBufferBytes = 0;
    m_textureSized = false;
    m_shaderProgram = 0;
}

bool CRenderVideoOutput::initLocals()
{
    const GlEntryPoints& f = GlFunctions();
    QOpenGLFunctions_2_1* gl = LegacyGl();
    // Without the legacy functions or the full buffer set, nothing is created and the tile uses
    // the fallback paths.
    if (!gl || !f.hasBufferSet())
        return false;
    if (!m_pixelBuffer)
        f.genBuffers(1, &m_pixelBuffer);
    if (!m_texture) {
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        // Linear filtering until checkRecreated sets the filter the store asks for.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
    }
    // True only when both objects exist.
    return m_pixelBuffer && m_texture;
}

void CRenderVideoOutput::checkRecreated(int width, int height)
{
    QOpenGLFunctions_2_1* gl = LegacyGl();
    if (!gl || !m_store)
        return;
    // A missing texture, as after a context loss, forces a reallocation by marking the size as
    // changed.
    if (!m_texture) {
        initLocals();
        m_store->setSizeChanged(true);
    }
    // Nothing to do while the size is unchanged and the texture already has storage.
    if (!m_store->isSizeChanged() && m_textureSized)
        return;
    const GlEntryPoints& f = GlFunctions();
    const GLint filter = m_store->getUseNearestFiltering() ? GL_NEAREST : GL_LINEAR;
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // With buffers, the texture is a luminance image twice the picture height so the packed upload
    // fits; for example, 640x480 gives 640x960. Without buffers, it is an RGB texture of picture
    // size for drawFrameToRect.
    if (f.hasBufferSet())
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, 2 * height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    else
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    m_store->setSizeChanged(false);
    m_textureSized = true;
    m_pixelBufferBytes = 0;
    // The buffer gets width*height*2 bytes, the size of that texture: 614400 for 640x480. With a
    // zero size or no buffer, the byte count stays 0, and uploadPicture then refuses any non-empty
    // picture.
    if (m_pixelBuffer && width > 0 && height > 0) {
        m_pixelBufferBytes = size_t(width) * size_t(height) * 2;
        f.bindBuffer(GL_PIXEL_UNPACK_BUFFER, m_pixelBuffer);
        f.bufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(m_pixelBufferBytes), nullptr,
                     f.useArb ? GL_STREAM_DRAW : GL_STATIC_DRAW);
        f.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

namespace {

// Total bar pixels across the tile that keep the picture's aspect: along X when the tile is wider
// than the picture, else along Y. False for a size without pixels.
bool BarSpan(int frameWidth, int frameHeight, int tileWidth, int tileHeight, bool* alongX, float* span)
{
    // Returns false for any non-positive size, and the outputs are then untouched.
    if (frameWidth <= 0 || frameHeight <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return false;
    const float fw = float(frameWidth), fh = float(frameHeight), tw = float(tileWidth), th = float(tileHeight);
    *alongX = tw / th > fw / fh;
    *span = *alongX ? tw - fw / (fh / th) : th - fh / (fw / tw);
    return true;
}

}  // namespace

void CRenderVideoOutput::CalculateBars(int frameWidth, int frameHeight, int tileWidth, int tileHeight, float* barX,
                                       float* barY)
{
    bool alongX = false;
    float span = 0;
    if (!BarSpan(frameWidth, frameHeight, tileWidth, tileHeight, &alongX, &span))
        return;
    // Only the bar on the chosen axis is written, and the other keeps what the caller put there.
    // In the example, barY becomes 150/600*0.5 = 0.125, a fraction of the tile per side.
    float* bar = alongX ? barX : barY;
    if (bar)
        *bar = span / float(alongX ? tileWidth : tileHeight) * 0.5f;
}

void CRenderVideoOutput::CalculateBars2(int frameWidth, int frameHeight, int tileWidth, int tileHeight, int* barX,
                                        int* barY)
{
    bool alongX = false;
    float span = 0;
    if (!BarSpan(frameWidth, frameHeight, tileWidth, tileHeight, &alongX, &span))
        return;
    // The same choice in whole pixels: a span of 150 gives 75 per side, and int(span) truncates
    // before halving.
    int* bar = alongX ? barX : barY;
    if (bar)
        *bar = int(span) / 2;
}

CRenderVideoOutput::Bars CRenderVideoOutput::barsFor(int frameWidth, int frameHeight) const
{
    Bars bars;
    // Bars apply only when the store keeps the aspect; the tile size is truncated to whole pixels.
    if (m_store && m_store->keepAspect)
        CalculateBars2(frameWidth, frameHeight, int(rect().width()), int(rect().height()), &bars.x, &bars.y);
    return bars;
}

void CRenderVideoOutput::setSize(const QSizeF& size)
{
    // Keeps the top-left corner and replaces only the size.
    setRect(QRectF(rect().topLeft(), size));
    m_changed = true;
}

void CRenderVideoOutput::SetScaleAndOffset(_VideoRendererFragment* fragment)
{
    if (m_store)
        m_store->setFragment(fragment);
}

void CRenderVideoOutput::GetScaleAndOffset(_VideoRendererFragment* fragment)
{
    // Leaves the fragment as it was passed; nothing is read back.
    Q_UNUSED(fragment);
}

void CRenderVideoOutput::PostEffectsSetSharpen(bool on, float value)
{
    if (!m_store)
        return;
    // These values reach the picture through the control row, which uploadPicture writes only for
    // a new frame, so a change shows with the next picture.
    m_store->sharpen = on;
    m_store->sharpenValue = value;
}

void CRenderVideoOutput::PostEffectsSetAutoHDR(bool on)
{
    if (m_store)
        m_store->autoHDR = on;
}

void CRenderVideoOutput::PostEffectsSetDarkenLines(bool on)
{
    if (m_store)
        m_store->darkenLines = on;
}

void CRenderVideoOutput::setNovideoText(bool show, const QString& text)
{
    // A repaint is asked for only when the flag or the text really changes.
    m_changed = m_changed || show != m_noVideo || text != m_noVideoText;
    m_noVideo = show;
    m_noVideoText = text;
    // Only the most recently added no-video text is switched here; showNoVideoTexts sets every one
    // of them at the next OpenGL draw.
    for (auto it = m_osds.rbegin(); it != m_osds.rend(); ++it) {
        if ((*it)->getType() == OSDTypeNoVideo) {
            (*it)->setEnabled(show);
            break;
        }
    }
}

void CRenderVideoOutput::setBlinkBorder(int width, int count, const QColor& color)
{
    // A width or count of -1 means no blinking. The phase starts on, timed from now, and each
    // toggle lowers the count until it reaches -1. Example with count 4: on, off (3), on (2), off
    // (1), on (0), off (-1), then done, so the coloured border shows three times.
    m_blinkWidth = width;
    m_blinkCount = count;
    m_blinkColor = color;
    m_blinkOn = true;
    m_blinkTickMs = NowMs();
    m_changed = true;
}

void CRenderVideoOutput::addOSDmessage(CRenderOSD* osd)
{
    // Takes ownership without setting m_changed; the text's own needsRedraw stays true until it is
    // first drawn.
    if (osd)
        m_osds.emplace_back(osd);
}

void CRenderVideoOutput::removeOSDmessage(CRenderOSD* osd)
{
    // A repaint is requested only if something was removed.
    if (std::erase_if(m_osds, [osd](const auto& held) { return held.get() == osd; }) > 0)
        m_changed = true;
}

void CRenderVideoOutput::removeOSDs(unsigned int type)
{
    // The type is compared as an unsigned value with each text's OSDType.
    if (std::erase_if(m_osds, [type](const auto& held) { return unsigned(held->getType()) == type; }) > 0)
        m_changed = true;
}

void CRenderVideoOutput::removeOSDs()
{
    m_changed = m_changed || !m_osds.empty();
    m_osds.clear();
}

void CRenderVideoOutput::addLocalContextMenu(QMenu* menu)
{
    if (!menu)
        return;
    if (m_store) {
        // The entry offers to clear the virtual camera when the store is already scaled and to set
        // it otherwise; it is checked while a selection is being made.
        const bool scaled = m_store->isScaled();
        // Translated in the "QObject" context.
        auto* action = new QAction(QCoreApplication::translate("QObject", scaled ? "Clear virtual camera"
                                                                                  : "Set virtual camera"),
                                   menu);
        action->setCheckable(true);
        action->setChecked(m_selecting);
        action->setData(scaled ? kClearVirtualCameraAction : kSetVirtualCameraAction);
        menu->addAction(action);
    }
    menu->addSeparator();
}

void CRenderVideoOutput::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const auto* renderScene = dynamic_cast<CRenderScene*>(scene());
    // The OpenGL path also needs the legacy functions, which paintGL then uses without another
    // null check.
    const bool openGl = renderScene && renderScene->isGlPainting() && painter->paintEngine() &&
                        painter->paintEngine()->type() == QPaintEngine::OpenGL2 && LegacyGl();
    if (openGl)
        paintGL(painter);
    else
        paintSoftware(painter);
    // After either path the tile counts as drawn. Its texts are marked too, so on the software
    // path, which does not draw them, they stop asking for repaints.
    m_changed = false;
    for (const auto& osd : m_osds)
        osd->markDrawn();
}

bool CRenderVideoOutput::needsRepaint(bool glPainting)
{
    // Hidden tiles never ask for a repaint.
    if (!isVisible())
        return false;
    if (m_changed)
        return true;
    // A new picture, or overlays that appear or expire by the current second, call for a repaint.
    if (m_store && (m_store->isNewFrame() || m_store->overlaysNeedDrawing(int64_t(std::time(nullptr)))))
        return true;
    // Only OpenGL painting draws the blinking border and the texts.
    if (!glPainting)
        return false;
    return blinkToggleDue() ||
           std::any_of(m_osds.cbegin(), m_osds.cend(), [](const auto& osd) { return osd->needsRedraw(); });
}

void CRenderVideoOutput::paintGL(QPainter* painter)
{
    QOpenGLFunctions_2_1* gl = LegacyGl();
    // Creates the buffer and texture on first use or after a context loss.
    if (!m_pixelBuffer || !m_texture)
        initLocals();
    painter->beginNativePainting();
    const QRect r = rect().toRect();
    // Texturing is turned off so the plain quads and lines below are drawn in flat colour.
    gl->glDisable(GL_TEXTURE_2D);
    if (!m_store) {
        SetColor(gl, kNoPicture);
        DrawQuad(gl, GL_QUADS, rect());
        SetColor(gl, kNoStoreCross);
        gl->glBegin(GL_LINES);
        gl->glVertex2d(rect().left(), rect().top());
        gl->glVertex2d(rect().right(), rect().bottom());
        gl->glVertex2d(rect().right(), rect().top());
        gl->glVertex2d(rect().left(), rect().bottom());
        gl->glEnd();
    } else {
        // scoped_lock takes both store mutexes in a deadlock-avoiding order and holds them while
        // the frame and overlays are read.
        std::scoped_lock locks(*m_store->dataMutex(), *m_store->rectMutex());
        const int w = m_store->frameWidth(), h = m_store->frameHeight();
        // Reallocates the texture and pixel buffer when the picture size changed.
        checkRecreated(w, h);
        const Bars bars = barsFor(w, h);
        if (!m_store->frameBuffer()) {
            SetColor(gl, kNoPicture);
            DrawQuad(gl, GL_QUADS, rect());
        } else {
            paintPictureGL(gl, r, bars);
        }
        drawOverlaysGL(gl, r, bars);
        // Marked even when no picture was shown, so needsRepaint does not report this frame again.
        m_store->markOverlaysDrawn(int64_t(std::time(nullptr)));
        m_store->markFrameDrawn();
    }
    // While a selection is being made, its rectangle is outlined over the picture.
    if (m_selecting) {
        SetColor(gl, kSelectionLine);
        DrawQuad(gl, GL_LINE_LOOP, m_selection);
    }
    drawBorderGL(gl);
    // Blending is on for the texts, so their transparent parts show the tile beneath.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawTextsGL();
    painter->endNativePainting();
}

void CRenderVideoOutput::paintPictureGL(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars)
{
    const GlEntryPoints& f = GlFunctions();
    // Without a pixel buffer, the picture is converted on the CPU and drawn over the whole tile,
    // with bars ignored.
    if (!m_pixelBuffer || !f.hasBufferSet()) {
        drawFrameToRect(rect(), m_store->frameWidth(), m_store->frameHeight());
        return;
    }
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    bool programInUse = false;
    if (m_shaderProgram) {
        f.useProgram(m_shaderProgram);
        // The program counts as in use only when CheckGlError returns true.
        programInUse = CheckGlError(kSiteUseProgram);
    }
    if (programInUse) {
        // Only a new frame is uploaded; otherwise the texture still holds the last picture.
        if (m_store->isNewFrame())
            uploadPicture(gl);
        // v runs to 0.5, the first height rows of the double-height texture, stretched over the
        // picture's place inside the bars.
        DrawTexturedQuad(gl, PictureQuad(r, bars.x, bars.y), 0.5f);
        f.useProgram(0);
    } else {
        // The program is released before the fallback, so fixed-function texturing draws it.
        f.useProgram(0);
        drawGreyPicture(gl, r, bars);
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

bool CRenderVideoOutput::uploadPicture(QOpenGLFunctions_2_1* gl)
{
    const GlEntryPoints& f = GlFunctions();
    const int w = m_store->frameWidth(), h = m_store->frameHeight();
    const size_t length = m_store->frameLength();
    // A picture longer than the buffer that checkRecreated allocated is logged and refused;
    // nothing is uploaded.
    if (length > m_pixelBufferBytes) {
        Log(Kesto::log::kError, "CRenderVideoOutput: picture of %zu bytes exceeds the pixel buffer of %zu", length,
            m_pixelBufferBytes);
        return false;
    }
    // The shader's _tsize uniform gets the picture size when the entry points exist and the
    // uniform is found.
    if (f.getUniformLocation && f.uniform2fv) {
        const GLint location = f.getUniformLocation(m_shaderProgram, "_tsize");
        const GLfloat size[2] = {GLfloat(w), GLfloat(h)};
        if (location >= 0)
            f.uniform2fv(location, 1, size);
    }
    f.bindBuffer(GL_PIXEL_UNPACK_BUFFER, m_pixelBuffer);
    // Mapped write-only; if mapping fails, the buffer is unbound and the texture keeps its old
    // picture.
    auto* target = static_cast<uint8_t*>(f.mapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY));
    if (!target) {
        f.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        return false;
    }
    std::memcpy(target, m_store->frameBuffer(), length);
    size_t controlOffset = 0;
    // When ControlRowOffset gives an offset, the control row built from the store's settings is
    // written into the mapped copy at that offset.
    if (ControlRowOffset(w, h, &controlOffset))
        WriteControlRow(controlValues(w, h), target + controlOffset);
    f.unmapBuffer(GL_PIXEL_UNPACK_BUFFER);
    // Alignment 1 because each row is width bytes, which need not be a multiple of 4.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With the unpack buffer bound, the null pointer means offset 0 in that buffer, and the whole
    // w x 2h texture is replaced from it.
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, 2 * h, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    f.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    return true;
}

ControlRowValues CRenderVideoOutput::controlValues(int frameWidth, int frameHeight) const
{
    ControlRowValues values;
    values.scaled = m_store->isScaled();
    values.fragment = m_store->fragment();
    // Bars are described to the shader only when the store is not scaled; the fractions come from
    // CalculateBars, for example 0.125 for 1920x1080 in 800x600.
    values.preserveRatio = m_store->preserveRatio && !values.scaled;
    if (values.preserveRatio)
        CalculateBars(frameWidth, frameHeight, int(rect().width()), int(rect().height()), &values.barFractionX,
                      &values.barFractionY);
    values.sharpen = m_store->sharpen;
    values.sharpenValue = m_store->sharpenValue;
    values.darkenLines = m_store->darkenLines;
    values.nearestFiltering = m_store->getUseNearestFiltering();
    return values;
}

void CRenderVideoOutput::drawGreyPicture(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars)
{
    // Without the shader only the Y plane can be shown.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, m_store->frameWidth(), m_store->frameHeight(), 0, GL_LUMINANCE,
                     GL_UNSIGNED_BYTE, m_store->frameBuffer());
    // The texture no longer has the packed layout; a later shader needs it re-created.
    m_store->setSizeChanged(true);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glColor4f(1, 1, 1, 1);
    // The whole texture, v from 0 to 1, fills the picture's place.
    DrawTexturedQuad(gl, PictureQuad(r, bars.x, bars.y), 1.0f);
    gl->glDisable(GL_TEXTURE_2D);
}

void CRenderVideoOutput::drawFrameToRect(const QRectF& target, int width, int height)
{
    QOpenGLFunctions_2_1* gl = LegacyGl();
    if (!gl || !m_store)
        return;
    const QRect r = target.toRect();
    // Creates the texture if needed and gives it RGB storage when no buffer set exists.
    checkRecreated(width, height);
    const I420Layout layout(width, height);
    std::vector<uint8_t> rgb(layout.lumaBytes() * 3);
    const bool converted = m_store->frameBuffer() &&
                           ConvertI420ToRgb24(m_store->frameBuffer(), width, height, rgb.data());
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    // A missing frame or a failed conversion leaves the dark blue placeholder.
    if (converted) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        gl->glEnable(GL_TEXTURE_2D);
        gl->glColor4f(1, 1, 1, 1);
        DrawTexturedQuad(gl, QRectF(r.x(), r.y(), r.width(), r.height()), 1.0f);
        gl->glDisable(GL_TEXTURE_2D);
    } else {
        SetColor(gl, kNoPicture);
        DrawQuad(gl, GL_QUADS, QRectF(r.x(), r.y(), r.width(), r.height()));
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

void CRenderVideoOutput::drawOverlaysGL(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars)
{
    const int w = m_store->frameWidth(), h = m_store->frameHeight();
    const QRectF area = OverlayArea(r, bars.x, bars.y);
    ForEachLiveOverlay(*m_store, [&](const _VideoRendererRect& overlay) {
        // Without a picture size there is no mapping, so every overlay is skipped for that paint.
        if (w <= 0 || h <= 0)
            return;
        // -1 means the default width. A set width is reset to 1 afterwards so later lines, such as
        // the border, do not inherit it.
        const bool widthSet = overlay.lineWidth != -1.0f;
        if (widthSet)
            gl->glLineWidth(overlay.lineWidth);
        gl->glColor4f(overlay.lineColor.redF(), overlay.lineColor.greenF(), overlay.lineColor.blueF(), 1.0f);
        DrawQuad(gl, overlay.filled ? GL_QUADS : GL_LINE_LOOP, MapOverlay(overlay.rect, w, h, area));
        if (widthSet)
            gl->glLineWidth(1.0f);
    });
}

bool CRenderVideoOutput::isBlinking() const
{
    return m_blinkWidth != -1 && m_blinkCount != -1;
}

bool CRenderVideoOutput::blinkToggleDue() const
{
    // Due once more than 500 ms have passed since the last toggle; needsRepaint uses this to ask
    // for the paint that advances the phase.
    return isBlinking() && NowMs() - m_blinkTickMs > kBlinkToggleMs;
}

bool CRenderVideoOutput::advanceBlink()
{
    if (!isBlinking())
        return false;
    if (blinkToggleDue()) {
        m_blinkOn = !m_blinkOn;
        --m_blinkCount;
        m_blinkTickMs = NowMs();
    }
    // True in the on phase; after the last toggle the count is -1 and this stays false for good.
    return m_blinkOn && m_blinkCount != -1;
}

void CRenderVideoOutput::drawBorderGL(QOpenGLFunctions_2_1* gl)
{
    double inset = 0;
    // Thick blinking lines are inset by half their width (integer division, so 5 gives 2), keeping
    // the line's outer half from reaching past the tile rectangle.
    if (advanceBlink()) {
        gl->glLineWidth(GLfloat(m_blinkWidth));
        gl->glColor4f(m_blinkColor.redF(), m_blinkColor.greenF(), m_blinkColor.blueF(), 1.0f);
        if (m_blinkWidth > 1)
            inset = m_blinkWidth / 2;
    } else {
        gl->glLineWidth(1.0f);
        const auto* renderScene = dynamic_cast<CRenderScene*>(scene());
        // Red marks the selected tile when the scene shows the active frame; otherwise the plain
        // border is drawn.
        SetColor(gl, isSelected() && renderScene && renderScene->isShowActiveFrame() ? kActiveBorder : kPlainBorder);
    }
    DrawQuad(gl, GL_LINE_LOOP, rect().adjusted(inset, inset, -inset, -inset));
    gl->glLineWidth(1.0f);
}

void CRenderVideoOutput::showNoVideoTexts()
{
    for (const auto& osd : m_osds) {
        if (osd->getType() == OSDTypeNoVideo) {
            osd->setEnabled(m_noVideo);
            // Every no-video text follows the flag and is laid over the whole tile on each draw,
            // so it follows a resized tile.
            osd->setRect(rect());
        }
    }
}

void CRenderVideoOutput::drawTextsGL()
{
    showNoVideoTexts();
    for (const auto& osd : m_osds)
        osd->draw(-1);
}

void CRenderVideoOutput::paintSoftware(QPainter* painter)
{
    const QRect r = rect().toRect();
    const QColor emptyTile(0, 0, 0, kEmptyTileAlpha);
    painter->save();
    if (m_store) {
        std::scoped_lock locks(*m_store->dataMutex(), *m_store->rectMutex());
        const QImage* image = m_store->image();
        if (image && image->sizeInBytes() > 0) {
            // Bars follow the image's own size, and the image is stretched into the tile minus a
            // bar on each side. Example: a 1920x1080 image in 800x600 with keepAspect gives a
            // target of (0,75,800,450).
            const Bars bars = barsFor(image->width(), image->height());
            const QRect target(int(rect().x() + bars.x), int(rect().y() + bars.y), int(rect().width() - 2 * bars.x),
                               int(rect().height() - 2 * bars.y));
            painter->drawImage(target, *image);
            painter->setPen(Qt::red);
            // A red outline is drawn round the tile whenever a picture is shown.
            painter->drawRect(r);
            // Overlays map into the image's target rectangle, not the whole tile.
            drawOverlaysSoftware(painter, target);
        } else {
            painter->fillRect(r, emptyTile);
        }
        m_store->markOverlaysDrawn(int64_t(std::time(nullptr)));
        m_store->markFrameDrawn();
    } else {
        painter->fillRect(r, emptyTile);
    }
    painter->restore();
    // Drawn outside the store lock, in red at 20 points, centred in the tile.
    if (m_noVideo && !m_noVideoText.isEmpty()) {
        painter->save();
        painter->setPen(Qt::red);
        QFont font = painter->font();
        font.setPointSize(kNoVideoPointSize);
        painter->setFont(font);
        painter->drawText(rect(), Qt::AlignCenter, m_noVideoText);
        painter->restore();
    }
}

void CRenderVideoOutput::drawOverlaysSoftware(QPainter* painter, const QRect& target)
{
    const int w = m_store->frameWidth(), h = m_store->frameHeight();
    const QRectF area(target);
    ForEachLiveOverlay(*m_store, [&](const _VideoRendererRect& overlay) {
        if (w <= 0 || h <= 0)
            return;
        const QRectF mapped = MapOverlay(overlay.rect, w, h, area);
        // Filled overlays use secondColor here, while the OpenGL path fills with lineColor.
        if (overlay.filled) {
            painter->fillRect(mapped, overlay.secondColor);
            return;
        }
        // A width of -1 becomes 1; other widths are truncated to whole pixels.
        painter->setPen(QPen(overlay.lineColor, overlay.lineWidth == -1.0f ? 1 : int(overlay.lineWidth)));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(mapped);
    });
}

void CRenderVideoOutput::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The tile is made current again only when its z is already 1, the top value setReorderZ
    // gives; the base class then takes the event.
    if (auto* renderScene = dynamic_cast<CRenderScene*>(scene()); renderScene && zValue() == 1)
        renderScene->setReorderZ(this);
    QGraphicsRectItem::contextMenuEvent(event);
}

void CRenderVideoOutput::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    auto* renderScene = dynamic_cast<CRenderScene*>(scene());
    if (!renderScene)
        return;
    // A new selection starts as an empty rectangle at the press point.
    m_selection = QRectF(event->pos(), event->pos());
    // The base handler is not called, so Qt's own press handling for selection and moving does not
    // run here.
    renderScene->setReorderZ(this);
}

void CRenderVideoOutput::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepted without calling the base class, so Qt's default dragging does not move the tile.
    event->accept();
}

void CRenderVideoOutput::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_selecting) {
        // The fragment is kept as fractions of the tile.
        const QRectF tile = rect();
        _VideoRendererFragment fragment;
        // For a zero-size tile the fragment stays default-constructed. Example: tile (0,0,800,600)
        // with a selection from (200,150) to (600,450) gives 0.25, 0.25, 0.75, 0.75.
        if (tile.width() > 0 && tile.height() > 0) {
            fragment.x0 = float((m_selection.left() - tile.left()) / tile.width());
            fragment.y0 = float((m_selection.top() - tile.top()) / tile.height());
            fragment.x1 = float((m_selection.right() - tile.left()) / tile.width());
            fragment.y1 = float((m_selection.bottom() - tile.top()) / tile.height());
        }
        if (m_store)
            m_store->setFragment(&fragment);
        // Selecting ends, and the tile repaints with the new fragment.
        m_selecting = false;
        m_changed = true;
    }
    QGraphicsRectItem::mouseReleaseEvent(event);
}

void CRenderVideoOutput::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsRectItem::mouseDoubleClickEvent(event);
}

void CRenderVideoOutput::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    QGraphicsRectItem::wheelEvent(event);
}

QVariant CRenderVideoOutput::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The border shows the selection; the stacking and place show through repaints.
    if (change == ItemSelectedHasChanged || change == ItemZValueHasChanged || change == ItemPositionHasChanged ||
        change == ItemVisibleHasChanged)
        m_changed = true;
    // Only a proposed position is adjusted, and only while the tile is in a scene; every other
    // change goes to the base class.
    if (change != ItemPositionChange || !scene())
        return QGraphicsRectItem::itemChange(change, value);
    const QRectF bounds = scene()->sceneRect();
    QPointF pos = value.toPointF();
    // Clamps the position so the tile stays inside sceneRect. Example: in a scene 800 wide at 0, a
    // tile 400 wide with proposed x 500 gets 400. A tile wider than the scene takes the min bound,
    // so a tile 900 wide gets x -100.
    pos.setX(std::min(std::max(pos.x(), bounds.left()), bounds.left() + bounds.width() - rect().width()));
    pos.setY(std::min(std::max(pos.y(), bounds.top()), bounds.top() + bounds.height() - rect().height()));
    return pos;
}
