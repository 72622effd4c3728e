/*
 * Parses the program's arguments into a CCommandLineOptions by looking each one up in two tables
 * of pointers-to-members: value options take the text after the first '=', and switches set a
 * flag. ParseCommandLine then checks the test folder and, for a test that will run, clears the
 * leading kSwitchesClearedByTest switches.
 */
#include "commandlineoptions.h"

#include <QDir>

namespace {

const QLatin1String kTestValueLpr("LPR");

bool SameName(QStringView a, QLatin1String b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct ValueOption {
    QLatin1String name;
    QString CCommandLineOptions::*field;
};

struct SwitchOption {
    QLatin1String name;
    bool CCommandLineOptions::*field;
};

const ValueOption kValueOptions[] = {
    {QLatin1String("--directory"), &CCommandLineOptions::testDirectory},
    {QLatin1String("--file"), &CCommandLineOptions::testFile},
    {QLatin1String("--output"), &CCommandLineOptions::outputFile},
};

// The switches a test run needs off come first; the last two stay as given.
const SwitchOption kSwitches[] = {
    {QLatin1String("--disableDecoder"), &CCommandLineOptions::disableDecoder},
    {QLatin1String("--disableLPR"), &CCommandLineOptions::disableLPR},
    {QLatin1String("--disableRender"), &CCommandLineOptions::disableRender},
    {QLatin1String("--disableAnalytic"), &CCommandLineOptions::disableAnalytic},
    {QLatin1String("--disableRuntimeResults"), &CCommandLineOptions::disableRuntimeResults},
    {QLatin1String("--disableWriteDababase"), &CCommandLineOptions::disableWriteDatabase},
    {QLatin1String("--disableEventsProcess"), &CCommandLineOptions::disableEventsProcess},
    {QLatin1String("--exit"), &CCommandLineOptions::exitAfterTest},
    {QLatin1String("--cutNumbers"), &CCommandLineOptions::cutNumbers},
};
// The number of leading kSwitches entries a running test clears, here the seven disable switches;
// it must be kept in step if the table is reordered or a switch is inserted before --exit.
constexpr int kSwitchesClearedByTest = 7;

void ApplyArgument(const QString& argument, CCommandLineOptions& options)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // Splits at the first '=': "--file=/a=b.mp4" gives the name "--file" and the value "/a=b.mp4".
    // Without '=' the whole argument is the name and the value is empty, so a bare value option
    // overwrites an earlier one.
    const QStringView name = QStringView(argument).left(equals < 0 ? argument.size() : equals);
    const QString value = equals < 0 ? QString() : argument.mid(equals + 1);

    if (SameName(name, QLatin1String("--test"))) {
        // Any value other than LPR, in any case, turns the test off, so the last --test argument
        // decides.
        options.testLPR = value.compare(kTestValueLpr, Qt::CaseInsensitive) == 0;
        return;
    }
    for (const ValueOption& option : kValueOptions) {
        if (SameName(name, option.name)) {
            options.*option.field = value;
            return;
        }
    }
    for (const SwitchOption& option : kSwitches) {
        // Switches compare the whole argument, so "--exit=1" matches nothing and is ignored.
        if (SameName(argument, option.name)) {
            options.*option.field = true;
            return;
        }
    }
}

}  // namespace

CCommandLineOptions ParseCommandLine(const QStringList& arguments, bool* testFolderMissing)
{
    CCommandLineOptions options;
    // Index 0 is the program path.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        ApplyArgument(arguments.at(i), options);

    bool folderMissing = false;
    if (options.testLPR) {
        // Only a named folder is checked; a test given just --file keeps running.
        if (!options.testDirectory.isEmpty() && !QDir(options.testDirectory).exists()) {
            folderMissing = true;
            options.testLPR = false;
            options.outputFile.clear();
        }
        if (options.testLPR) {
            for (int i = 0; i < kSwitchesClearedByTest; ++i)
                options.*kSwitches[i].field = false;
        } else {
            // Reached only when the folder was missing.
            options.testDirectory.clear();
        }
    }
    if (testFolderMissing)
        *testFolderMissing = folderMissing;
    return options;
}
