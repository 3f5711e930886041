#pragma once

#include "LinkTransport.h"

#include <memory>

// "NET,<IPv4>": a TCP connection to the printer.
class TcpTransport : public LinkTransport {
public:
    // Connects within connectTimeoutMs; null with result set on failure.
    static std::unique_ptr<LinkTransport> Open(quint32 ipv4, int port, int connectTimeoutMs, int &result);
    ~TcpTransport() override;

    int Write(const char *data, qint64 length, int timeoutMs) override;
    int Receive(QByteArray &received, int waitMs) override;
    bool IsUsable() override;

private:
    explicit TcpTransport(int fd) : fd_(fd) {}
    int fd_;
    bool closed_ = false;
};
