#pragma once
// Counts the paints a renderer view receives around one tick, its draw thread stopped: the test
// ticks by hand and lets the window system deliver what is pending and what the tick asked for.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "renderer.h"

namespace Kesto::vistrel::test {

class TickPaints : public QObject {
public:
    explicit TickPaints(CRenderer& view) : m_view(view)
    {
        m_view.stopDraw();
        m_view.viewport()->installEventFilter(this);
    }

    // Delivers what is pending, ticks once and returns the paints of both: the window system's
    // own (a resize) and the tick's.
    int tick()
    {
        m_paints = 0;
        settle();
        m_view.slotUpdate();
        settle();
        return m_paints;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view.viewport() && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    CRenderer& m_view;
    int m_paints = 0;
};

}  // namespace Kesto::vistrel::test
