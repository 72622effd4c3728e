// The channel page's live preview: the current frame of the channel with its zones (or, in test
// mode, the plate rectangles) and the frame rate and loss, redrawn every 500 ms while visible.
#include <QPainter>

#include "clock.h"
#include "ctessin.h"
#include "framepicture.h"
#include "log.h"
#include "previewpainter.h"
#include "ui_videochannelconfiguration.h"
#include "videochannelconfiguration.h"
#include "videorenderdata.h"

namespace {

// A preview picture that could not be made.
constexpr uint64_t kPreviewErrorLevel = 0x20;
constexpr int kNoVideoWidth = 640;
constexpr int kNoVideoHeight = 480;
const QColor kNoVideoColour(0, 0, 39);
constexpr int kPreviewFontPoints = 16;
constexpr const char* kPreviewFontFamily = "Arial";

QString rateText(double value)
{
    return QStringLiteral("%1").arg(value, 6, 'f', 2);
}

}  // namespace

// Only stores the pointer. The Connect paths in the source file call it with m_pageMutex held, and
// slotTimedUpdateImage draws only while holding the same mutex, so a redraw never reads render
// data that is being detached.
void CVideoChannelConfiguration::setRenderData(CVideoRenderData* renderData)
{
    m_renderData = renderData;
}

void CVideoChannelConfiguration::slotTimedUpdateImage()
{
    // The redraw is skipped while the page is hidden, while a non-zero connection status is on
    // show, or while another holder has the page mutex. tryLock lets the timer skip one tick
    // rather than wait for a Connect in progress.
    if (!isVisible() || m_lastStatus != 0 || !m_pageMutex.tryLock())
        return;
    if (m_renderData)
        drawFramePicture();
    else
        drawNoVideoPicture();
    m_ui->videoWidget->update();

    // The width labels follow the frame width without reporting an edit.
    const bool wasReady = m_ready;
    m_ready = false;
    // Re-running both width slots recomputes the label percentages against the frame width just
    // drawn, and pulls a slider back if the frame width has shrunk below it.
    slotZoneMinValueChanged(m_ui->zoneMinWidth->value());
    slotZoneMaxValueChanged(m_ui->zoneMaxWidth->value());
    m_ready = wasReady;
    m_pageMutex.unlock();
}

void CVideoChannelConfiguration::drawNoVideoPicture()
{
    // A zero frame size makes plateWidthText show pixels only and turns off the frame-width limit
    // in moveWidthSliderBack.
    m_frameWidth = 0;
    m_frameHeight = 0;
    QImage picture(kNoVideoWidth, kNoVideoHeight, QImage::Format_RGB32);
    picture.fill(kNoVideoColour);
    {
        QPainter painter(&picture);
        // The painter lives in its own scope so that painting has ended before the image is turned
        // into a pixmap.
        ZonePreview::PaintZones(painter, picture.size(), m_zones.all(), m_channelNumber, m_currentZone, m_drawingArmed);
    }
    m_ui->videoWidget->setScreenShot(QPixmap::fromImage(picture), QString());
}

void CVideoChannelConfiguration::drawFramePicture()
{
    unsigned long length = 0;
    int width = 0;
    int height = 0;
    bool isRgb = true;
    const char* frame = m_renderData->getFrameData(&length, &width, &height, &isRgb);
    // Without a new picture the drawer keeps the last one.
    if (!frame || length == 0 || width < 1 || height < 1)
        return;

    QVector<_VideoRendererRect*> plates;
    const bool testMode = isTarnTestMode();
    if (testMode)
        m_renderData->getOverlayRectangles(plates);
    // The guard frees the overlay rectangles on every return below, including the one for a failed
    // conversion.
    const auto freePlates = qScopeGuard([&plates] { qDeleteAll(plates); });
    // The frame size is recorded before conversion, so the width sliders follow the source even
    // when this picture cannot be built.
    m_frameWidth = width;
    m_frameHeight = height;

    QImage picture = PictureOfFrame(frame, length, width, height, isRgb);
    if (picture.isNull()) {
        Log(kPreviewErrorLevel, "%s:%d Memory allocation error!", __FILE__, __LINE__);
        qDebug("%s:%d Memory allocation error!", __FILE__, __LINE__);
        return;
    }
    {
        QPainter painter(&picture);
        painter.setFont(QFont(QString::fromLatin1(kPreviewFontFamily), kPreviewFontPoints));
        // In test mode only the plate rectangles are drawn. Outside test mode the plate list stays
        // empty, so only the zones appear. Both the picture size and the frame size are passed for
        // the rectangles.
        if (!testMode) {
            ZonePreview::PaintZones(painter, picture.size(), m_zones.all(), m_channelNumber, m_currentZone,
                                    m_drawingArmed);
        }
        ZonePreview::PaintPlateRectangles(painter, picture.size(), QSize(width, height), plates);
    }
    m_ui->videoWidget->setScreenShot(QPixmap::fromImage(picture), previewCaption(width, height));
}

QString CVideoChannelConfiguration::previewCaption(int width, int height)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    uint64_t frames = 0;
    uint64_t lostSum = 0;
    uint64_t unitCount = 0;
    // Without a player, or when statistics are unavailable, the caption is just the size, e.g.
    // "1920x1080".
    if (!m_player || !m_player->GetChannelStatistics(m_renderData->getPlayerPortId(), &frames, &lostSum, &unitCount))
        return size;
    const uint64_t now = GetCurrentTimestampMs();
    // A reopened channel counts from zero again.
    if (m_statisticsBaseTimeMs == 0 || frames < m_statisticsBaseFrames) {
        m_statisticsBaseFrames = frames;
        m_statisticsBaseTimeMs = now;
        return size;
    }
    // A clock that has not advanced yields a zero interval, and the rate is then shown as 0.
    const uint64_t elapsed = now > m_statisticsBaseTimeMs ? now - m_statisticsBaseTimeMs : 0;
    // For example, 250 frames over 10000 ms gives 250 / 10000 * 1000 = 25.00 fps.
    const double rate = elapsed == 0 ? 0.0 : double(frames - m_statisticsBaseFrames) / double(elapsed) * 1000.0;
    // The loss share counts lost units against all units. For example, lostSum 5 and unitCount 95
    // give 5 / 100 * 100 = 5.00, and the caption reads " 25.00fps, lost   5.00% 1920x1080".
    const double lost = lostSum + unitCount == 0 ? 0.0 : double(lostSum) / double(lostSum + unitCount) * 100.0;
    return QStringLiteral("%1fps, lost %2% ").arg(rateText(rate), rateText(lost)) + size;
}
