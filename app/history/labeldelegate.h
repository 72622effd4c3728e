#pragma once
// Draws the plate picture of the history's "Photo" column, centred in the cell with its aspect ratio.
// The column cannot be edited.

#include <QItemDelegate>

class CLabelDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
