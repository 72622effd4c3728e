#pragma once
// Plate readings as the recognition service reports them, a sink that records what is posted, and
// analytics on a settings file of the test's own with a clock the test moves.

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "event.h"
#include "eventlist.h"
#include "ieventssource.h"
#include "marquellanalytics.h"
#include "settora.h"

class CRecordingSink : public IEventsSource {
public:
    bool PostEvent(CEvent* event) override;
    std::vector<CEvent> withState(const QString& state) const;

    std::vector<CEvent> posted;
    std::function<void()> onPost;
};

// One plate reading; every field after the text has a default, so tables list only what matters.
struct PlateReading {
    PlateReading(QString plateText, int left = 100, int top = 50, int plateWidth = 120, int plateHeight = 30,
                int zoneIndex = 0, int ttl = 5, std::vector<double> symbolConfidences = {})
        : text(std::move(plateText)), x(left), y(top), width(plateWidth), height(plateHeight), zone(zoneIndex),
          ttlSeconds(ttl), confidences(std::move(symbolConfidences))
    {
    }
    PlateReading(const char* plateText) : PlateReading(QString::fromUtf8(plateText)) {}

    QString text;
    int x;
    int y;
    int width;
    int height;
    int zone;
    int ttlSeconds;
    // One confidence per character when empty, all 0.9.
    std::vector<double> confidences;
    QString rawText;
    // Keys of a car-number database entry the reading brings ("EtalonId", "Owner", ...); none when empty.
    std::vector<std::pair<QString, QString>> referenceKeys;
};

std::unique_ptr<CEvent> makeReading(const PlateReading& plate);
CTrackedCar makeCar(const PlateReading& plate, uint64_t seenMs);

class AnalyticsTest : public ::testing::Test {
protected:
    static constexpr uint64_t kStartMs = 1'700'000'000'000;

    void SetUp() override;
    // Recreates the store on a settings file with these lines and the analytics on it.
    void start(const QStringList& settingsLines);
    void reload(const QStringList& settingsLines);
    QString settingsPath() const { return m_dir.filePath("Marquell.ini"); }
    QStringList settingsFileLines() const;

    // One frame of readings after the clock moved on; returns what the analytics handed back.
    std::vector<CEvent> frame(const std::vector<PlateReading>& readings, uint64_t afterMs = 40,
                              const QByteArray& jpeg = {}, int channel = 0);

    uint64_t m_now = kStartMs;
    CRecordingSink m_sink;
    std::unique_ptr<CSettora> m_store;
    std::unique_ptr<CMarquellAnalytics> m_analytics;
    QTemporaryDir m_dir;
};
