// Read and write costs of the configuration store on a settings file of 500 keys.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

#include "settora.h"

namespace {

constexpr int kStoreKeys = 500;

// The names are distinct for indices 0 to 499, so every read and write below hits a key that SetUp
// created.
QString KeyName(int index)
{
    return QStringLiteral("Channel%1Setting").arg(index);
}

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<CSettora>(qPrintable(m_folder->filePath(QStringLiteral("bench.ini"))), true);
        // All 500 keys are written inside one update, so filling the store is not measured as 500
        // separate writes.
        m_store->StartUpdate();
        for (int i = 0; i < kStoreKeys; ++i)
            m_store->SetValue(KeyName(i), i);
        m_store->FinishUpdate();
    }
    void TearDown(benchmark::State&) override
    {
        // The store goes before the temporary folder is removed.
        m_store.reset();
        m_folder.reset();
    }

protected:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CSettora> m_store;
};

BENCHMARK_F(StoreFixture, GetValue)(benchmark::State& state)
{
    int index = 0;
    for (auto _ : state) {
        int value = 0;
        // The loop cycles over every key, and -1 is the default value passed with each read.
        benchmark::DoNotOptimize(m_store->GetValue(KeyName(index), &value, -1));
        index = (index + 1) % kStoreKeys;
    }
}

// Outside a transaction every write replaces the whole file, synced to disk.
BENCHMARK_F(StoreFixture, SetValue)(benchmark::State& state)
{
    int index = 0;
    for (auto _ : state) {
        // index + 1 differs from the value SetUp wrote under that key, at least on the first pass.
        benchmark::DoNotOptimize(m_store->SetValue(KeyName(index), index + 1));
        index = (index + 1) % kStoreKeys;
    }
}

BENCHMARK_F(StoreFixture, SetValueInTransaction)(benchmark::State& state)
{
    int index = 0;
    // The update opens before the timed loop and closes after it, so the final FinishUpdate is not
    // timed.
    m_store->StartUpdate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m_store->SetValue(KeyName(index), index + 1));
        index = (index + 1) % kStoreKeys;
    }
    m_store->FinishUpdate();
}

}  // namespace
