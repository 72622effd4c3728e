// Writes a run of keys into a settings file, one small update transaction per key, as a program
// sharing the file with others would: settora_writer <file> <key prefix> <key count>.

#include <cstdlib>
#include <cstdio>

#include "settora.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <key prefix> <key count>\n", argv[0]);
        return 2;
    }
    CSettora store(argv[1], true);
    // Each write syncs the file; another writer may hold the lock for a while.
    store.setLockTimeoutMS(10000);
    const QString prefix = QString::fromUtf8(argv[2]);
    const int count = std::atoi(argv[3]);
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        store.StartUpdate();
        store.SetValue(prefix + QString::number(i), i);
        store.SetValue(prefix + QStringLiteral("Last"), i);
        store.FinishUpdate();
        int check = -1;
        if (!store.GetValue(prefix + QString::number(i), &check, -1) || check != i)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
