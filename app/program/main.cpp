// The program's entry: log, one instance, crash reports, options, then the window and its event loop.

#include <QApplication>
#include <QDir>

#include "commandlineoptions.h"
#include "crashhandler.h"
#include "datafolder.h"
#include "marquellresources.h"
#include "placeholderwindow.h"
#include "secondinstance.h"
#include "singleinstance.h"
#include "startup.h"
#include "terminationwatcher.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dataFolder = MarquellDataFolder();
    if (dataFolder.isEmpty())
        return kExitNoDataFolder;
    OpenProgramLog(dataFolder);

    bool testFolderMissing = false;
    const CCommandLineOptions options = ParseCommandLine(QCoreApplication::arguments(), &testFolderMissing);
    CSingleInstance instance(dataFolder);
    if (!instance.acquire()) {
        ReportSecondInstance(options.exitAfterTest);
        return kExitSecondInstance;
    }
    InstallCrashHandler(QDir::tempPath());
    if (RefuseUnrunnableTest(options, testFolderMissing, QCoreApplication::arguments()))
        return kExitTestFolderMissing;

    initMarquellResources();
    CTerminationWatcher termination;
    QObject::connect(&termination, &CTerminationWatcher::signalTerminationRequested, &app, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    const std::unique_ptr<QWidget> window = CreatePlaceholderWindow();
    window->show();
    const int exitCode = QApplication::exec();
    LogProgramFinish(exitCode);
    return exitCode;
}
