#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace Kesto::tools {

// Random numbers that are the same for a seed on every machine and library: the standard
// distributions are implementation-defined, so values are derived from the raw engine output here.
class CSeededRandom {
public:
    explicit CSeededRandom(uint64_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform integer in [low, high].
    int Int(int low, int high)
    {
        return low + static_cast<int>(Unit() * static_cast<double>(high - low + 1));
    }
    bool Chance(double probability) { return Unit() < probability; }
    char Pick(std::string_view symbols) { return symbols[static_cast<std::size_t>(Int(0, int(symbols.size()) - 1))]; }
    // Approximately normal with mean 0 and deviation 1 (sum of twelve uniforms).
    double Normal()
    {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i)
            sum += Unit();
        return sum - 6.0;
    }
    // An independent stream for one sub-task, so adding draws to one task leaves the others alone.
    uint64_t Fork() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace Kesto::tools
