/*
 * Serialises test filters into the ".rcf" byte layout. MakeRcfBlob writes a header of kind,
 * feature count, base window and stage threshold, then each feature's two rectangles and three
 * doubles. Every value goes through AppendBytes, which copies the value's in-memory bytes, so the
 * blob follows the host's byte order and type sizes.
 */
#pragma once
// Filter files written by the tests, in the library's ".rcf" layout.

#include <cstdint>
#include <cstring>
#include <vector>

namespace Kesto::razovu::test {

struct RcfTestFeature {
    std::int32_t a[4];
    std::int32_t b[4];
    double threshold;
    double polarity;
    double weight;
};

template <typename T>
void AppendBytes(std::vector<std::uint8_t>& blob, const T& value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    blob.insert(blob.end(), bytes, bytes + sizeof(T));
}

inline std::vector<std::uint8_t> MakeRcfBlob(const std::vector<RcfTestFeature>& features, std::int32_t window,
                                             double stageThreshold, std::int32_t kind = 3) {
    std::vector<std::uint8_t> blob;
    // The whole file at once: 20 header bytes and 56 per feature.
    blob.reserve(20 + 56 * features.size());
    AppendBytes(blob, kind);
    AppendBytes(blob, static_cast<std::int32_t>(features.size()));
    AppendBytes(blob, window);
    AppendBytes(blob, stageThreshold);
    for (const RcfTestFeature& f : features) {
        // Each int32[4] rectangle adds 16 bytes, and the three doubles add 24, so a record is 16 +
        // 16 + 24 = 56.
        AppendBytes(blob, f.a);
        AppendBytes(blob, f.b);
        AppendBytes(blob, f.threshold);
        AppendBytes(blob, f.polarity);
        AppendBytes(blob, f.weight);
    }
    return blob;
}

}  // namespace Kesto::razovu::test
