// What one car update costs the GUI thread in the history as the program shows it: a shown history view
// (offscreen) with its photo and description (set up as the main window's form sets them), 10 or 100 cars,
// each with a plate picture and a screenshot, the newest car current. An iteration hands the view a later
// reading of that car the way recognition does (a new plate picture and technical data; with new_text 1
// also a new plate text) and counts only the processor time the GUI thread spends in the events that
// follow (the model change, the photo and description, the repaint): its own CPU clock, so a busy machine
// does not inflate it. With idle 1 the GUI thread sleeps 10 ms before each reading, as between the
// readings of a camera, so the figure includes refilling the processor's caches; with idle 0 the readings
// follow each other at once, as in a burst. The goal is a figure that does not grow with the rows.

#include <QApplication>
#include <QDeadlineTimer>
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

#include "detailslabel.h"
#include "historytablemodel.h"
#include "resultview.h"
#include "screenshotdrawer.h"
#include "settora.h"

namespace {

constexpr int kWaitMs = 5000;
constexpr int kIdleMs = 10;

std::chrono::nanoseconds threadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Adds up the processor time the GUI thread spends delivering events (nested deliveries counted once).
class CBusyTimeApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const auto start = threadCpuTime();
        const bool result = QApplication::notify(receiver, event);
        busy += threadCpuTime() - start;
        --m_depth;
        return result;
    }
    std::chrono::nanoseconds busy{};

private:
    int m_depth = 0;
};

CBusyTimeApplication& application()
{
    static int argc = 1;
    static char name[] = "historyview_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static CBusyTimeApplication app(argc, argv);
    return app;
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 50);
    return bytes;
}

// A plate crop as recognition makes it: about 200 x 46 pixels, stored as BMP.
QByteArray platePicture(int seed)
{
    QImage plate(204, 46, QImage::Format_RGB888);
    plate.fill(Qt::white);
    QPainter painter(&plate);
    painter.setPen(Qt::black);
    painter.drawRect(plate.rect().adjusted(1, 1, -2, -2));
    painter.drawText(plate.rect(), Qt::AlignCenter, QStringLiteral("AB%1CD").arg(seed % 1000, 3, 10, QLatin1Char('0')));
    painter.end();
    return encoded(plate, "BMP");
}

QByteArray screenshot()
{
    QImage frame(1280, 720, QImage::Format_RGB888);
    frame.fill(QColor(90, 110, 90));
    QPainter painter(&frame);
    painter.fillRect(400, 300, 480, 300, QColor(180, 40, 40));
    painter.end();
    return encoded(frame, "JPG");
}

std::unique_ptr<CLprEvent> makeCar(uint64_t id, int seed, int textSeed)
{
    auto car = std::make_unique<CLprEvent>();
    car->runtimeId = id;
    car->plateText = QStringLiteral("AB%1CD").arg(textSeed % 1000, 3, 10, QLatin1Char('0'));
    car->recognitionCounter = seed;
    car->processingTimeMs = float(seed % 50);
    car->frameTimestampMs = 1709820309123ull + id * 5000;
    car->zoneIndex = int(id % 4);
    car->movementType = CLprEvent::kMovementEnter;
    car->plateBmp = platePicture(seed);
    return car;
}

// The Results tab: the history over its photo and description.
struct HistoryWindow {
    explicit HistoryWindow(int rows)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&view, 3);
        layout->addWidget(&drawer, 1);
        layout->addWidget(&description, 1);
        view.setScreenShotDrawer(&drawer);
        view.setDescriptionLabel(&description);
        QFont font = description.font();
        font.setPointSize(9);
        font.setKerning(true);
        description.setFont(font);
        description.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        description.setWordWrap(true);
        description.setMargin(2);
        const QByteArray jpeg = screenshot();
        for (int i = 0; i < rows; ++i) {
            auto car = makeCar(uint64_t(i + 1), i, i);
            car->frameRgb = jpeg;
            view.historyModel()->insertEvent(*car);
        }
        window.resize(1500, 600);
        window.show();
        view.setCurrentIndex(view.historyModel()->index(0, 0));
        QTest::qWait(200);
    }

    QTemporaryDir dir;
    CSettora store{qPrintable(dir.filePath("Marquell.ini")), true};
    QWidget window;
    CResultView view{&store, ResultViewSettings{}, CResultView::kModeHistory, nullptr, HistoryOptions{}};
    CScreenShotDrawer drawer;
    CDetailsLabel description;
};

void BM_UpdateOfTheCurrentCar(benchmark::State& state)
{
    CBusyTimeApplication& app = application();
    HistoryWindow history(int(state.range(0)));
    const uint64_t newest = uint64_t(state.range(0));
    const bool newText = state.range(1) != 0;
    const bool idle = state.range(2) != 0;
    int applied = 0;
    int paints = 0;
    QObject::connect(history.view.historyModel(), &QAbstractItemModel::dataChanged, [&] { ++applied; });
    struct PaintCounter : QObject {
        int* paints;
        explicit PaintCounter(int* counter) : paints(counter) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    history.view.viewport()->installEventFilter(&counter);
    int seed = 1000;
    std::vector<double> costsMs;
    for (auto _ : state) {
        ++seed;
        auto update = makeCar(newest, seed, newText ? seed : int(newest - 1));
        update->updated = true;
        const int appliedBefore = applied;
        const int paintsBefore = paints;
        if (idle)
            QTest::qSleep(kIdleMs);
        app.busy = {};
        history.view.slotProcessLpr(update.release());
        // Waits in the event loop as the program does, woken by the worker's hand-over; the timer ends a
        // wait for an update that never comes.
        QDeadlineTimer deadline(kWaitMs);
        QTimer guard;
        guard.start(kWaitMs);
        bool done = false;
        while (!done && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            done = applied > appliedBefore && paints > paintsBefore;
        }
        QCoreApplication::processEvents();
        if (!done)
            state.SkipWithError("the update never reached the screen");
        state.SetIterationTime(std::chrono::duration<double>(app.busy).count());
        costsMs.push_back(std::chrono::duration<double, std::milli>(app.busy).count());
    }
    std::sort(costsMs.begin(), costsMs.end());
    state.counters["median_ms"] = costsMs[costsMs.size() / 2];
    state.counters["p90_ms"] = costsMs[costsMs.size() * 9 / 10];
    state.counters["rows"] = history.view.historyModel()->rowCount();
}
BENCHMARK(BM_UpdateOfTheCurrentCar)
    ->ArgsProduct({{10, 100}, {0, 1}, {1, 0}})
    ->ArgNames({"rows", "new_text", "idle"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
