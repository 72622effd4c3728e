#pragma once
// Front-to-back reading of little-endian model blobs; a read never passes the blob's end.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace Kesto::razovu {

// The blobs are little-endian and read by copying bytes straight into values.
static_assert(std::endian::native == std::endian::little, "model blobs need a little-endian host");

class CBlobReader {
public:
    explicit CBlobReader(std::span<const std::uint8_t> blob) : blob_(blob) {}

    // False (and nothing consumed) when fewer than sizeof(T) bytes are left.
    template <typename T>
    bool Read(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (Remaining() < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, blob_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return true;
    }

    // The next `count` bytes, or an empty span when fewer are left.
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (Remaining() < count) {
            return {};
        }
        const auto bytes = blob_.subspan(position_, count);
        position_ += count;
        return bytes;
    }

    std::size_t Remaining() const { return blob_.size() - position_; }

private:
    std::span<const std::uint8_t> blob_;
    std::size_t position_ = 0;
};

}  // namespace Kesto::razovu
