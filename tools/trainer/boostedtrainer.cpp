/*
 * Trains one boosted stage. Train labels the training samples, precomputes each pool feature's
 * value on each sample plus a value-sorted order, then runs one AdaBoost round per requested
 * feature. In each round the pool is split among threads, BestStump scans every feature's sorted
 * values for the cut with least weighted error, and the lowest error, lowest feature index on
 * ties, is appended to the model with weight alpha. Sample weights are then raised on misses and
 * renormalized, the validation positives' running sums grow by the new vote, and the stage
 * threshold is reset from them. Score recomputes the same single-precision sum.
 */
#include "boostedtrainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

namespace Kesto::tools {

namespace {

// Keeps log((1 - e) / e) finite: a perfect stump would otherwise get infinite weight; at 1e-10
// alpha tops out near 0.5 * ln(1e10), about 11.5.
constexpr double kMinError = 1e-10;

struct SStump {
    // Starts at the largest double, so any stump found replaces it.
    double error = std::numeric_limits<double>::max();
    float threshold = 0.0f;
    float polarity = 1.0f;
    std::size_t feature = 0;
};

// Runs fn(first, end) over [0, count) split evenly into `threads` parts, joined before returning.
template <typename Fn>
void InParallel(std::size_t count, int threads, Fn fn)
{
    // At least one part; the last part runs on the calling thread, so a count of one starts no
    // thread.
    const std::size_t parts = static_cast<std::size_t>(std::max(1, threads));
    std::vector<std::thread> workers;
    for (std::size_t part = 0; part < parts; ++part) {
        // Integer shares cover the range without gaps, e.g. 10 items in 3 parts give [0,3), [3,6),
        // [6,10).
        const std::size_t first = count * part / parts;
        const std::size_t end = count * (part + 1) / parts;
        if (part + 1 == parts)
            fn(first, end);
        else
            workers.emplace_back(fn, first, end);
    }
    for (std::thread& worker : workers)
        worker.join();
}

bool Votes(float value, float threshold, float polarity)
{
    // Strictly greater: a value equal to the threshold never votes; polarity -1 turns it into a
    // vote below.
    return (value - threshold) * polarity > 0.0f;
}

// The best threshold of one feature over samples sorted by value: every cut between two distinct
// values, both polarities. The cut lies strictly between the two values in single precision.
SStump BestStump(const std::vector<float>& values, const std::vector<uint32_t>& order,
                 const std::vector<double>& weights, const std::vector<int8_t>& labels, double positiveTotal,
                 double negativeTotal)
{
    SStump best;
    double positiveBelow = 0.0;
    double negativeBelow = 0.0;
    // The last sample has no next value to cut against.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        const uint32_t sample = order[i];
        (labels[sample] > 0 ? positiveBelow : negativeBelow) += weights[sample];
        const float low = values[sample];
        const float high = values[order[i + 1]];
        // Equal values allow no cut between them; their weights still accumulate, so a run of ties
        // is always kept on one side.
        if (!(low < high))
            continue;
        const float cut = low + (high - low) / 2.0f;
        // Between two adjacent floats the midpoint rounds onto one of them, so such a pair yields
        // no cut.
        if (!(low < cut && cut < high))
            continue;
        // Polarity +1 votes above the cut, -1 below it.
        const double upError = positiveBelow + (negativeTotal - negativeBelow);
        // Up errs on positives below and negatives above the cut, down the reverse; the two always
        // sum to the total weight.
        const double downError = negativeBelow + (positiveTotal - positiveBelow);
        // Strict comparisons keep the first, lowest cut on equal error, and prefer polarity +1
        // over -1 there.
        if (upError < best.error)
            best = {upError, cut, 1.0f, 0};
        if (downError < best.error)
            best = {downError, cut, -1.0f, 0};
    }
    return best;
}

}  // namespace

CBoostedTrainer::CBoostedTrainer(std::vector<CPoolFeature> pool, int window) : pool_(std::move(pool)), window_(window)
{
}

float CBoostedTrainer::Score(const SRcfModel& model, const std::vector<CPoolFeature>& fitted,
                             const CIntegralSample& sample)
{
    // Summed in float in feature order, as the trainer's validation sums are.
    float sum = 0.0f;
    for (std::size_t i = 0; i < model.features.size(); ++i) {
        const SRcfFeature& feature = model.features[i];
        // fitted must hold the model's features in model order.
        sum += Votes(fitted[i].Value(sample.Cells()), feature.threshold, feature.polarity) ? feature.weight : 0.0f;
    }
    return sum - model.stageThreshold;
}

SRcfModel CBoostedTrainer::Train(const STrainingSet& training, const STrainingSet& validation,
                                 const SBoostSettings& settings,
                                 const std::function<void(const SBoostProgress&)>& progress) const
{
    // Positives first, then negatives; labels runs in step with samples, +1 or -1.
    std::vector<const CIntegralSample*> samples;
    std::vector<int8_t> labels;
    for (const CIntegralSample& sample : training.positives) {
        samples.push_back(&sample);
        labels.push_back(1);
    }
    for (const CIntegralSample& sample : training.negatives) {
        samples.push_back(&sample);
        labels.push_back(-1);
    }
    // Every feature's value on every sample, and the samples in value order, computed once.
    std::vector<std::vector<float>> values(pool_.size());
    std::vector<std::vector<uint32_t>> orders(pool_.size());
    // Each thread fills a disjoint range of features, so no locking is needed.
    InParallel(pool_.size(), settings.threads, [&](std::size_t first, std::size_t end) {
        for (std::size_t f = first; f < end; ++f) {
            values[f].resize(samples.size());
            for (std::size_t s = 0; s < samples.size(); ++s)
                values[f][s] = pool_[f].Value(samples[s]->Cells());
            orders[f].resize(samples.size());
            std::iota(orders[f].begin(), orders[f].end(), 0u);
            // Stable, so equal values stay in sample order and the scans do not depend on how
            // features were split.
            std::stable_sort(orders[f].begin(), orders[f].end(),
                             [&](uint32_t l, uint32_t r) { return values[f][l] < values[f][r]; });
        }
    });
    // Each class starts with half of the weight.
    std::vector<double> weights(samples.size());
    for (std::size_t s = 0; s < samples.size(); ++s)
        weights[s] = 0.5 / static_cast<double>(labels[s] > 0 ? training.positives.size() : training.negatives.size());

    SRcfModel model;
    model.window = window_;
    std::vector<CPoolFeature> chosen;
    std::vector<float> validationPositive(validation.positives.size(), 0.0f);
    std::vector<float> validationNegative(validation.negatives.size(), 0.0f);
    // Sum of all alphas, used only when there are no validation positives.
    float weightSum = 0.0f;
    for (int round = 0; round < settings.features; ++round) {
        double positiveTotal = 0.0;
        double negativeTotal = 0.0;
        for (std::size_t s = 0; s < samples.size(); ++s)
            (labels[s] > 0 ? positiveTotal : negativeTotal) += weights[s];
        // One best stump per thread slot, merged after the join.
        std::vector<SStump> bestPerThread(static_cast<std::size_t>(std::max(1, settings.threads)));
        const std::size_t parts = bestPerThread.size();
        InParallel(parts, static_cast<int>(parts), [&](std::size_t first, std::size_t end) {
            for (std::size_t part = first; part < end; ++part) {
                // The same split rule as InParallel, applied to the pool within each part.
                for (std::size_t f = pool_.size() * part / parts; f < pool_.size() * (part + 1) / parts; ++f) {
                    SStump stump = BestStump(values[f], orders[f], weights, labels, positiveTotal, negativeTotal);
                    stump.feature = f;
                    if (stump.error < bestPerThread[part].error)
                        bestPerThread[part] = stump;
                }
            }
        });
        // Ties go to the lowest feature index, so the result does not depend on the thread count.
        SStump best;
        for (const SStump& stump : bestPerThread) {
            if (stump.error < best.error || (stump.error == best.error && stump.feature < best.feature))
                best = stump;
        }
        // Normalized by the total weight; e.g. error 0.2 gives alpha 0.5 * ln 4, about 0.693.
        const double error = std::clamp(best.error / (positiveTotal + negativeTotal), kMinError, 1.0 - kMinError);
        const float alpha = static_cast<float>(0.5 * std::log((1.0 - error) / error));
        const CPoolFeature& feature = pool_[best.feature];
        // Stores both rectangles, cut, polarity and alpha, the order the model file is written in.
        model.features.push_back({feature.A(), feature.B(), best.threshold, best.polarity, alpha});
        chosen.push_back(feature);
        weightSum += alpha;
        // Weights grow on the samples this stump got wrong.
        double total = 0.0;
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const bool vote = Votes(values[best.feature][s], best.threshold, best.polarity);
            const bool right = vote == (labels[s] > 0);
            // Right samples shrink by e^-alpha, wrong ones grow by e^alpha; the loop after divides
            // by the total so weights again sum to 1.
            weights[s] *= std::exp(right ? -alpha : alpha);
            total += weights[s];
        }
        for (double& weight : weights)
            weight /= total;
        // Running validation sums, in feature order as the library adds them.
        auto addVote = [&](const std::vector<CIntegralSample>& set, std::vector<float>& sums) {
            for (std::size_t s = 0; s < set.size(); ++s)
                sums[s] += Votes(feature.Value(set[s].Cells()), best.threshold, best.polarity) ? alpha : 0.0f;
        };
        addVote(validation.positives, validationPositive);
        addVote(validation.negatives, validationNegative);

        // The stage threshold: just below the score that keeps the target share of validation positives.
        std::vector<float> sorted = validationPositive;
        std::sort(sorted.begin(), sorted.end());
        // Positives allowed below the threshold: with 40 and a target of 0.95, floor(0.05 * 40) is
        // 2, so sorted[2] is the lowest kept score and at least 38 pass.
        const auto missed = static_cast<std::size_t>(std::floor((1.0 - settings.targetHitRate) * sorted.size()));
        // nextafter toward minus infinity gives the largest float below that score, so it and
        // every higher score minus the threshold are strictly above zero.
        model.stageThreshold = sorted.empty() ? weightSum / 2.0f
                                              : std::nextafter(sorted[std::min(missed, sorted.size() - 1)],
                                                               -std::numeric_limits<float>::infinity());
        const int count = round + 1;
        // The max keeps a reportEvery of zero or less from dividing by zero.
        if (count % std::max(1, settings.reportEvery) == 0 || count == settings.features) {
            auto accepted = [&](const std::vector<float>& sums) {
                const auto n = std::count_if(sums.begin(), sums.end(),
                                             [&](float sum) { return sum - model.stageThreshold > 0.0f; });
                // An empty set reports a rate of 0.
                return sums.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(sums.size());
            };
            progress({count, accepted(validationPositive), accepted(validationNegative)});
        }
    }
    return model;
}

}  // namespace Kesto::tools
