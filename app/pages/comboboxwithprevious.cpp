/*
 * Saves the current index before a programmatic change or a mouse press reaches QComboBox, so
 * previousIndex reports the item from before that change.
 */
#include "comboboxwithprevious.h"

CComboBoxWithPrevious::CComboBoxWithPrevious(QWidget* parent) : QComboBox(parent) {}

void CComboBoxWithPrevious::setCurrentIndex(int index)
{
    m_previousIndex = currentIndex();
    QComboBox::setCurrentIndex(index);
}

void CComboBoxWithPrevious::mousePressEvent(QMouseEvent* event)
{
    m_previousIndex = currentIndex();
    QComboBox::mousePressEvent(event);
}
