#pragma once

#include <functional>
#include <string>
#include <vector>

#include "featurepool.h"
#include "integralsample.h"
#include "rcfmodel.h"

namespace Kesto::tools {

struct STrainingSet {
    std::vector<CIntegralSample> positives;
    std::vector<CIntegralSample> negatives;
};

struct SBoostSettings {
    int features = 100;
    // Share of validation positives the finished filter must accept; the stage threshold is set
    // on the validation set, never on the training positives (those overfit).
    double targetHitRate = 0.995;
    int threads = 1;
    // Progress is reported after every this many features and after the last.
    int reportEvery = 10;
};

struct SBoostProgress {
    int features = 0;
    double hitRate = 0.0;            // validation positives accepted
    double falsePositiveRate = 0.0;  // validation negatives accepted
};

// Discrete AdaBoost of two-rectangle stumps. Each round picks, over the whole pool, the feature and
// threshold with the least weighted error; a feature votes its weight when
// (value - threshold) * polarity > 0, the votes are summed in feature order in single precision,
// and the stage threshold is subtracted: the same sum the library's filter computes.
class CBoostedTrainer {
public:
    CBoostedTrainer(std::vector<CPoolFeature> pool, int window);

    SRcfModel Train(const STrainingSet& training, const STrainingSet& validation, const SBoostSettings& settings,
                    const std::function<void(const SBoostProgress&)>& progress) const;

    // The model's score of a sample: the votes summed in order, minus the stage threshold.
    static float Score(const SRcfModel& model, const std::vector<CPoolFeature>& fitted, const CIntegralSample& sample);

private:
    std::vector<CPoolFeature> pool_;
    int window_;
};

}  // namespace Kesto::tools
