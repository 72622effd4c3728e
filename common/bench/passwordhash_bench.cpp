// What checking the database-edit password costs the operator (the slow hash is meant to be slow).
#include <benchmark/benchmark.h>

#include "passwordhash.h"

namespace {

void BM_PasswordMatches(benchmark::State& state)
{
    const QString stored = HashPassword(QStringLiteral("Barrier-9"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordMatches(QStringLiteral("Barrier-9"), stored));
}
BENCHMARK(BM_PasswordMatches)->Unit(benchmark::kMillisecond);

}  // namespace
