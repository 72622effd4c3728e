/*
 * Start-up helpers: they open the program log in the data folder at the widest level, refuse an
 * unattended test whose folder is missing, and log the exit code at the end.
 */
#include "startup.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <cstdio>

#include "commandlineoptions.h"
#include "log.h"

namespace {

const char kLogFileName[] = "/Marquell.log";

// The folder named by the last "--directory" argument, for the error line.
QString GivenTestFolder(const QStringList& arguments)
{
    // Splits as ParseCommandLine does, taking the text after the first '=' of the last matching
    // argument, so the folder printed is the one that was checked.
    QString folder;
    for (const QString& argument : arguments)
        if (argument.section(QLatin1Char('='), 0, 0).compare(QLatin1String("--directory"), Qt::CaseInsensitive) == 0)
            folder = argument.section(QLatin1Char('='), 1);
    return folder;
}

}  // namespace

void OpenProgramLog(const QString& dataFolder)
{
    Kesto::log::SetLogFile(QDir::toNativeSeparators(dataFolder + QLatin1String(kLogFileName)).toStdString());
    Kesto::log::SetLogLevel(Kesto::log::kAll);
    Log(Kesto::log::kInfo, "Application start ...");
    Log(Kesto::log::kInfo, "Locale: %s", qUtf8Printable(QLocale::system().name()));
}

bool RefuseUnrunnableTest(const CCommandLineOptions& options, bool testFolderMissing, const QStringList& arguments)
{
    // A missing folder on an interactive run is not fatal: ParseCommandLine has already switched
    // the test off and the program starts normally.
    if (!testFolderMissing || !options.exitAfterTest)
        return false;
    const QString folder = GivenTestFolder(arguments);
    Log(Kesto::log::kError, "Test folder does not exist: %s", qUtf8Printable(folder));
    std::fprintf(stderr, "Error: the test folder \"%s\" does not exist.\n", qUtf8Printable(folder));
    return true;
}

void LogProgramFinish(int exitCode)
{
    Log(Kesto::log::kInfo, "Application finish. Exit code %d ...", exitCode);
}
