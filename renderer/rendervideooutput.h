#pragma once
// One video tile of the scene: draws the latest picture of its frame store with the store's
// overlay rectangles, a border (blinking on request), a no-video text and attached texts. With
// OpenGL the I420 picture goes through a pixel buffer into a luminance texture that the YUV
// fragment shader converts; without OpenGL the store's RGB32 image is drawn with QPainter.

#include <QColor>
#include <QGraphicsRectItem>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "controlrow.h"
#include "renderosd.h"
#include "videorendererrect.h"
#include "vistrelexport.h"

class CVideoRenderData;
class QMenu;
class QOpenGLFunctions_2_1;

class VISTREL_EXPORT CRenderVideoOutput : public QGraphicsRectItem {
public:
    // Item data under this key marks the scene's tiles.
    static constexpr int kItemKindKey = 4097;
    static constexpr unsigned int kTileKind = 65537;

    explicit CRenderVideoOutput(unsigned int shaderProgram, QGraphicsItem* parent = nullptr);
    ~CRenderVideoOutput() override;

    // The tile owns the store from here on; null detaches it and drops the tile's texts.
    void setRenderData(CVideoRenderData* store);
    CVideoRenderData* getRenderData() const { return m_store.get(); }
    void setPlayerPortId(int id);
    int getPlayerPortId() const;

    void setShaderProg(unsigned int program);
    bool isInited() const { return m_shaderProgram != 0; }
    // With the dying context current: deletes the tile's texture and pixel buffer and forgets the
    // program, so the next context builds them afresh.
    void releaseGlResources();

    // Letterbox bars that keep the picture's aspect ratio inside the tile: as fractions of the
    // tile (CalculateBars) or in whole pixels (CalculateBars2); only one of X, Y is written.
    static void CalculateBars(int frameWidth, int frameHeight, int tileWidth, int tileHeight, float* barX,
                              float* barY);
    static void CalculateBars2(int frameWidth, int frameHeight, int tileWidth, int tileHeight, int* barX,
                               int* barY);

    void setSize(const QSizeF& size);
    void SetScaleAndOffset(_VideoRendererFragment* fragment);
    void GetScaleAndOffset(_VideoRendererFragment* fragment);
    void PostEffectsSetSharpen(bool on, float value);
    void PostEffectsSetAutoHDR(bool on);
    void PostEffectsSetDarkenLines(bool on);

    void setNovideoText(bool show, const QString& text);
    // Blinking border: line width, number of on/off toggles, colour; toggles every 500 ms.
    void setBlinkBorder(int width, int count, const QColor& color);
    void setSelectVirtualCamera()
    {
        m_selecting = true;
        m_changed = true;
    }

    void addOSDmessage(CRenderOSD* osd);
    void removeOSDmessage(CRenderOSD* osd);
    void removeOSDs(unsigned int type);
    void removeOSDs();
    const std::vector<std::unique_ptr<CRenderOSD>>& osds() const { return m_osds; }

    void addLocalContextMenu(QMenu* menu);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Whether a paint now would show something the last one did not: a new picture, other or
    // expired overlays, a changed text or border, a blink step that is due.
    bool needsRepaint(bool glPainting);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    // Re-creates texture and pixel buffer storage after a picture-size change.
    void checkRecreated(int width, int height);
    // Converts on the CPU and draws an RGB texture when no pixel buffer is available.
    void drawFrameToRect(const QRectF& rect, int width, int height);

private:
    struct Bars {
        int x = 0;
        int y = 0;
    };

    bool initLocals();
    Bars barsFor(int frameWidth, int frameHeight) const;
    void paintGL(QPainter* painter);
    void paintPictureGL(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars);
    bool uploadPicture(QOpenGLFunctions_2_1* gl);
    Kesto::vistrel::ControlRowValues controlValues(int frameWidth, int frameHeight) const;
    void drawGreyPicture(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars);
    void drawOverlaysGL(QOpenGLFunctions_2_1* gl, const QRect& r, const Bars& bars);
    void drawBorderGL(QOpenGLFunctions_2_1* gl);
    void drawTextsGL();
    void paintSoftware(QPainter* painter);
    void drawOverlaysSoftware(QPainter* painter, const QRect& target);
    void showNoVideoTexts();
    bool isBlinking() const;
    bool blinkToggleDue() const;
    bool advanceBlink();

    std::vector<std::unique_ptr<CRenderOSD>> m_osds;
    std::unique_ptr<CVideoRenderData> m_store;
    unsigned int m_pixelBuffer = 0;
    size_t m_pixelBufferBytes = 0;
    unsigned int m_texture = 0;
    // Whether m_texture has storage of the store's picture size in the current context.
    bool m_textureSized = false;
    unsigned int m_shaderProgram = 0;
    bool m_selecting = false;
    QRectF m_selection;
    bool m_noVideo = false;
    QString m_noVideoText;
    int m_blinkWidth = -1;
    int m_blinkCount = -1;
    QColor m_blinkColor;
    int64_t m_blinkTickMs = 0;
    bool m_blinkOn = false;
    // Something drawn by the tile itself changed since it was painted last.
    bool m_changed = true;
};
