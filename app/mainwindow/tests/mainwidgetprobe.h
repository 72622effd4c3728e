#pragma once
// What the window's tests look at inside a CMainWidget, and a window built on a settings file of
// their own.

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

#include "channelcontext.h"
#include "ctessin.h"
#include "eventssource.h"
#include "renderer.h"
#include "reportv2.h"
#include "mainwidget.h"
#include "resultview.h"
#include "ui_mainwidget.h"

class CMainWidgetProbe {
public:
    static Ui_CMainWidget& ui(CMainWidget& widget) { return *widget.m_ui; }
    static CEventsSource* eventServer(CMainWidget& widget) { return widget.m_eventSink.get(); }
    static CRenderer* renderer(CMainWidget& widget) { return widget.m_renderer; }
    static CResultView* historyView(CMainWidget& widget) { return widget.m_historyView; }
    static CReportV2* reportPage(CMainWidget& widget) { return widget.m_reportPage; }
    static bool hasTestRun(CMainWidget& widget) { return widget.currentTestRun() != nullptr; }
    static uint32_t changeMask(CMainWidget& widget) { return widget.m_changeMask; }
    static void markChanged(CMainWidget& widget, uint32_t bits) { widget.m_changeMask |= bits; }
    static CMainSettings& settings(CMainWidget& widget) { return widget.m_settings; }
    // The player port of channel 1, -1 when it has none.
    static int firstPlayerPort(CMainWidget& widget)
    {
        const CChannelContext* context = widget.firstContext();
        return context ? context->playerPortId : -1;
    }
    static CTessin* player(CMainWidget& widget) { return widget.m_player.get(); }
    // What the hot key's folder dialog and a report path would give the next run.
    static void chooseTestFolder(CMainWidget& widget, const QString& folder, const QString& report)
    {
        widget.m_options.testDirectory = folder;
        widget.m_options.outputFile = report;
    }
};

using SettingsLines = std::initializer_list<std::pair<const char*, const char*>>;

// A settings folder of the test's own, optionally with a file written beforehand.
class SettingsFolder {
public:
    explicit SettingsFolder(SettingsLines lines = {});
    QString file() const { return m_dir.filePath(QStringLiteral("Marquell.ini")); }
    // The stored text of key after the window is gone; "<missing>" when the file lacks it.
    QString stored(const QString& key) const;

private:
    QTemporaryDir m_dir;
};

std::unique_ptr<CMainWidget> MakeWindow(const SettingsFolder& folder, const CCommandLineOptions& options = {});
