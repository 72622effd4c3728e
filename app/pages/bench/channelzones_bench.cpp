// What the frame road pays for its zone copies on a decoding thread, and what reading a stored zone
// text costs the page.
#include <benchmark/benchmark.h>

#include <QVector>

#include "channelzones.h"

namespace {

void BM_CopyEnabledZones(benchmark::State& state)
{
    CChannelZones zones(1);
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        zones.setEnabled(i, true);
    QVector<CChannelZone*> copies;
    for (auto _ : state) {
        zones.copyEnabled(copies);
        benchmark::DoNotOptimize(copies.data());
    }
    qDeleteAll(copies);
}
BENCHMARK(BM_CopyEnabledZones);

void BM_ReadZoneText(benchmark::State& state)
{
    const QString text = QStringLiteral("1/0.1;0.2;0.5;0.5/100;2000/95;1.5/0");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadZoneText(text, 0));
}
BENCHMARK(BM_ReadZoneText);

}  // namespace
