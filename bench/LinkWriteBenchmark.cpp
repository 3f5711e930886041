// WriteData throughput of our link library over TCP loopback, against a plain
// socket writing the same data: 1 MiB in writes of 1036 bytes (the size of a
// block packet). All connections go to one sink that reads and drops.
// The counter "ratio" of BM_LinkToPlainRatio is link throughput / plain
// throughput; the goal is at least 0.9. The link sends each write at once
// (TCP_NODELAY: a command must not wait for the acknowledgement of the one
// before), so the ratio is given against a plain socket with that option
// (argument 1, the cost of the link layer) and with default options
// (argument 0, which adds the cost of sending at once).
#include "LinkResults.h"
#include "OurLinkLibrary.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
constexpr int TotalBytes = 1024 * 1024;
constexpr int WriteSize = 1036;

// Accepts connections on a loopback port and drops what arrives.
class Sink {
public:
    Sink()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0 || listen(listener_, 4) != 0)
            std::abort();
        getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size);
        port_ = ntohs(address.sin_port);
        std::thread([this] { acceptLoop(); }).detach(); // lives as long as the program
    }
    int Port() const { return port_; }

private:
    void acceptLoop()
    {
        for (;;) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0)
                return;
            std::thread([fd] {
                std::vector<char> buffer(256 * 1024);
                while (read(fd, buffer.data(), buffer.size()) > 0) {
                }
                close(fd);
            }).detach();
        }
    }

    int listener_ = -1;
    int port_ = 0;
};

Sink &sink()
{
    static Sink instance;
    return instance;
}

// A connected plain socket, with or without TCP_NODELAY.
int plainSocket(bool noDelay)
{
    static int sockets[2] = {-1, -1};
    int &fd = sockets[noDelay ? 1 : 0];
    if (fd >= 0)
        return fd;
    fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    if (noDelay)
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(sink().Port()));
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        std::abort();
    return fd;
}

struct LinkConnection {
    LinkConnection()
    {
        qputenv("TARQ_NET_PORT", QByteArray::number(sink().Port()));
        library.PrinterCreator(handle, "Kel5");
        if (library.PortOpen(handle, "NET,127.0.0.1") != LinkCode::Ok)
            std::abort();
    }
    OurLinkLibrary library;
    LinkHandle handle = 0;
};

LinkConnection &linkConnection()
{
    static LinkConnection connection;
    return connection;
}

const std::vector<char> &data()
{
    static const std::vector<char> bytes(TotalBytes, 'x');
    return bytes;
}

void writePlain(bool noDelay)
{
    const int fd = plainSocket(noDelay);
    for (int offset = 0; offset < TotalBytes; offset += WriteSize) {
        const int length = std::min(WriteSize, TotalBytes - offset);
        int sent = 0;
        while (sent < length) {
            const ssize_t n = send(fd, data().data() + offset + sent, static_cast<size_t>(length - sent), 0);
            if (n <= 0)
                std::abort();
            sent += static_cast<int>(n);
        }
    }
}

void writeLink()
{
    LinkConnection &connection = linkConnection();
    for (int offset = 0; offset < TotalBytes; offset += WriteSize) {
        const int length = std::min(WriteSize, TotalBytes - offset);
        if (connection.library.WriteData(connection.handle, data().data() + offset, length) != LinkCode::Ok)
            std::abort();
    }
}

template <typename Writer>
double secondsOf(Writer writer)
{
    const auto start = std::chrono::steady_clock::now();
    writer();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlainSocketWrite(benchmark::State &state)
{
    const bool noDelay = state.range(0) != 0;
    for (auto _ : state)
        writePlain(noDelay);
    state.SetBytesProcessed(state.iterations() * TotalBytes);
}
BENCHMARK(BM_PlainSocketWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LinkWriteData(benchmark::State &state)
{
    for (auto _ : state)
        writeLink();
    state.SetBytesProcessed(state.iterations() * TotalBytes);
}
BENCHMARK(BM_LinkWriteData)->Unit(benchmark::kMillisecond);

// Alternates the two writers, and which goes first (the second meets the sink
// still reading the first one's bytes), so both see the same load.
void BM_LinkToPlainRatio(benchmark::State &state)
{
    const bool noDelay = state.range(0) != 0;
    double plain = 0;
    double link = 0;
    bool linkFirst = false;
    for (auto _ : state) {
        double linkSeconds = 0;
        if (linkFirst)
            linkSeconds = secondsOf(writeLink);
        plain += secondsOf([&] { writePlain(noDelay); });
        if (!linkFirst)
            linkSeconds = secondsOf(writeLink);
        linkFirst = !linkFirst;
        link += linkSeconds;
        state.SetIterationTime(linkSeconds);
    }
    state.counters["ratio"] = link > 0 ? plain / link : 0;
    state.SetBytesProcessed(state.iterations() * TotalBytes);
}
BENCHMARK(BM_LinkToPlainRatio)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
