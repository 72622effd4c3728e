#pragma once
// The steps of the program's start before its main window: each small and on its own, so main reads
// as the order of start-up.

#include <QString>

struct CCommandLineOptions;

// Process exit codes besides the event loop's.
inline constexpr int kExitSecondInstance = -1;
inline constexpr int kExitTestFolderMissing = -3;
inline constexpr int kExitNoDataFolder = -5;

// "Marquell.log" in the data folder, every level on until the settings are read; logs the start.
void OpenProgramLog(const QString& dataFolder);
// An unattended test run (--exit) whose folder does not exist cannot do anything: it says so on
// standard error and the program ends. True when that is the case.
bool RefuseUnrunnableTest(const CCommandLineOptions& options, bool testFolderMissing, const QStringList& arguments);
void LogProgramFinish(int exitCode);
