/*
 * Tests the plate pattern models. Static models come from a sectioned rules file, where a line of
 * "l" and "n" becomes a pattern of letters "A" and digits "1". Learned models are counted from
 * readings, and their percentages, pruning and cap decide which patterns are rare. The last test
 * runs the static filter through the whole analytics on the fixture's directory.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analyticsfixture.h"
#include "platemodels.h"
#include "trackedcar.h"

namespace {

// The file name is fixed, so a second call in the same directory truncates and replaces the
// earlier rules.
QString writeRules(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("semantic.rules");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return path;
}

}  // namespace

TEST(PlateModels, RulesFileSectionsGiveStaticModels)
{
    QTemporaryDir dir;
    // Index 0 selects the first section and index 1 the second. The blank line is skipped and the
    // repeated "llnnnll" yields a single model.
    const QString path = writeRules(dir, "[eu]\nllnnnll\nlnnnll\n\nllnnnll\n[cis]\nlnnnlln\n");
    CPlateModels models;
    models.loadStaticModels(path, 0);
    EXPECT_EQ(models.staticModels(), QStringList({"AA111AA", "A111AA"}));
    // Index 2 has no section, so the list becomes empty rather than keeping the old models.
    models.loadStaticModels(path, 1);
    EXPECT_EQ(models.staticModels(), QStringList({"A111AA1"})) << "a reload replaces the models";
    models.loadStaticModels(path, 2);
    EXPECT_TRUE(models.staticModels().isEmpty());

    // Only lower-case "l" and "n" become pattern characters here: "LL-nnn" leaves just "111".
    models.loadStaticModels(writeRules(dir, "[eu]\nLL-nnn\n"), 0);
    EXPECT_EQ(models.staticModels(), QStringList({"111"}));
    // A rules file that cannot be opened also leaves no models.
    models.loadStaticModels(dir.filePath("absent.rules"), 0);
    EXPECT_TRUE(models.staticModels().isEmpty());
}

TEST(PlateModels, StaticModelsFilterReadings)
{
    QTemporaryDir dir;
    CPlateModels models;
    EXPECT_TRUE(models.fitsStaticModels("123")) << "no models: nothing is filtered";
    models.loadStaticModels(writeRules(dir, "[eu]\nllnnnll\nlnnnll\n"), 0);
    // "AB12CD" has the pattern llnnll, which is in neither model, yet it fits. Hyphens inside a
    // text are also accepted. Digits alone or letters alone do not fit.
    const std::pair<const char*, bool> cases[] = {
        {"AB123CD", true}, {"123", false}, {"AB12CD", true}, {"AB-123-CD", true}, {"ABCDEFG", false}};
    for (const auto& [text, fits] : cases)
        EXPECT_EQ(models.fitsStaticModels(text), fits) << text;
    EXPECT_TRUE(models.fitsStaticModels(QString::fromUtf8("АВ123СD"))) << "letters of any alphabet";
}

// Three readings are collected even though collectBeforeUseCount is 2. The count is looked up by
// pattern, so "XY999ZZ" reports the three readings of "AB123CD".
TEST(PlateModels, CollectsThenCorrectsRarePatterns)
{
    CPlateModels models;
    CPlateModels::Settings settings;
    settings.collectBeforeUseCount = 2;
    settings.minStatisticPercent = 10;
    models.setSettings(settings);
    for (int i = 0; i < 3; ++i) {
        CTrackedCar car = makeCar({"AB123CD"}, 0);
        models.collectOrCorrect(car);
    }
    EXPECT_EQ(models.readingsCollected(), 3);
    EXPECT_EQ(models.learnedModelCount("XY999ZZ"), 3);

    // Once collecting ends, readings are corrected toward the common pattern. The text loses its
    // extra character while its seven confidences stay as they were.
    CTrackedCar misread = makeCar({"AB123CD7"}, 0);
    models.collectOrCorrect(misread);
    EXPECT_EQ(models.learnedModelCount("AB123CD7"), 0) << "collecting is over";
    EXPECT_EQ(misread.text, "AB123CD") << "Stage 1: the last character was extra";
    EXPECT_EQ(misread.symbolConfidences.size(), 7u);

    CTrackedCar front = makeCar({"7AB123CD"}, 0);
    front.symbolConfidences.clear();
    models.collectOrCorrect(front);
    EXPECT_EQ(front.text, "AB123CD") << "Stage 2, without confidences to drop";
}

// The percentage is truncated: 1 of 41 readings is 2.4, so it gives 2, and 40 of 41 is 97.6, so it
// gives 97.
TEST(PlateModels, PercentIsAShareOfAllReadingsAndCountsAreCappedAndPruned)
{
    CPlateModels models;
    for (int i = 0; i < 40; ++i)
        models.addLearnedModel("AB123CD");
    models.addLearnedModel("A123CD");
    EXPECT_EQ(models.learnedModelPercent("A123CD"), 2);
    EXPECT_EQ(models.learnedModelPercent("XY999ZZ"), 97);
    EXPECT_EQ(models.learnedModelPercent(QString::fromUtf8("АВ123СD")), 0) << "no pattern outside ASCII";
    // A text with a hyphen is refused, and the call returns false.
    EXPECT_FALSE(models.addLearnedModel("AB-12"));

    for (int i = 0; i < 3; ++i)
        models.addLearnedModel("1111");
    // Pruning with 5 removes the patterns counted 3 and 1 times. The percentage is then taken of
    // the 40 readings that remain, so it gives 100.
    models.pruneLearnedModels(5);
    EXPECT_EQ(models.learnedModelCount("1111"), 0);
    EXPECT_EQ(models.learnedModelCount("A123CD"), 0);
    EXPECT_EQ(models.learnedModelPercent("AB123CD"), 100);

    // 10005 additions stop at a count of 10000.
    for (int i = 0; i < 10005; ++i)
        models.addLearnedModel("AA");
    EXPECT_EQ(models.learnedModelCount("AA"), 10000);
}

// With the rules written into the fixture's directory, the reload loads them. "12345" fits no
// model and yields no event, until static models are switched off.
TEST_F(AnalyticsTest, StaticModelsFromTheRulesFileDropReadingsThatFitNone)
{
    writeRules(m_dir, "[eu]\nllnnnll\n");
    reload({});
    EXPECT_TRUE(frame({{"12345"}}).empty());
    EXPECT_EQ(frame({{"AB123CD"}}).size(), 1u);
    reload({"Analytic.ModelsUseStaticModels 0"});
    EXPECT_EQ(frame({{"12345"}}).size(), 1u);
}
