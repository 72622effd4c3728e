#pragma once
// Relay and digital-input usage blocks of the check-point pages: 36 bytes of usage marks each,
// zero from creation; handed over by pointer, owned by the main widget.

#include <cstdint>
#include <memory>

struct UsageBlock {
    static constexpr int kBlockBytes = 36;

    UsageBlock() : data(std::make_unique<uint8_t[]>(kBlockBytes)) {}

    std::unique_ptr<uint8_t[]> data;
    int length = kBlockBytes;
};

struct IRelayUsage : UsageBlock {};
struct IDInputUsage : UsageBlock {};
