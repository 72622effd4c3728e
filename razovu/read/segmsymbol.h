#pragma once
// Records of the symbols a plate reader finds: the rectangle read and what it was read as.

#include <array>
#include <cstdint>

#include "core/lprrect.h"

namespace Kesto::razovu::math {

// Letters A..Z and digits 0..9: one symbol filter each, in this order.
inline constexpr int kTemplateCount = 36;
inline constexpr const char* kTemplateSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Confidence of a slot nothing has filled yet.
inline constexpr double kNoConfidence = -1000000.0;

// What a reader found at one rectangle: its best symbol and two more slots.
struct SymbolReading {
    char symbol = 0;
    double confidence = kNoConfidence;
    CLprRect rect;
    char secondSymbol = 0;
    double secondConfidence = kNoConfidence;
    char thirdSymbol = 0;
    double thirdConfidence = kNoConfidence;
};

namespace Recognition29 {

// The second and third slots stay as started; every template's answer is kept instead.
struct SegmSymbol : SymbolReading {
    // The calibrated answer of every template, in template order.
    std::array<double, kTemplateCount> templateConfidences{};
    std::array<char, kTemplateCount> templateSymbols{};
};

}  // namespace Recognition29

namespace Recognition19 {

// `confidence` is the best raw filter score; the second slot holds the best letter, the third
// the best digit.
using SegmSymbol19 = SymbolReading;

}  // namespace Recognition19

}  // namespace Kesto::razovu::math
