#pragma once
// A combo box that remembers the item selected before the last change made through it: through
// its own setCurrentIndex or a mouse press that opens the popup.

#include <QComboBox>

class CComboBoxWithPrevious : public QComboBox {
    Q_OBJECT

public:
    explicit CComboBoxWithPrevious(QWidget* parent = nullptr);

    // Hides QComboBox::setCurrentIndex; a call through a QComboBox pointer remembers nothing.
    void setCurrentIndex(int index);
    int previousIndex() const { return m_previousIndex; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_previousIndex = -1;
};
