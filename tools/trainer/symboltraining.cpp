#include "symboltraining.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

#include "core/rcffilter.h"
#include "read/symbolearlyreject.h"
#include "symbolsamples.h"

namespace Kesto::tools {

namespace {

using razovu::math::kSymbolHeight;
using razovu::math::kSymbolWidth;
using razovu::math::kSymbolZeroCell;

constexpr int kNegativesPerPositive = 3;
constexpr int kConfidenceBins = 20;
constexpr const char* kConfidenceSuffix = "f2810.confidence";
// The weights are scaled to this share of the largest scale that drops no accepted validation
// candidate, within these bounds.
constexpr double kEarlyRejectMargin = 0.8;
constexpr double kMinWeightScale = 0.01;
constexpr double kMaxWeightScale = 100.0;

struct SEarlyReject {
    int count = 0;
    float offset = 0.0f;
};

SEarlyReject EarlyRejectOf(char symbol, const std::string& region)
{
    const std::size_t index = std::string_view(razovu::math::kTemplateSymbols).find(symbol);
    const razovu::math::SymbolEarlyReject& entry = razovu::math::kSymbolEarlyReject[index];
    return region == "sng" ? SEarlyReject{entry.sngCount, entry.sngOffset} : SEarlyReject{entry.euCount, entry.euOffset};
}

STrainingSet ToTrainingSet(const SSymbolPictures& pictures)
{
    STrainingSet set;
    for (const auto& picture : pictures.positives)
        set.positives.emplace_back(picture.data(), kSymbolWidth, kSymbolHeight);
    for (const auto& picture : pictures.negatives)
        set.negatives.emplace_back(picture.data(), kSymbolWidth, kSymbolHeight);
    return set;
}

std::vector<CPoolFeature> Fitted(const SRcfModel& model)
{
    std::vector<CPoolFeature> fitted;
    for (const SRcfFeature& feature : model.features)
        fitted.emplace_back(feature.a, feature.b, kSymbolWidth, kSymbolZeroCell);
    return fitted;
}

// The running vote sum after the first `count` features, as the filter has it at its early test.
float PartialSum(const SRcfModel& model, const std::vector<CPoolFeature>& fitted, const CIntegralSample& sample, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const SRcfFeature& feature = model.features[static_cast<std::size_t>(i)];
        if ((fitted[static_cast<std::size_t>(i)].Value(sample.Cells()) - feature.threshold) * feature.polarity > 0.0f)
            sum += feature.weight;
    }
    return sum;
}

// The reader takes a candidate as read when its best filter scores above 0. Junk scoring only just
// above the hit-rate threshold competes with the plate's symbols; a threshold raised by a share of
// the best validation score leaves it out.
void RaiseStageThreshold(SRcfModel& model, const STrainingSet& validation, double margin)
{
    const std::vector<CPoolFeature> fitted = Fitted(model);
    float best = 0.0f;
    for (const CIntegralSample& sample : validation.positives)
        best = std::max(best, CBoostedTrainer::Score(model, fitted, sample));
    model.stageThreshold += static_cast<float>(margin * best);
}

// The early test drops a candidate when scale * (partial - threshold) < offset. Every accepted
// validation candidate whose partial sum lies below the stage threshold bounds the scale.
double SafeWeightScale(const SRcfModel& model, const STrainingSet& validation, const SEarlyReject& early)
{
    const std::vector<CPoolFeature> fitted = Fitted(model);
    double largest = kMaxWeightScale / kEarlyRejectMargin;
    for (const auto* set : {&validation.positives, &validation.negatives}) {
        for (const CIntegralSample& sample : *set) {
            if (!(CBoostedTrainer::Score(model, fitted, sample) > 0.0f))
                continue;
            const double deficit = PartialSum(model, fitted, sample, early.count) - model.stageThreshold;
            if (deficit < 0.0)
                largest = std::min(largest, early.offset / deficit);
        }
    }
    return std::clamp(kEarlyRejectMargin * largest, kMinWeightScale, kMaxWeightScale);
}

void ScaleWeights(SRcfModel& model, double scale)
{
    for (SRcfFeature& feature : model.features)
        feature.weight = static_cast<float>(feature.weight * scale);
    model.stageThreshold = static_cast<float>(model.stageThreshold * scale);
}

bool LoadFilter(razovu::CRcfFilter& filter, const SRcfModel& model)
{
    return filter.LoadFromBlob(SerializeRcf(model)) && filter.SetWindowSize(kSymbolWidth, kSymbolWidth, kSymbolZeroCell);
}

// The high end is the best validation positive score; the bins count the positives per twentieth.
SConfidenceTable ConfidenceTable(const razovu::CRcfFilter& filter, const STrainingSet& validation)
{
    std::vector<float> scores;
    for (const CIntegralSample& sample : validation.positives)
        scores.push_back(filter.GetWeight(sample.Cells()));
    SConfidenceTable table;
    table.high = scores.empty() ? 0.0 : *std::max_element(scores.begin(), scores.end());
    table.values.assign(kConfidenceBins, 0.0);
    for (float score : scores) {
        if (score < 0.0f || !(table.high > 0.0))
            continue;
        const auto bin = static_cast<std::size_t>(std::min(kConfidenceBins - 1, static_cast<int>(score / table.high * kConfidenceBins)));
        table.values[bin] += 1.0;
    }
    return table;
}

struct SHeldOutReport {
    int samples = 0;
    int changed = 0;          // accept decisions that early reject turns around
    int stoppedEarly = 0;     // candidates the early test ended
    double hitRate = 0.0;
    double falsePositiveRate = 0.0;
};

// Reads held-out pictures the reader's way (the library's integral and filter), once with all
// features and once with the reader's early reject.
SHeldOutReport MeasureHeldOut(const SRcfModel& model, const SSymbolPictures& pictures, const SEarlyReject& early)
{
    razovu::CRcfFilter full;
    razovu::CRcfFilter stopping;
    SHeldOutReport report;
    if (!LoadFilter(full, model) || !LoadFilter(stopping, model) ||
        !stopping.SetEarlyReject(early.count, stopping.StageThreshold() + early.offset))
        return report;
    razovu::math::SymbolIntegral integral{};
    int accepted[2] = {0, 0};
    for (int positive = 0; positive < 2; ++positive) {
        for (const auto& picture : positive ? pictures.positives : pictures.negatives) {
            razovu::math::BuildSymbolIntegral(picture, integral);
            const float all = full.GetWeight(integral.data());
            const float stopped = stopping.GetWeight(integral.data());
            ++report.samples;
            report.changed += (all > 0.0f) != (stopped > 0.0f) ? 1 : 0;
            report.stoppedEarly += all != stopped ? 1 : 0;
            accepted[positive] += all > 0.0f ? 1 : 0;
        }
    }
    report.hitRate = pictures.positives.empty() ? 0.0 : double(accepted[1]) / double(pictures.positives.size());
    report.falsePositiveRate = pictures.negatives.empty() ? 0.0 : double(accepted[0]) / double(pictures.negatives.size());
    return report;
}

}  // namespace

int TrainSymbolFilter(const SSymbolTrainSettings& settings, const CPlateFonts& fonts)
{
    const std::string name = settings.out.substr(settings.out.find_last_of('/') + 1);
    const SEarlyReject early = EarlyRejectOf(settings.symbol, settings.region);
    if (settings.boost.features < early.count) {
        std::fprintf(stderr, "rcftrain: %s needs at least %d features for its early reject\n", name.c_str(), early.count);
        return 2;
    }
    const CSymbolSampleSource source(fonts, settings.region);
    std::printf("model=%s samples...\n", name.c_str());
    std::fflush(stdout);
    const STrainingSet training = ToTrainingSet(source.Make(settings.symbol, settings.positives, settings.negatives, settings.seed));
    const STrainingSet validation = ToTrainingSet(
        source.Make(settings.symbol, settings.validation, kNegativesPerPositive * settings.validation, settings.validationSeed));
    if (training.positives.empty() || training.negatives.empty() || validation.positives.empty()) {
        std::fprintf(stderr, "rcftrain: no symbol pictures for %s\n", name.c_str());
        return 1;
    }
    std::printf("model=%s positives=%zu negatives=%zu validation=%zu/%zu\n", name.c_str(), training.positives.size(),
                training.negatives.size(), validation.positives.size(), validation.negatives.size());
    CSeededRandom random(settings.seed);
    const CBoostedTrainer trainer(MakeFeaturePool(kSymbolWidth, kSymbolHeight, settings.pool, random), kSymbolWidth);
    SRcfModel model = trainer.Train(training, validation, settings.boost, [&](const SBoostProgress& p) {
        std::printf("model=%s features=%d/%d hit=%.4f fp=%.4f\n", name.c_str(), p.features, settings.boost.features,
                    p.hitRate, p.falsePositiveRate);
        std::fflush(stdout);
    });
    RaiseStageThreshold(model, validation, settings.acceptanceMargin);
    const double scale = SafeWeightScale(model, validation, early);
    ScaleWeights(model, scale);

    razovu::CRcfFilter filter;
    if (!LoadFilter(filter, model)) {
        std::fprintf(stderr, "rcftrain: the library cannot load %s\n", name.c_str());
        return 1;
    }
    const std::vector<CPoolFeature> fitted = Fitted(model);
    for (const auto* set : {&validation.positives, &validation.negatives}) {
        for (const CIntegralSample& sample : *set) {
            if (filter.GetWeight(sample.Cells()) != CBoostedTrainer::Score(model, fitted, sample)) {
                std::fprintf(stderr, "rcftrain: the library scores %s differently from training\n", name.c_str());
                return 1;
            }
        }
    }
    const SConfidenceTable table = ConfidenceTable(filter, validation);
    if (!(table.high > 0.0)) {
        std::fprintf(stderr, "rcftrain: %s accepts no validation symbol\n", name.c_str());
        return 1;
    }
    const SHeldOutReport heldOut = MeasureHeldOut(
        model, source.Make(settings.symbol, settings.heldOut, kNegativesPerPositive * settings.heldOut, settings.heldOutSeed),
        early);
    std::printf("model=%s scale=%.4f high=%.3f early=%d heldout=%d changed=%d stopped_early=%d hit=%.4f fp=%.4f\n",
                name.c_str(), scale, table.high, early.count, heldOut.samples, heldOut.changed, heldOut.stoppedEarly,
                heldOut.hitRate, heldOut.falsePositiveRate);
    if (!WriteRcfFile(settings.out, model) || !WriteModelBytes(settings.out + kConfidenceSuffix, SerializeConfidence(table))) {
        std::fprintf(stderr, "rcftrain: cannot write %s\n", settings.out.c_str());
        return 1;
    }
    std::printf("model=%s written\n", name.c_str());
    return 0;
}

}  // namespace Kesto::tools
