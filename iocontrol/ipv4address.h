#pragma once
// IPv4 addresses as the driver keys them: the 32-bit value in network byte order.

#include <cstdint>
#include <optional>
#include <string>

namespace Kesto::iocontrol {

// Nothing for a null or unreadable text and for 255.255.255.255, which is no controller's address.
std::optional<uint32_t> parseIPv4(const char* text);
// Dotted decimal text of the value.
std::string formatIPv4(uint32_t address);

}  // namespace Kesto::iocontrol
