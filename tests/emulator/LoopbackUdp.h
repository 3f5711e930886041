#pragma once

#include "LoopbackAddress.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace emulator {

// A non-blocking UDP socket bound to a loopback address (127.0.0.0/8 only);
// port 0 picks a free one. The socket, or -1; boundPort receives the port.
inline int OpenLoopbackUdp(const std::string &address, int port, int &boundPort)
{
    in_addr parsed{};
    if (!ParseLoopbackAddress(address, parsed) || port < 0 || port > 65535)
        return -1;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr = parsed;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof socketAddress;
    if (bind(fd, reinterpret_cast<sockaddr *>(&socketAddress), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&socketAddress), &length) != 0) {
        close(fd);
        return -1;
    }
    boundPort = ntohs(socketAddress.sin_port);
    return fd;
}

} // namespace emulator
