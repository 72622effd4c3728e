#pragma once
// Draws the plate picture of the history's "Photo" column, centred in the cell with its aspect ratio.
// Each picture is decoded once and kept fitted to its cell. The column cannot be edited.

#include <QItemDelegate>
#include <memory>

#include "platepicturecache.h"

class CLabelDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The picture's own size: the cell's bytes are a picture, not a text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height the cell's picture needs in a cell `width` wide: its own height, or less when it must
    // shrink to fit the width; 0 without a picture.
    int pictureHeight(const QModelIndex& index, int width) const;
    // The pictures this delegate draws, for those who fit new pictures before they are shown.
    const std::shared_ptr<CPlatePictureCache>& pictures() const { return m_pictures; }

private:
    // Enough for every row of the history with room for pictures the rows have just replaced.
    static constexpr int kCachedPictures = 200;

    const std::shared_ptr<CPlatePictureCache> m_pictures = std::make_shared<CPlatePictureCache>(kCachedPictures);
};
