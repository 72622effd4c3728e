#pragma once
// Editor of a channel's direction of movement: an angle over the channel's current picture. So far
// it only keeps the angle and takes the picture; drawing the vector and reporting edits come later.

#include <QImage>
#include <QWidget>

class CVideoRenderData;

class CAnaliticVectorCfg : public QWidget {
    Q_OBJECT

public:
    explicit CAnaliticVectorCfg(QWidget* parent = nullptr);

    void setRenderData(CVideoRenderData* renderData) { m_renderData = renderData; }
    int angle() const { return m_angle; }
    const QImage& picture() const { return m_picture; }

signals:
    void signalWasChanged();

public slots:
    // Degrees; a full turn is stored as 0.
    void slotUpdateAngle(int angle);
    // Takes the channel's current picture while visible; does not repaint.
    void slotUpdateTimer();

private:
    int m_angle = 0;
    CVideoRenderData* m_renderData = nullptr;
    QImage m_picture;
};
