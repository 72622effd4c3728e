#include "country/simplesemantics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kesto::razovu::math {

namespace {

constexpr const char* kLoadName = "Kesto::razovu::math::CSimpleSemantics::LoadModelCommonFromStorage";
constexpr const char* kSemantecName = "Kesto::razovu::math::CSimpleSemantics::SimpleSemantec";
constexpr const char* kApproximateName = "Kesto::razovu::math::CSimpleSemantics::ApproximateTextByModel";

constexpr char kGap = '_';
constexpr char kLetter = 'l';
constexpr char kDigit = 'n';
constexpr float kGapScore = 0.07f;
constexpr float kGapValue = 1.0f;
// Symbol centres further apart than this times the mean step are separated by a gap.
constexpr float kGapStepRatio = 1.02f;
constexpr std::size_t kMinSymbols = 2;
constexpr std::size_t kMaxSymbols = 12;
// An alternative replaces the read symbol when it is this likely and this close to it.
constexpr float kMinAlternativeConfidence = 0.5f;
constexpr float kMaxConfidenceLead = 0.2f;

// Copies at most size - 1 characters and terminates the field.
void CopyBounded(char* field, std::size_t size, std::string_view text) {
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), count);
    field[count] = '\0';
}

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// The character at `index`, or NUL past the end, as the NUL-terminated field reads.
char At(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

// Share of the letter (or digit) reading among the recogniser's best letter and best digit.
float ClassShare(float own, float other) {
    const float sum = own + other;
    return sum == 0.0f ? 0.5f : own / sum;
}

struct ReadingPattern {
    std::string pattern;
    std::vector<float> values;
};

ReadingPattern MakeReadingPattern(const std::vector<CLprSymbol>& symbols) {
    const auto centreSum = [](const CLprSymbol& s) { return static_cast<float>(s.rect.left + s.rect.right); };
    float stepSum = 0.0f;
    for (std::size_t i = 1; i < symbols.size(); ++i) {
        stepSum += std::fabs(centreSum(symbols[i]) - centreSum(symbols[i - 1])) / 2.0f;
    }
    const float meanStep = stepSum / static_cast<float>(symbols.size() - 1);
    ReadingPattern reading;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const CLprSymbol& symbol = symbols[i];
        if (i > 0 && std::fabs(centreSum(symbol) - centreSum(symbols[i - 1])) / 2.0f > kGapStepRatio * meanStep) {
            reading.pattern.push_back(kGap);
            reading.values.push_back(kGapValue);
        }
        const bool digit = IsDigit(symbol.symbol);
        reading.pattern.push_back(digit ? kDigit : kLetter);
        reading.values.push_back(digit ? ClassShare(symbol.thirdConfidence, symbol.secondConfidence)
                                       : ClassShare(symbol.secondConfidence, symbol.thirdConfidence));
    }
    return reading;
}

}  // namespace

SemanticsModel MakeSemanticsModel(std::string_view text) {
    SemanticsModel model;
    const std::size_t gap = text.find(kGap);
    const std::string_view country = text.substr(0, gap);
    const std::string_view pattern = gap == std::string_view::npos ? std::string_view() : text.substr(gap + 1);
    CopyBounded(model.country, SemanticsModel::kCountrySize, country);
    CopyBounded(model.pattern, SemanticsModel::kPatternSize, pattern);
    const std::string_view stored(model.pattern);
    model.length = static_cast<int32_t>(stored.size());
    model.symbols = static_cast<int32_t>(stored.size() - static_cast<std::size_t>(std::count(stored.begin(), stored.end(), kGap)));
    return model;
}

float ScoreModel(std::string_view pattern, const std::vector<float>& values, const SemanticsModel& model) {
    const std::string_view layout(model.pattern);
    const auto symbols = static_cast<int32_t>(pattern.size() - static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), kGap)));
    if (symbols != model.symbols) {
        return -1.0f;
    }
    float score = 0.0f;
    std::size_t p = 0;
    std::size_t m = 0;
    for (int32_t k = 0; k < symbols; ++k) {
        // A gap of the reading is weighed against the model and passed; the model keeps its
        // place, so equal gaps are compared once more below.
        if (At(pattern, p) == kGap) {
            score += At(layout, m) == kGap ? kGapScore : -kGapScore;
            ++p;
        } else if (At(layout, m) == kGap) {
            score -= kGapScore;
            ++m;
        }
        const float value = p < values.size() ? values[p] : 0.0f;
        score += At(pattern, p) == At(layout, m) ? value : 1.0f - value;
        ++p;
        ++m;
    }
    return score;
}

CSimpleSemantics::CSimpleSemantics(int location, CLprLogSink* sink) : CLprLoggable(sink), location_(location) {
    LoadModelCommonFromStorage();
}

void CSimpleSemantics::LoadModelCommonFromStorage() {
    const std::span<const std::string_view> texts = SemanticsModelsFor(location_);
    models_.clear();
    models_.reserve(texts.size());
    for (const std::string_view text : texts) {
        models_.push_back(MakeSemanticsModel(text));
    }
    LogMessage(kLevelConfig, kModuleSemantics, "%s - Read  %03d models", kLoadName, static_cast<int>(models_.size()));
}

int CSimpleSemantics::SimpleSemantec(const CLprPlateResult& plate) {
    int best = -1;
    std::string pattern;
    if (plate.symbols.size() >= kMinSymbols && plate.symbols.size() <= kMaxSymbols) {
        const ReadingPattern reading = MakeReadingPattern(plate.symbols);
        pattern = reading.pattern;
        float bestScore = 0.0f;
        // A reading longer than the model field can never equal a model.
        for (std::size_t i = 0; pattern.size() < SemanticsModel::kPatternSize && i < models_.size(); ++i) {
            const float score = ScoreModel(reading.pattern, reading.values, models_[i]);
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
    }
    const SemanticsModel* model = best >= 0 ? &models_[static_cast<std::size_t>(best)] : nullptr;
    LogMessage(kLevelDetail, kModuleSemantics, "%s - best index for <%s> is %03d <%s%s>", kSemantecName,
               pattern.c_str(), best, model ? model->country : "NO", model ? model->pattern : "NO");
    return best;
}

void CSimpleSemantics::ApplyModel(int index, CLprPlateResult& plate, int mostChanges) const {
    const std::string_view layout(models_[static_cast<std::size_t>(index)].pattern);
    struct Change {
        std::size_t position;
        char symbol;
        float confidence;
    };
    std::vector<Change> changes;
    int counted = 0;
    std::size_t k = 0;
    for (const char kind : layout) {
        if (kind == kGap) {
            continue;
        }
        if (k >= plate.symbols.size()) {
            break;
        }
        const CLprSymbol& symbol = plate.symbols[k];
        const bool letter = kind == kLetter;
        const char alternative = letter ? symbol.secondSymbol : symbol.thirdSymbol;
        const float confidence = letter ? symbol.secondConfidence : symbol.thirdConfidence;
        if (alternative != 0 && confidence > kMinAlternativeConfidence && alternative != symbol.symbol &&
            symbol.confidence - confidence < kMaxConfidenceLead) {
            changes.push_back({k, alternative, confidence});
            // "O" for "0" at a digit position is always safe and does not use up the budget.
            const bool letterO = kind == kDigit && symbol.symbol == 'O' && alternative == '0';
            counted += letterO ? 0 : 1;
        }
        ++k;
    }
    if (counted > mostChanges) {
        return;
    }
    for (const Change& change : changes) {
        plate.symbols[change.position].symbol = change.symbol;
        plate.symbols[change.position].confidence = change.confidence;
    }
    plate.text.clear();
    for (const CLprSymbol& symbol : plate.symbols) {
        plate.text.push_back(symbol.symbol);
    }
}

LprResult CSimpleSemantics::ApproximateTextByModel(CLprPlateResult& plate) {
    if (models_.empty()) {
        LogMessage(kLevelConfig, kModuleSemantics, "%s - Can not approximate text by model - 0 modelsCount",
                   kApproximateName);
        return kLprSemanticsNotInit;
    }
    const int index = SimpleSemantec(plate);
    if (index >= 0 && static_cast<std::size_t>(index) < models_.size()) {
        ApplyModel(index, plate, 1);
        const SemanticsModel& model = models_[static_cast<std::size_t>(index)];
        LogMessage(kLevelFrame, kModuleSemantics, "%s - Detected model %03d for <%s> -> <%s>  standart <%s>, country <%s>",
                   kApproximateName, index, plate.rawText.c_str(), plate.text.c_str(), model.pattern, model.country);
    } else {
        LogMessage(kLevelConfig, kModuleSemantics, "%s - Unknown model %03d for <%s>", kApproximateName, index,
                   plate.rawText.c_str());
    }
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
