// CPU per plate reading with 50 cars tracked and readings arriving 25 times a second.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "event.h"
#include "eventlist.h"
#include "ieventssource.h"
#include "marquellanalytics.h"
#include "settora.h"

namespace {

// Cars set up before timing; runReadings checks the count again after the run.
constexpr int kTrackedCars = 50;
// 40 ms between readings gives 25 readings a second on the bench's clock.
constexpr uint64_t kReadingIntervalMs = 40;

// Receives every event the analytics post and only counts them, so posting adds nothing to the
// measurement.
class CCountingSink : public IEventsSource {
public:
    bool PostEvent(CEvent*) override
    {
        ++posted;
        return true;
    }
    int posted = 0;
};

// Builds a distinct plate for each n: a letter, three digits, two letters, then n + 10. For n = 1
// that is letters[1], 137, letters[0], letters[7], 11, giving "B137AO11".
QString plateText(int n)
{
    static const char letters[] = "ABCEHKMOPTXY";
    QString text;
    text += QLatin1Char(letters[n % 12]);
    text += QStringLiteral("%1").arg((n * 137) % 1000, 3, 10, QLatin1Char('0'));
    text += QLatin1Char(letters[(n / 12) % 12]);
    text += QLatin1Char(letters[(n * 7) % 12]);
    text += QStringLiteral("%1").arg(n + 10);
    return text;
}

// Each car gets its own place on a 10-by-5 grid, at x = 40 + (n % 10) * 180 and y = 100 + (n / 10)
// * 150. For example, n = 23 sits at (580, 400).
CEvent reading(const QString& text, int n)
{
    CEvent event;
    const auto set = [&](const char* key, const QString& value) { event.SetValue(key, value); };
    set("Class", "Status");
    set("Type", "DARavedov.LPR");
    set("State", "Detected");
    set("ChannelIndex", "0");
    set("ZoneIndex", "0");
    set("CoordsX", QString::number(40 + (n % 10) * 180));
    set("CoordsY", QString::number(100 + (n / 10) * 150));
    set("CoordsWidth", "120");
    set("CoordsHeight", "30");
    set("FrameTimeStampMs", "1700000000000");
    set("ProcessTimeMs", "35");
    set("PlateTTL", "5");
    set("Text", text);
    set("PlateRawText", text);
    set("PlateCountry", "RUS");
    set("PlateStandart", "3");
    set("PlateColor", "7");
    set("PlateColorConfidence", "0");
    set("PlateSharpness", "0.42");
    set("PlateContrast", "0.5");
    set("DetectTimeMs", "9");
    set("PrepareTimeMs", "4");
    set("RecognTimeMs", "12");
    set("AutoroiTimeMs", "3");
    set("MovementType", "Undefined");
    set("SymbolsCount", QString::number(text.size()));
    // One SymbolConfidence key for each character, matching SymbolsCount.
    for (qsizetype i = 0; i < text.size(); ++i)
        event.SetValue(QStringLiteral("SymbolConfidence_%1").arg(i), "0.93");
    set("PlateConfidence", "0.88");
    set("PlateAvgConfidence", "0.93");
    set("isAlive", "1");
    return event;
}

// Analytics with default settings and 50 cars being tracked; each reading is one frame.
class TrackingBench {
public:
    // Members are built in declaration order: the directory before the store file inside it, and
    // the store and sink before the analytics. The clock lambda reads m_now, so each step made by
    // feed reaches the analytics.
    TrackingBench()
        : m_store(m_dir.filePath("Marquell.ini").toUtf8().constData(), true),
          m_analytics(&m_store, &m_sink, false, [this] { return m_now; }, m_dir.path())
    {
        for (int n = 0; n < kTrackedCars; ++n) {
            m_known.push_back(reading(plateText(n), n));
            QString misread = plateText(n);
            // Index 2 is the second digit; changing it to 8 (or to 3 when it is already 8) keeps
            // the text one edit from its car's, e.g. "B137AO11" becomes "B187AO11".
            misread[2] = misread[2] == QLatin1Char('8') ? QLatin1Char('3') : QLatin1Char('8');
            m_misread.push_back(reading(misread, n));
            // Feeding each car once here creates all 50 tracked cars before timing starts.
            feed(m_known.back());
        }
    }

    void feed(const CEvent& prototype)
    {
        // The clock moves before each reading, so readings are 40 ms apart.
        m_now += kReadingIntervalMs;
        CEventList list;
        // A new event is built from the prototype, because getAnalyzedResults empties the list and
        // the prototypes must be reused.
        list.Append(new CEvent(&prototype));
        m_analytics.getAnalyzedResults(&list, m_jpeg.constData(), static_cast<int>(m_jpeg.size()), 0);
    }

    int tracked() const { return m_analytics.trackedCarCount(); }
    const std::vector<CEvent>& known() const { return m_known; }
    const std::vector<CEvent>& misread() const { return m_misread; }

private:
    QTemporaryDir m_dir;
    uint64_t m_now = 1'700'000'000'000;
    CCountingSink m_sink;
    CSettora m_store;
    CMarquellAnalytics m_analytics;
    QByteArray m_jpeg = QByteArray(60000, '\x5A');
    std::vector<CEvent> m_known;
    std::vector<CEvent> m_misread;
};

// Cycles through all 50 readings, so each car gets one reading every 50 iterations, 2000 ms apart
// on the bench's clock.
void runReadings(benchmark::State& state, bool misread)
{
    TrackingBench bench;
    const auto& readings = misread ? bench.misread() : bench.known();
    size_t next = 0;
    for (auto _ : state) {
        bench.feed(readings[next]);
        next = (next + 1) % readings.size();
    }
    // A count other than 50 means readings were taken as new cars or cars were lost.
    if (bench.tracked() != kTrackedCars)
        state.SkipWithError("readings did not stay with their cars");
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadingOfTrackedCar(benchmark::State& state) { runReadings(state, false); }
// A misread is not found by its text and is compared with every tracked car.
void BM_MisreadOfTrackedCar(benchmark::State& state) { runReadings(state, true); }

BENCHMARK(BM_ReadingOfTrackedCar);
BENCHMARK(BM_MisreadOfTrackedCar);

// The analytics own a timer and log through Qt: give them an application, and keep their debug lines
// out of the measurement.
struct QtSetUp {
    QtSetUp()
    {
        // Discards every Qt message for the whole process.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    // QCoreApplication keeps a reference to argc and uses argv, so both are members declared
    // before app and live as long as it.
    int argc = 1;
    char name[16] = "analytics_bench";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};
// A namespace-scope object, so it is constructed before the benchmarks run.
const QtSetUp qtSetUp;

}  // namespace
