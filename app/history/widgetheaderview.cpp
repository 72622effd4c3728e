/*
 * Keeps widgets set on sections placed over the lower half of those sections in the viewport. The
 * constructor routes sectionResized to slotSectionResized, which re-places widgets and narrows a
 * section that makes the header overhang.
 */
#include "widgetheaderview.h"

#include <QtDebug>

namespace {

// The sections may overhang the header by this much before the resized one is narrowed.
constexpr int kOverhangAllowance = 5;
constexpr int kNarrowing = 6;

}  // namespace

CWidgetHeaderView::CWidgetHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionResized, this, [this](int section) { slotSectionResized(section); });
}

void CWidgetHeaderView::setSectionWidget(int section, QWidget* widget)
{
    widget->setParent(viewport());
    m_widgets.insert(section, widget);
    placeWidget(section);
    widget->show();
}

void CWidgetHeaderView::placeWidget(int section)
{
    QWidget* widget = m_widgets.value(section);
    if (!widget)
        return;
    const int position = sectionViewportPosition(section);
    const int size = sectionSize(section);
    // Section at 100, size 80, height 40: x 101 to 178, y 20 to 37.
    widget->setGeometry(QRect(QPoint(position + 1, height() / 2), QPoint(position + size - 2, height() - 3)));
}

void CWidgetHeaderView::slotSectionResized(int section)
{
    // Only sections from the resized one rightward move.
    for (int visual = visualIndex(section); visual >= 0 && visual < count(); ++visual)
        placeWidget(logicalIndex(visual));
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += sectionSize(i);
    if (total > width() + kOverhangAllowance)
        resizeSection(section, std::max(0, sectionSize(section) - kNarrowing));
}

void CWidgetHeaderView::slotSliderMoved(int value) { qDebug() << "slotSliderMoved" << value; }
