// The main window's process-wide state. Start-up, shutdown and saving live in
// mainwidgetstartup.cpp, mainwidgetshutdown.cpp and mainwidgetsaving.cpp.

#include "mainwidget.h"

#include "channelcontext.h"

std::atomic<CMainWidget*> g_mainWidget{nullptr};
std::atomic<bool> staticFlagTarnUse{true};

CVideoRenderData* CMainWidget::firstRenderData() const
{
    std::lock_guard lock(m_channelsMutex);
    return m_channels.empty() ? nullptr : m_channels.front()->renderData;
}
