// Cars through the history: the worker names and encodes each full-HD screenshot, the writer saves it,
// the GUI thread puts the car into the model. Reports cars per second, the writer's bytes per second,
// the longest time the GUI thread spent in one event (model changes included) and how many cars or
// files went missing. Run it pinned to one core (taskset -c 0) for the one-core figure.

#include <QCoreApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

#include "historytablemodel.h"
#include "historyworker.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCars = 1000;

// Measures how long the GUI thread spends on each event it delivers.
class CTimedApplication : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const auto start = SteadyClock::now();
        const bool result = QCoreApplication::notify(receiver, event);
        longest = std::max(longest, SteadyClock::now() - start);
        return result;
    }
    SteadyClock::duration longest{};
};

CTimedApplication& application()
{
    static int argc = 1;
    static char name[] = "history_bench";
    static char* argv[] = {name, nullptr};
    static CTimedApplication app(argc, argv);
    return app;
}

// A picture with edges and texture, so the JPEG is about as large as a camera's.
QByteArray syntheticFrame()
{
    QByteArray rgb(kWidth * kHeight * 3, Qt::Uninitialized);
    auto* pixel = reinterpret_cast<uint8_t*>(rgb.data());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x, pixel += 3) {
            pixel[0] = uint8_t((x * 7 + y * 3) ^ (x >> 3));
            pixel[1] = uint8_t(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.03));
            pixel[2] = uint8_t(((x / 40 + y / 40) % 2) * 200 + (x * y) % 37);
        }
    }
    return rgb;
}

std::unique_ptr<CLprEvent> makeCar(int index, const QByteArray& frame)
{
    auto car = std::make_unique<CLprEvent>();
    car->runtimeId = uint64_t(index + 1);
    car->plateText = QStringLiteral("A%1BC").arg(index, 3, 10, QLatin1Char('0'));
    car->frameTimestampMs = 1709820309123ull + uint64_t(index) * 40;
    car->channelIndex = 0;
    car->zoneIndex = index % 4;
    car->frameRgb = frame;
    car->frameWidth = kWidth;
    car->frameHeight = kHeight;
    car->plateBmp = QByteArray(4000, 'p');
    return car;
}

qint64 bytesUnder(const QString& root, int* files)
{
    qint64 bytes = 0;
    *files = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        ++*files;
    }
    return bytes;
}

void BM_CarsThroughHistory(benchmark::State& state)
{
    CTimedApplication& app = application();
    const QByteArray frame = syntheticFrame();
    for (auto _ : state) {
        QTemporaryDir dir;
        CHistoryTableModel model;
        int applied = 0;
        app.longest = {};
        const auto start = SteadyClock::now();
        SteadyClock::time_point modelDone;
        {
            CHistoryWorker worker(&model, HistoryOptions{});
            QObject::connect(&worker, &CHistoryWorker::signalCarApplied, [&] { ++applied; });
            worker.setScreenshotSaving(true, dir.path());
            for (int i = 0; i < kCars; ++i)
                worker.slotProcessLpr(makeCar(i, frame).release());
            while (applied < kCars)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            modelDone = SteadyClock::now();
        }
        const auto written = SteadyClock::now();
        int files = 0;
        const qint64 bytes = bytesUnder(dir.path(), &files);
        const double carSeconds = std::chrono::duration<double>(modelDone - start).count();
        const double writeSeconds = std::chrono::duration<double>(written - start).count();
        state.counters["cars_per_s"] = kCars / carSeconds;
        state.counters["writer_MB_per_s"] = double(bytes) / writeSeconds / 1e6;
        state.counters["jpeg_kB_per_car"] = double(bytes) / std::max(files, 1) / 1e3;
        state.counters["longest_gui_event_ms"] = std::chrono::duration<double, std::milli>(app.longest).count();
        state.counters["rows"] = model.rowCount();
        state.counters["lost_files"] = kCars - files;
    }
}
BENCHMARK(BM_CarsThroughHistory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What a repaint of the full history and a user's sort cost the GUI thread.
void BM_FullHistorySortAndRead(benchmark::State& state)
{
    CHistoryTableModel model;
    for (int i = 0; i < CHistoryTableModel::kMaxRows; ++i) {
        auto car = makeCar(i, {});
        car->plateText = QStringLiteral("%1").arg((i * 37) % 100);
        model.insertEvent(*car);
    }
    int column = CHistoryTableModel::kColumnNumber;
    for (auto _ : state) {
        model.sort(column, Qt::AscendingOrder);
        column = column == CHistoryTableModel::kColumnNumber ? CHistoryTableModel::kColumnTime
                                                             : CHistoryTableModel::kColumnNumber;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int c = 0; c < CHistoryTableModel::kColumnCount; ++c)
                benchmark::DoNotOptimize(model.index(row, c).data());
    }
}
BENCHMARK(BM_FullHistorySortAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
