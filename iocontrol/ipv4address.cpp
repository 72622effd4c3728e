#include "ipv4address.h"

#include <arpa/inet.h>

namespace Kesto::iocontrol {

std::optional<uint32_t> parseIPv4(const char* text)
{
    in_addr parsed{};
    // The forms inet_addr reads; requests are built from formatIPv4, never from the text itself.
    if (!text || inet_aton(text, &parsed) == 0 || parsed.s_addr == INADDR_NONE)
        return std::nullopt;
    return parsed.s_addr;
}

std::string formatIPv4(uint32_t address)
{
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

}  // namespace Kesto::iocontrol
