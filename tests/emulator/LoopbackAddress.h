#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace emulator {

// The emulator serves loopback addresses only (127.0.0.0/8): parses an IPv4
// address and tells whether it is one of them.
inline bool ParseLoopbackAddress(const std::string &address, in_addr &parsed)
{
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return false;
    return (ntohl(parsed.s_addr) >> 24) == 127;
}

} // namespace emulator
