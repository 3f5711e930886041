#pragma once

#include "LinkTransport.h"

#include <QString>

#include <memory>

// "LPT<n>": a parallel port device, written only; reads bring nothing.
class ParallelTransport : public LinkTransport {
public:
    static std::unique_ptr<LinkTransport> Open(const QString &device, int &result);
    ~ParallelTransport() override;

    int Write(const char *data, qint64 length, int timeoutMs) override;
    int Receive(QByteArray &received, int waitMs) override;
    bool IsUsable() override { return !closed_; }

private:
    explicit ParallelTransport(int fd) : fd_(fd) {}
    int fd_;
    bool closed_ = false;
};

// The LinkCode of a failed open() of a device file.
int OpenErrorResult(int error);
