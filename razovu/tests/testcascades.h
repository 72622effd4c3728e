#pragma once
// Tiny cascade models written by the tests, in the ".rcf" layout, served from a table of their own.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/modelstorage.h"
#include "detect/vdfilterdetector.h"
#include "rcfblob.h"

namespace Kesto::razovu::test {

class TestCascades {
public:
    enum class Stage { kAccepting, kRejecting, kNoFeatures };

    // Every stage of both cascades accepting, unless set otherwise.
    TestCascades() {
        for (const auto name : math::CVDFilterDetector::kOneRowStageNames) {
            Set(std::string(name), Stage::kAccepting);
        }
        for (const auto name : math::CVDFilterDetector::kTwoRowStageNames) {
            Set(std::string(name), Stage::kAccepting);
        }
    }

    void Set(const std::string& name, Stage stage) { blobs_[name] = MakeStage(stage); }
    void Remove(const std::string& name) { blobs_.erase(name); }
    void SetTwoRow(Stage stage) {
        for (const auto name : math::CVDFilterDetector::kTwoRowStageNames) {
            Set(std::string(name), stage);
        }
    }

    // Valid while this object lives and is not changed.
    std::vector<StorageEntry> Table() const {
        std::vector<StorageEntry> table;
        for (const auto& [name, blob] : blobs_) {
            table.push_back({blob.data(), static_cast<uint32_t>(blob.size()), name.c_str()});
        }
        return table;
    }

private:
    // One feature (left half against right half of the top rows) whose value, within -1..1,
    // always clears its threshold of -2: it votes 1, and the stage threshold decides the score.
    static std::vector<uint8_t> MakeStage(Stage stage) {
        std::vector<RcfTestFeature> features;
        if (stage != Stage::kNoFeatures) {
            features.push_back({{0, 0, 24, 9}, {24, 0, 48, 9}, -2.0, 1.0, 1.0});
        }
        return MakeRcfBlob(features, math::CVDFilterDetector::kWindowWidth, stage == Stage::kRejecting ? 2.0 : 0.5);
    }

    std::map<std::string, std::vector<uint8_t>> blobs_;
};

}  // namespace Kesto::razovu::test
