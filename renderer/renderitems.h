#pragma once
// Small scene items beside the video tiles: a group and a proxy widget that come to the front
// when clicked, and a flag record for items taking part in drawing.

#include <QGraphicsItemGroup>
#include <QGraphicsProxyWidget>

#include "vistrelexport.h"

class VISTREL_EXPORT CRenderItem {
public:
    void setActiveForDraw(bool active) { m_activeForDraw = active; }
    bool isActiveForDraw() const { return m_activeForDraw; }

private:
    bool m_activeForDraw = false;
};

class VISTREL_EXPORT CRenderGroup : public QGraphicsItemGroup {
public:
    static constexpr int kItemType = 0x10003;

    explicit CRenderGroup(QGraphicsItem* parent = nullptr);
    int type() const override { return kItemType; }

    void setItemPos(CRenderItem* item, const QPointF& pos);
    void setItemStackBefore(CRenderItem* item, CRenderItem* before);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

class VISTREL_EXPORT CRenderWidget : public QGraphicsProxyWidget {
    Q_OBJECT

public:
    static constexpr int kItemType = 0x10002;

    explicit CRenderWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    int type() const override { return kItemType; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
