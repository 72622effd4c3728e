#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu::math {

// One plate layout model ("DE_lll_ll_nnn"): "l" a letter, "n" a digit, "_" a gap.
struct SemanticsModel {
    static constexpr std::size_t kPatternSize = 20;  // NUL included
    static constexpr std::size_t kCountrySize = 4;   // NUL included

    int32_t length = 0;   // pattern characters, gaps included
    int32_t symbols = 0;  // pattern characters that are not gaps
    char pattern[kPatternSize] = {};
    char country[kCountrySize] = {};
};

// Builds the record of a model text; parts longer than their fields are cut to fit.
SemanticsModel MakeSemanticsModel(std::string_view text);

// Fit of a reading pattern (with one value per pattern character) to a model, or -1 when
// their symbol counts differ.
float ScoreModel(std::string_view pattern, const std::vector<float>& values, const SemanticsModel& model);

// The layout models of a location: the European set for 0, the CIS set for 1, all others else.
std::span<const std::string_view> SemanticsModelsFor(int location);

// A plate-text checker working with letter/digit layout models: finds the model that fits a
// reading best and replaces at most one symbol by its best alternative of the model's class.
class CSimpleSemantics : public ILprSemantics, public CLprLoggable {
public:
    CSimpleSemantics(int location, CLprLogSink* sink);

    LprResult ApproximateTextByModel(CLprPlateResult& plate) override;

    // Index of the best-fitting model, or -1.
    int SimpleSemantec(const CLprPlateResult& plate);
    const std::vector<SemanticsModel>& GetModels() const { return models_; }

private:
    void LoadModelCommonFromStorage();
    void ApplyModel(int index, CLprPlateResult& plate, int mostChanges) const;

    int location_;
    std::vector<SemanticsModel> models_;
};

}  // namespace Kesto::razovu::math
