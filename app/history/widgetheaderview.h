#pragma once
// A header that shows a widget (a filter field, say) over the lower half of chosen sections and keeps
// it there when sections are resized.

#include <QHeaderView>
#include <QMap>
#include <QPointer>

class CWidgetHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit CWidgetHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The widget becomes a child of the header's viewport.
    void setSectionWidget(int section, QWidget* widget);

public slots:
    void slotSectionResized(int section);
    void slotSliderMoved(int value);

private:
    void placeWidget(int section);

    QMap<int, QPointer<QWidget>> m_widgets;
};
