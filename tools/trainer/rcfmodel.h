#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Kesto::tools {

// One weak classifier of an ".rcf" filter: rectangle A, rectangle B (left, top, right, bottom,
// right and bottom exclusive) and its stump. The numbers are kept in single precision, as the
// library narrows them on loading, so what is trained is exactly what is evaluated.
struct SRcfFeature {
    std::array<int32_t, 4> a{};
    std::array<int32_t, 4> b{};
    float threshold = 0.0f;
    float polarity = 1.0f;
    float weight = 0.0f;
};

struct SRcfModel {
    int32_t window = 0;  // base window width: the unit of the coordinates
    float stageThreshold = 0.0f;
    std::vector<SRcfFeature> features;
};

// The ".rcf" bytes: kind 3, count, window, stage threshold, then 56 bytes per feature, little-endian.
std::vector<uint8_t> SerializeRcf(const SRcfModel& model);
// Writes the bytes through a temporary file renamed into place, so an interrupted run never
// leaves a half-written model; false when it cannot.
bool WriteRcfFile(const std::string& path, const SRcfModel& model);
bool WriteModelBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A symbol filter's ".confidence" table: the score range and its bins.
struct SConfidenceTable {
    double low = 0.0;
    double high = 0.0;
    std::vector<double> values;
};

// The ".confidence" bytes: count, low, high, then the values, little-endian.
std::vector<uint8_t> SerializeConfidence(const SConfidenceTable& table);

}  // namespace Kesto::tools
