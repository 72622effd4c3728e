/*
 * Scene items that raise themselves through CRenderScene::setReorderZ when clicked, plus a group
 * that moves and restacks its own children given their CRenderItem pointers. Both tag themselves
 * with their kind under CRenderVideoOutput::kItemKindKey and are movable, selectable and
 * focusable.
 */
#include "renderitems.h"

#include "renderscene.h"
#include "rendervideooutput.h"

namespace {

constexpr QGraphicsItem::GraphicsItemFlags kMovableItem =
    QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable;

void BringToFront(QGraphicsItem* item, bool onlyWhenOnTop)
{
    auto* renderScene = dynamic_cast<CRenderScene*>(item->scene());
    // A right-click only reorders an item whose z value is exactly 1, while a press reorders it
    // whatever its z. Outside a CRenderScene nothing happens.
    if (renderScene && (!onlyWhenOnTop || item->zValue() == 1))
        renderScene->setReorderZ(item);
}

// The items are known to the caller by their CRenderItem side only; match them by address.
QGraphicsItem* ChildAt(const QGraphicsItem* group, const CRenderItem* item)
{
    // Only direct children are searched. A pointer that matches none gives null, and the callers
    // then do nothing.
    for (QGraphicsItem* child : group->childItems()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(item))
            return child;
    }
    return nullptr;
}

}  // namespace

CRenderGroup::CRenderGroup(QGraphicsItem* parent) : QGraphicsItemGroup(parent)
{
    setData(CRenderVideoOutput::kItemKindKey, kItemType);
    // Children keep receiving their own events instead of the group taking them.
    setHandlesChildEvents(false);
    setFlags(kMovableItem);
    setVisible(true);
}

void CRenderGroup::setItemPos(CRenderItem* item, const QPointF& pos)
{
    if (QGraphicsItem* child = ChildAt(this, item))
        child->setPos(pos);
}

void CRenderGroup::setItemStackBefore(CRenderItem* item, CRenderItem* before)
{
    if (!item || !before)
        return;
    QGraphicsItem* child = ChildAt(this, item);
    QGraphicsItem* sibling = ChildAt(this, before);
    if (child && sibling)
        child->stackBefore(sibling);
}

void CRenderGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Reordering comes before the base handler, so the base handling sees the item after the z
    // change.
    BringToFront(this, true);
    QGraphicsItemGroup::contextMenuEvent(event);
}

void CRenderGroup::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    BringToFront(this, false);
    QGraphicsItemGroup::mousePressEvent(event);
}

CRenderWidget::CRenderWidget(QGraphicsItem* parent, Qt::WindowFlags flags) : QGraphicsProxyWidget(parent, flags)
{
    setData(CRenderVideoOutput::kItemKindKey, kItemType);
    setFlags(kMovableItem);
    setVisible(true);
}

void CRenderWidget::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    BringToFront(this, true);
    QGraphicsProxyWidget::contextMenuEvent(event);
}

void CRenderWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    BringToFront(this, false);
    QGraphicsProxyWidget::mousePressEvent(event);
}
