/*
 * Turns trained filters and confidence tables into the byte layouts the library loads, and writes
 * those bytes to disk by way of a temporary file. Values are copied raw with memcpy, so the layout
 * follows the native byte order, which the assertion below requires to be little-endian.
 */
#include "rcfmodel.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace Kesto::tools {

namespace {

static_assert(std::endian::native == std::endian::little, "model files are written little-endian");

constexpr int32_t kRcfKind = 3;
// Kind, count and window as 32-bit integers (12 bytes), then the stage threshold as a double (8
// bytes).
constexpr std::size_t kHeaderSize = 20;
// Two rectangles of four 32-bit integers (32 bytes), then threshold, polarity and weight as
// doubles (24 bytes).
constexpr std::size_t kFeatureSize = 56;

template <typename T>
void Append(std::vector<uint8_t>& bytes, const T& value)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

}  // namespace

std::vector<uint8_t> SerializeRcf(const SRcfModel& model)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderSize + kFeatureSize * model.features.size());
    Append(bytes, kRcfKind);
    Append(bytes, static_cast<int32_t>(model.features.size()));
    Append(bytes, model.window);
    // Widening the stored float to double is exact, so the library's narrowing on load gives back
    // the trained value.
    Append(bytes, static_cast<double>(model.stageThreshold));
    for (const SRcfFeature& feature : model.features) {
        Append(bytes, feature.a);
        Append(bytes, feature.b);
        Append(bytes, static_cast<double>(feature.threshold));
        Append(bytes, static_cast<double>(feature.polarity));
        Append(bytes, static_cast<double>(feature.weight));
    }
    return bytes;
}

std::vector<uint8_t> SerializeConfidence(const SConfidenceTable& table)
{
    std::vector<uint8_t> bytes;
    Append(bytes, static_cast<int32_t>(table.values.size()));
    Append(bytes, table.low);
    Append(bytes, table.high);
    for (double value : table.values)
        Append(bytes, value);
    return bytes;
}

bool WriteRcfFile(const std::string& path, const SRcfModel& model)
{
    return WriteModelBytes(path, SerializeRcf(model));
}

bool WriteModelBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    // When writing or flushing fails, the function returns before this line: the ".partial" file
    // stays behind and the target is left untouched.
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace Kesto::tools
