/*
 * Paints the history's photo cell from the shared picture cache and works out how tall its row
 * must be. All three reads go through that cache, so the bytes of a cell are decoded only once.
 */
#include "labeldelegate.h"

#include <QPainter>

void CLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    const QImage picture = m_pictures->fitted(index.data().toByteArray(), option.rect.size());
    if (picture.isNull())
        return;
    QRect target(QPoint(), picture.size());
    target.moveCenter(option.rect.center());
    painter->drawImage(target.topLeft(), picture);
}

QSize CLabelDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return m_pictures->naturalSize(index.data().toByteArray());
}

int CLabelDelegate::pictureHeight(const QModelIndex& index, int width) const
{
    const QSize picture = m_pictures->naturalSize(index.data().toByteArray());
    if (picture.isEmpty() || width <= 0)
        return 0;
    // Rounds up so the picture is never clipped. For example, a 200x50 picture in a 150-wide cell
    // gives (7500+199)/200 = 38.
    return picture.width() <= width ? picture.height() : (picture.height() * width + picture.width() - 1) / picture.width();
}

QWidget* CLabelDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
