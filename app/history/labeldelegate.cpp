#include "labeldelegate.h"

#include <QPainter>

#include "messageboxes.h"

void CLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    const QByteArray bytes = index.data().toByteArray();
    const QSize picture = m_pictures.naturalSize(bytes);
    if (picture.isEmpty())
        return;
    const QRect cell = option.rect;
    int horizontalMargin = 0;
    int verticalMargin = 0;
    computeFitMargins(picture.width(), picture.height(), cell.width(), cell.height(), &horizontalMargin,
                      &verticalMargin);
    const QRect target = cell.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    painter->drawPixmap(target.topLeft(), m_pictures.scaled(bytes, target.size()));
}

QSize CLabelDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return m_pictures.naturalSize(index.data().toByteArray());
}

int CLabelDelegate::pictureHeight(const QModelIndex& index, int width) const
{
    const QSize picture = m_pictures.naturalSize(index.data().toByteArray());
    if (picture.isEmpty() || width <= 0)
        return 0;
    return picture.width() <= width ? picture.height() : (picture.height() * width + picture.width() - 1) / picture.width();
}

QWidget* CLabelDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
