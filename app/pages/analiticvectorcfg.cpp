/*
 * Stores the channel's movement angle, folding 360 to 0. On each timer tick while shown, it
 * converts the render data's current frame into a picture and keeps the last one when that
 * conversion yields none.
 */
#include "analiticvectorcfg.h"

#include "framepicture.h"
#include "videorenderdata.h"

namespace {

constexpr int kFullTurn = 360;

}  // namespace

CAnaliticVectorCfg::CAnaliticVectorCfg(QWidget* parent) : QWidget(parent) {}

void CAnaliticVectorCfg::slotUpdateAngle(int angle)
{
    m_angle = angle == kFullTurn ? 0 : angle;
    update();
}

void CAnaliticVectorCfg::slotUpdateTimer()
{
    if (!isVisible() || !m_renderData)
        return;
    unsigned long length = 0;
    int width = 0;
    int height = 0;
    bool isRgb = false;
    const char* frame = m_renderData->getFrameData(&length, &width, &height, &isRgb);
    QImage picture = PictureOfFrame(frame, length, width, height, isRgb);
    if (!picture.isNull())
        m_picture = std::move(picture);
}
