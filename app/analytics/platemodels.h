#pragma once
// Patterns of letters and digits that plate texts follow: static ones from the plate-rules file filter
// readings, learned ones count the patterns seen and correct rare readings.

#include <QString>
#include <QStringList>
#include <map>

class CTrackedCar;

class CPlateModels {
public:
    struct Settings {
        bool useStaticModels = true;
        int maxDistance = 1;
        bool useSelfLearning = true;
        int collectBeforeUseCount = 50;
        int minStatisticPercent = 10;
        int minCountForKeep = 5;
    };

    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings) { m_settings = settings; }

    // Replaces the static models by the rules of the file's section for the location ("[eu]" for 0,
    // "[cis]" for 1); nothing is loaded for another location or a file that cannot be read.
    void loadStaticModels(const QString& rulesFilePath, int location);
    void clearStaticModels() { m_staticModels.clear(); }
    const QStringList& staticModels() const { return m_staticModels; }
    // True when static models are off or none are loaded, or the reading's pattern is within the
    // largest model distance of one of them.
    bool fitsStaticModels(const QString& text) const;

    // Counts the car's text while readings are being collected; afterwards corrects a text of a rare
    // pattern by cutting a character at either end when that gives a common one.
    void collectOrCorrect(CTrackedCar& car);
    bool addLearnedModel(const QString& text);
    // Share of the text's pattern among all counted readings, 0 to 100.
    int learnedModelPercent(const QString& text) const;
    int learnedModelCount(const QString& text) const;
    void pruneLearnedModels(int minimumCount);
    // Pruning once collecting is over, as the settings ask.
    void pruneIfDue();
    int readingsCollected() const { return m_readingsCollected; }

    // Pattern of a text: "1" for a digit, "A" for a letter of any alphabet, other characters left out.
    static QString staticClassString(const QString& text);
    // Pattern from ASCII letters and digits only; a null text when any other character is present.
    static QString learnedClassString(const QString& text);

private:
    bool correctedByStage(CTrackedCar& car, qsizetype cutFront, qsizetype cutBack, int stage) const;

    Settings m_settings;
    QStringList m_staticModels;
    std::map<QString, int> m_learnedModels;
    long long m_learnedTotal = 0;
    int m_readingsCollected = 0;
};
