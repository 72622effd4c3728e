#include "labeldelegate.h"

#include <QPainter>
#include <QPixmap>

#include "messageboxes.h"

void CLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    QPixmap picture;
    if (!picture.loadFromData(index.data().toByteArray()))
        return;
    const QRect cell = option.rect;
    int horizontalMargin = 0;
    int verticalMargin = 0;
    computeFitMargins(picture.width(), picture.height(), cell.width(), cell.height(), &horizontalMargin,
                      &verticalMargin);
    const QRect target = cell.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    painter->drawPixmap(target, picture.scaled(target.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QWidget* CLabelDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
