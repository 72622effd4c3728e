/*
 * Test helpers: a sink that keeps copies of posted events, builders of plate readings and tracked
 * cars, and a fixture. The fixture writes a settings file, builds the store and the analytics on a
 * clock the test sets, and runs frames of readings through getAnalyzedResults.
 */
#include "analyticsfixture.h"

#include <QFile>

// The copy is stored before onPost runs, so the hook sees it; posting always returns true.
bool CRecordingSink::PostEvent(CEvent* event)
{
    posted.emplace_back(*event);
    if (onPost)
        onPost();
    return true;
}

std::vector<CEvent> CRecordingSink::withState(const QString& state) const
{
    std::vector<CEvent> found;
    for (const CEvent& event : posted) {
        if (event.GetValue("State") == state)
            found.push_back(event);
    }
    return found;
}

std::unique_ptr<CEvent> makeReading(const PlateReading& plate)
{
    auto event = std::make_unique<CEvent>();
    const auto set = [&](const char* key, const QString& value) { event->SetValue(key, value); };
    set("Class", "Status");
    set("Type", "DARavedov.LPR");
    set("State", "Detected");
    set("ChannelIndex", "0");
    set("ZoneIndex", QString::number(plate.zone));
    set("CoordsX", QString::number(plate.x));
    set("CoordsY", QString::number(plate.y));
    set("CoordsWidth", QString::number(plate.width));
    set("CoordsHeight", QString::number(plate.height));
    set("FrameTimeStampMs", "1000");
    set("ProcessTimeMs", "12");
    set("PlateTTL", QString::number(plate.ttlSeconds));
    set("Text", plate.text);
    set("PlateRawText", plate.rawText);
    // Reference keys come after Text and PlateRawText and before the fixed keys below, which
    // overwrite any of them with the same name.
    for (const auto& [key, value] : plate.referenceKeys)
        event->SetValue(key, value);
    set("PlateCountry", "RUS");
    set("PlateStandart", "3");
    set("PlateColor", "7");
    set("PlateColorConfidence", "0");
    set("PlateSharpness", "0.5");
    set("PlateContrast", "0.4");
    set("DetectTimeMs", "3");
    set("PrepareTimeMs", "2");
    set("RecognTimeMs", "5");
    set("AutoroiTimeMs", "1");
    set("MovementType", "Undefined");
    // Without given confidences each character gets 0.9; SymbolsCount follows the confidences, so
    // a test can give fewer confidences than characters.
    std::vector<double> confidences = plate.confidences;
    if (confidences.empty())
        confidences.assign(static_cast<size_t>(plate.text.size()), 0.9);
    set("SymbolsCount", QString::number(confidences.size()));
    for (size_t i = 0; i < confidences.size(); ++i)
        event->SetValue(QStringLiteral("SymbolConfidence_%1").arg(i), QString::number(confidences[i], 'g', 6));
    set("PlateConfidence", "0.8");
    set("PlateAvgConfidence", "0.9");
    set("isAlive", "1");
    return event;
}

CTrackedCar makeCar(const PlateReading& plate, uint64_t seenMs)
{
    const auto reading = makeReading(plate);
    CTrackedCar car(reading.get(), false);
    car.firstSeenMs = car.lastSeenMs = seenMs;
    return car;
}

void AnalyticsTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Self-learning off unless a test asks: collected patterns would correct texts in long sequences.
    start({"Analytic.ModelsUseSelfLearning 0"});
}

void AnalyticsTest::start(const QStringList& settingsLines)
{
    // The analytics are released before the store they point to, and the file is truncated and
    // rewritten on each call.
    m_analytics.reset();
    m_store.reset();
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settingsLines.join('\n').toUtf8());
    file.close();
    m_store = std::make_unique<CSettora>(settingsPath().toUtf8().constData(), true);
    m_analytics = std::make_unique<CMarquellAnalytics>(m_store.get(), &m_sink, false, [this] { return m_now; },
                                                       m_dir.path());
}

void AnalyticsTest::reload(const QStringList& settingsLines)
{
    // Each line splits at its first space, so "Analytic.ModelsUseSelfLearning 1" sets that key to
    // "1"; a line without a space gives the whole line as both key and value.
    for (const QString& line : settingsLines) {
        const qsizetype blank = line.indexOf(' ');
        m_store->SetValue(line.left(blank), line.mid(blank + 1));
    }
    m_analytics->loadConfig(m_store.get());
}

QStringList AnalyticsTest::settingsFileLines() const
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines are split at CRLF with empty ones skipped; an unreadable file gives no lines.
    return QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

std::vector<CEvent> AnalyticsTest::frame(const std::vector<PlateReading>& readings, uint64_t afterMs,
                                         const QByteArray& jpeg, int channel)
{
    // The clock moves before the call, so the analytics see the new time. An empty picture goes as
    // a null pointer with size 0, and the returned events are copies taken while the list still
    // lives.
    m_now += afterMs;
    CEventList list;
    for (const PlateReading& plate : readings)
        list.Append(makeReading(plate).release());
    m_analytics->getAnalyzedResults(&list, jpeg.isEmpty() ? nullptr : jpeg.constData(), static_cast<int>(jpeg.size()),
                                    channel);
    std::vector<CEvent> returned;
    for (int i = 0; i < list.Count(); ++i)
        returned.emplace_back(*list[i]);
    return returned;
}
