#pragma once
// ".confidence" tables: the score range of a symbol filter and its calibration bins.

#include <cstdint>
#include <span>
#include <string_view>

namespace Kesto::razovu {

inline constexpr int kMaxConfidenceValues = 20;

struct CRcfConfidence {
    std::int32_t n = 0;
    double low = 0.0;
    double high = 0.0;
    double values[kMaxConfidenceValues] = {};
};

// Parses a ".confidence" blob: n, low, high, then n values. False for a short blob or n outside
// 0..20; the record is left as it was on failure.
bool LoadConfidenceFromBlob(CRcfConfidence& record, std::span<const std::uint8_t> blob);

// Looks the name up in the built-in model table (exact bytes) and parses that blob.
bool LoadConfidenceFromStorage(CRcfConfidence& record, std::string_view name);

}  // namespace Kesto::razovu
