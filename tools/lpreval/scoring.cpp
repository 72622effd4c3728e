/*
 * Scores one picture's reported plates against its labelled ones. ScorePlates gives each label at
 * most one reported plate. Matches decides which boxes may pair, and IntersectionOverUnion picks
 * the closest of them. The two texts are then compared through FoldLetterO and EditDistance and
 * recorded as per-plate SPlateCounts. Total and ScorePicture sum those counts, which callers add
 * across pictures with operator+= and turn into rates with Share.
 */
#include "scoring.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace Kesto::tools {

namespace {

// Least intersection over union for a reported box to match a label whose box does not hold the
// reported box's centre.
constexpr double kMinOverlap = 0.3;

}  // namespace

SPlateCounts& SPlateCounts::operator+=(const SPlateCounts& other)
{
    plates += other.plates;
    detected += other.detected;
    exact += other.exact;
    exactStrict += other.exactStrict;
    oneOff += other.oneOff;
    falsePlates += other.falsePlates;
    return *this;
}

double Share(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An odd count takes the middle value and an even count the mean of the two around it, so {1,
    // 3, 4, 10} gives 3.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double IntersectionOverUnion(const SBox& a, const SBox& b)
{
    const double width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const double height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // A zero or negative extent on either axis means the boxes only touch or lie apart, so they
    // share no area.
    if (width <= 0.0 || height <= 0.0)
        return 0.0;
    const double common = width * height;
    // The shared area is divided by the area either box covers. Two 10 x 10 boxes shifted 5 px
    // sideways share 50 and cover 150, giving 0.333.
    return common / (a.width * a.height + b.width * b.height - common);
}

bool Matches(const SBox& reported, const SBox& labelled)
{
    const double x = reported.left + reported.width / 2.0;
    const double y = reported.top + reported.height / 2.0;
    const bool centreInside = x >= labelled.left && x <= labelled.left + labelled.width && y >= labelled.top &&
                              y <= labelled.top + labelled.height;
    return centreInside || IntersectionOverUnion(reported, labelled) >= kMinOverlap;
}

std::string FoldLetterO(const std::string& text)
{
    std::string folded = text;
    for (char& ch : folded) {
        // Upper-casing first makes a lower-case o fold to 0 as well, and makes the folded
        // comparison ignore case.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (ch == 'O')
            ch = '0';
    }
    return folded;
}

int EditDistance(const std::string& a, const std::string& b)
{
    // This is a single-row Levenshtein table. row[j] holds the distance from the first i symbols
    // of a to the first j of b, and diagonal keeps the previous row's row[j - 1] before it is
    // overwritten. For example, "AB12" against "A812" ends at 1.
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

SPlateCounts SPictureScore::Total() const
{
    SPlateCounts total;
    for (const SPlateCounts& plate : labelled)
        total += plate;
    // Per-label outcomes never set falsePlates, so it comes from the reported flags alone.
    total.falsePlates = static_cast<int>(std::count(falseReported.begin(), falseReported.end(), true));
    return total;
}

SPictureScore ScorePlates(const std::vector<SScoredPlate>& labelled, const std::vector<SScoredPlate>& reported)
{
    SPictureScore score;
    // Marks reported plates already given to a label, so one reading never counts for two labels;
    // labels earlier in the list choose first.
    std::vector<bool> taken(reported.size(), false);
    for (const SScoredPlate& label : labelled) {
        SPlateCounts& outcome = score.labelled.emplace_back();
        outcome.plates = 1;
        int best = -1;
        double bestOverlap = -1.0;
        for (std::size_t i = 0; i < reported.size(); ++i) {
            if (taken[i] || !Matches(reported[i].box, label.box))
                continue;
            const double overlap = IntersectionOverUnion(reported[i].box, label.box);
            if (overlap > bestOverlap) {
                best = static_cast<int>(i);
                bestOverlap = overlap;
            }
        }
        if (best < 0)
            continue;
        taken[static_cast<std::size_t>(best)] = true;
        const std::string& read = reported[static_cast<std::size_t>(best)].text;
        outcome.detected = 1;
        // This is a raw comparison, so case and O versus 0 both count here.
        outcome.exactStrict = read == label.text ? 1 : 0;
        const int distance = EditDistance(FoldLetterO(read), FoldLetterO(label.text));
        outcome.exact = distance == 0 ? 1 : 0;
        outcome.oneOff = distance <= 1 ? 1 : 0;
    }
    for (const SScoredPlate& plate : reported) {
        // A reported plate is false only if it matches no label at all; one that matches a label
        // already taken by another reported plate is not false.
        const bool matchesAny = std::any_of(labelled.begin(), labelled.end(),
                                            [&](const SScoredPlate& label) { return Matches(plate.box, label.box); });
        score.falseReported.push_back(!matchesAny);
    }
    return score;
}

SPlateCounts ScorePicture(const std::vector<SScoredPlate>& labelled, const std::vector<SScoredPlate>& reported)
{
    return ScorePlates(labelled, reported).Total();
}

}  // namespace Kesto::tools
