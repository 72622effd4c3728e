#pragma once
// The start-up options of the program, read from its command line.

#include <QString>
#include <QStringList>

struct CCommandLineOptions {
    bool testLPR = false;          // "--test=LPR": run the offline test
    bool exitAfterTest = false;    // "--exit"
    QString testDirectory;         // "--directory=FOLDER"
    QString testFile;              // "--file=FILE"
    QString outputFile;            // "--output=FILE"
    bool disableDecoder = false;
    bool disableLPR = false;
    bool disableRender = false;
    bool disableAnalytic = false;
    bool disableRuntimeResults = false;
    bool disableWriteDatabase = false;  // "--disableWriteDababase", spelt as callers send it
    bool disableEventsProcess = false;
    bool cutNumbers = false;
};

// Reads every argument after the program path; option names compare without regard to letter case and
// must match whole: a value option is its name, "=" and the value (a bare name gives an empty value).
// Unknown arguments are ignored. A test whose folder does not exist is switched off and its output
// cleared (testFolderMissing, when given, tells so); a test that runs clears the disable switches.
CCommandLineOptions ParseCommandLine(const QStringList& arguments, bool* testFolderMissing = nullptr);
