#include "startup.h"

#include <QDir>
#include <QLocale>

#include <cstdio>

#include "commandlineoptions.h"
#include "crashhandler.h"
#include "log.h"

namespace {

const char kLogFileName[] = "/Marquell.log";

}  // namespace

void OpenProgramLog(const QString& dataFolder)
{
    Kesto::log::SetLogFile(QDir::toNativeSeparators(dataFolder + QLatin1String(kLogFileName)).toStdString());
    Kesto::log::SetLogLevel(Kesto::log::kAll);
    Log(Kesto::log::kInfo, "Application start ...");
    Log(Kesto::log::kInfo, "Locale: %s", qUtf8Printable(QLocale::system().name()));
}

bool RefuseUnrunnableTest(const CCommandLineOptions& options, const QString& missingTestFolder)
{
    if (missingTestFolder.isEmpty() || !options.exitAfterTest)
        return false;
    Log(Kesto::log::kError, "Test folder does not exist: %s", qUtf8Printable(missingTestFolder));
    std::fprintf(stderr, "Error: the test folder \"%s\" does not exist.\n", qUtf8Printable(missingTestFolder));
    return true;
}

void InstallCrashReports()
{
    if (!InstallCrashHandler(QDir::tempPath()))
        Log(Kesto::log::kError, "Crash reports cannot be written: the handler was not installed");
}

void LogProgramFinish(int exitCode)
{
    Log(Kesto::log::kInfo, "Application finish. Exit code %d ...", exitCode);
}
