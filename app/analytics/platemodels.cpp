/*
 * Reduces plate texts to patterns of "A" for a letter and "1" for a digit, and keeps two kinds of
 * them. Static patterns come from one section of the plate-rules file, and fitsStaticModels
 * measures a reading's edit distance against them. Learned patterns are counts: collectOrCorrect
 * counts the patterns of the first readings, then shortens a rare text by one character at an end
 * when the shorter text has a common pattern. pruneIfDue drops patterns that stayed rare.
 */
#include "platemodels.h"

#include <QFile>
#include <QTextStream>
#include <limits>

#include "carmatching.h"
#include "log.h"
#include "trackedcar.h"

namespace {

// A pattern's count stops here, and so does its share of the total, so the percentages keep adding
// up.
constexpr int kMaxModelCount = 10000;
// The plate-model check looks at patterns only, never at time: readings "far apart".
constexpr uint64_t kPatternCompareTimeB = 65535;

QString sectionForLocation(int location)
{
    switch (location) {
    case 0:
        return QStringLiteral("[eu]");
    case 1:
        return QStringLiteral("[cis]");
    default:
        return {};
    }
}

// Lowercase l stands for a letter and n for a digit; every other character except A and 1 is
// dropped, so "l nnn ll" becomes "A111AA".
QString ruleToClassString(QString rule)
{
    rule.replace(QLatin1Char('l'), QLatin1Char('A')).replace(QLatin1Char('n'), QLatin1Char('1'));
    QString classString;
    for (const QChar c : rule) {
        if (c == QLatin1Char('A') || c == QLatin1Char('1'))
            classString += c;
    }
    return classString;
}

}  // namespace

// Models are cleared first, so an unreadable file leaves none, and every text then fits. Lines are
// taken from the exact header line of the section up to the next header, and duplicates are kept
// once.
void CPlateModels::loadStaticModels(const QString& rulesFilePath, int location)
{
    m_staticModels.clear();
    const QString wanted = sectionForLocation(location);
    if (wanted.isEmpty())
        return;
    QFile file(rulesFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    bool taking = false;
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(QLatin1Char('['))) {
            if (line == wanted)
                taking = true;
            else if (taking)
                break;
            continue;
        }
        if (!taking || line.isEmpty())
            continue;
        const QString model = ruleToClassString(line);
        if (!m_staticModels.contains(model))
            m_staticModels.append(model);
    }
}

// Models whose length differs by more than the largest distance are skipped, and a distance of 0
// ends the search. Best starts at the text length, so a text no longer than the largest distance
// always fits.
bool CPlateModels::fitsStaticModels(const QString& text) const
{
    if (!m_settings.useStaticModels || m_staticModels.isEmpty())
        return true;
    const QString classString = staticClassString(text);
    auto best = static_cast<long long>(text.size());
    const auto limit = static_cast<unsigned>(std::max(0, m_settings.maxDistance));
    for (const QString& model : m_staticModels) {
        if (std::abs(model.size() - classString.size()) > m_settings.maxDistance)
            continue;
        const unsigned distance = Kesto::analytics::levenshteinCompare(classString, model, 0, kPatternCompareTimeB, limit);
        best = std::min<long long>(best, distance);
        if (distance == 0)
            break;
    }
    return best <= m_settings.maxDistance;
}

// With collectBeforeUseCount 50, readings 0 through 50 are counted, 51 in all. Later, a text at or
// above the minimum share stays as it is. Otherwise the stages are tried in order (cut last, cut
// first, cut both), and the first that succeeds ends it.
void CPlateModels::collectOrCorrect(CTrackedCar& car)
{
    if (m_readingsCollected <= m_settings.collectBeforeUseCount) {
        addLearnedModel(car.text);
        ++m_readingsCollected;
        return;
    }
    if (learnedModelPercent(car.text) >= m_settings.minStatisticPercent)
        return;
    correctedByStage(car, 0, 1, 1) || correctedByStage(car, 1, 0, 2) || correctedByStage(car, 1, 1, 3);
}

// The shorter text must be strictly above the minimum share. Example: "X123AB7" has a rare
// pattern; stage 1 gives "X123AB", whose pattern A111AA holds 40 percent against a minimum of 10,
// so the text becomes "X123AB" and the last confidence is dropped.
bool CPlateModels::correctedByStage(CTrackedCar& car, qsizetype cutFront, qsizetype cutBack, int stage) const
{
    const qsizetype keep = car.text.size() - cutFront - cutBack;
    if (keep <= 0)
        return false;
    const QString shorter = car.text.mid(cutFront, keep);
    const int percent = learnedModelPercent(shorter);
    if (percent <= m_settings.minStatisticPercent)
        return false;
    Log(Kesto::log::kAnalytics, "CMA: new plate number changed due model stat: %s -> %s, percent %d, Stage %d",
        qUtf8Printable(car.text), qUtf8Printable(shorter), percent, stage);
    car.text = shorter;
    // Confidences may be absent (ignored, or fewer than the characters): drop only what is there.
    auto& confidences = car.symbolConfidences;
    if (cutBack && !confidences.empty())
        confidences.pop_back();
    if (cutFront && !confidences.empty())
        confidences.erase(confidences.begin());
    return true;
}

bool CPlateModels::addLearnedModel(const QString& text)
{
    const QString classString = learnedClassString(text);
    if (classString.isNull())
        return false;
    int& count = m_learnedModels[classString];
    if (count < kMaxModelCount) {
        ++count;
        ++m_learnedTotal;
    }
    return true;
}

// Rounded down: 3 of 7 readings give 42, and with nothing counted the share is 0.
int CPlateModels::learnedModelPercent(const QString& text) const
{
    const int count = learnedModelCount(text);
    return m_learnedTotal > 0 ? static_cast<int>(count * 100LL / m_learnedTotal) : 0;
}

int CPlateModels::learnedModelCount(const QString& text) const
{
    const QString classString = learnedClassString(text);
    if (classString.isNull())
        return 0;
    const auto found = m_learnedModels.find(classString);
    return found == m_learnedModels.end() ? 0 : found->second;
}

// Removed counts leave the total too, so the remaining shares are of what is left.
void CPlateModels::pruneLearnedModels(int minimumCount)
{
    std::erase_if(m_learnedModels, [&](const auto& model) {
        if (model.second >= minimumCount)
            return false;
        m_learnedTotal -= model.second;
        return true;
    });
}

void CPlateModels::pruneIfDue()
{
    if (m_settings.useSelfLearning && m_readingsCollected > m_settings.collectBeforeUseCount &&
        m_settings.minCountForKeep > 0)
        pruneLearnedModels(m_settings.minCountForKeep);
}

QString CPlateModels::staticClassString(const QString& text)
{
    QString classString;
    for (const QChar c : text) {
        if (c.isDigit())
            classString += QLatin1Char('1');
        else if (c.isLetter())
            classString += QLatin1Char('A');
    }
    return classString;
}

// Any non-ASCII letter, space or sign makes the result null, so such texts are neither counted nor
// given a share.
QString CPlateModels::learnedClassString(const QString& text)
{
    QString classString(QLatin1String(""));
    for (const QChar c : text) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            classString += QLatin1Char('1');
        else if ((c.unicode() >= 'A' && c.unicode() <= 'Z') || (c.unicode() >= 'a' && c.unicode() <= 'z'))
            classString += QLatin1Char('A');
        else
            return {};
    }
    return classString;
}
