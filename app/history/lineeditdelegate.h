#pragma once
// Edits a plate number: while the user types, letters are upper-cased, Cyrillic letters that look like
// Latin ones become those, and anything that cannot be on a plate is dropped.

#include <QItemDelegate>
#include <QString>

class CLineEditDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Digits and A-Z stay; А В Е К М Н О Р С Т У Х І become A B E K M H O P C T Y X I; the rest goes.
    static QString normalizedPlateText(const QString& text);

public slots:
    // For the line edit that sent it: writes the normalised text back, keeping the cursor where it was.
    void slotTextEdited(const QString& text);
};
