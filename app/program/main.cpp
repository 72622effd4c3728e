// The program's entry: log, one instance, crash reports, options, then the window and its event loop.

#include <QApplication>

#include "commandlineoptions.h"
#include "datafolder.h"
#include "mainwidget.h"
#include "marquellresources.h"
#include "qtmessagelog.h"
#include "secondinstance.h"
#include "singleinstance.h"
#include "startup.h"
#include "terminationwatcher.h"

int main(int argc, char** argv)
{
    RouteQtMessagesToLog();
    QApplication app(argc, argv);
    // Taken over first, so a stop request during start-up still ends the program in order.
    CTerminationWatcher termination;
    // quit() does nothing before the event loop runs: a request during start-up (a box may hold
    // it) is remembered, and the program then ends instead of entering the loop.
    bool terminationRequested = false;
    QObject::connect(&termination, &CTerminationWatcher::signalTerminationRequested, &app,
                     [&terminationRequested] {
                         terminationRequested = true;
                         QApplication::closeAllWindows();
                         QCoreApplication::quit();
                     });
    const QString dataFolder = MarquellDataFolder();
    if (dataFolder.isEmpty())
        return kExitNoDataFolder;
    OpenProgramLog(dataFolder);

    QString missingTestFolder;
    const CCommandLineOptions options = ParseCommandLine(QCoreApplication::arguments(), &missingTestFolder);
    CSingleInstance instance(dataFolder);
    if (!instance.acquire()) {
        ReportSecondInstance(options.exitAfterTest);
        return kExitSecondInstance;
    }
    InstallCrashReports();
    if (RefuseUnrunnableTest(options, missingTestFolder))
        return kExitTestFolderMissing;

    initMarquellResources();
    auto window = std::make_unique<CMainWidget>(options);
    int exitCode = 0;
    if (!terminationRequested) {
        window->show();
        exitCode = QApplication::exec();
    }
    // The window's shutdown steps are logged before the program's last line.
    window.reset();
    LogProgramFinish(exitCode);
    return exitCode;
}
