// A program that crashes on purpose with the crash handler installed: crash_probe FOLDER.
#include <QString>

#include <csignal>
#include <cstdio>

#include "crashhandler.h"

int main(int argc, char** argv)
{
    if (argc != 2 || !InstallCrashHandler(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "crash_probe: cannot install the handler\n");
        return 2;
    }
    std::raise(SIGSEGV);
    return 0;
}
