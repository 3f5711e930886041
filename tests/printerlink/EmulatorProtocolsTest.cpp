/*
 * Drives the emulator directly with byte streams over a raw TCP socket, the RawClient, which
 * writes them in small pieces. The checks cover the parsed state and the replies: one stream
 * mixing text frames, key packets and a counted block; blocks rejected for a bad mark or sum; and
 * listening refused on any address but 127.0.0.1.
 */
#include "DiscoveryResponder.h"
#include "FamilyProtocols.h"
#include "PrinterEmulator.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// The emulator's own reading of the byte stream, fed through a plain socket
// in awkward pieces, so the tool's tests rest on a printer that parses what
// arrives rather than what our encoder happens to send.
namespace {
// Owns one socket connected to a loopback port in its constructor and closed in its destructor;
// Connected reports whether connect succeeded.
class RawClient {
public:
    explicit RawClient(int port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        // TCP_NODELAY stops the kernel from merging the small pieces into larger segments, so the
        // emulator does see them split.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(fd_); }
    bool Connected() const { return connected_; }

    // Sends the bytes in pieces of the given size, pausing between them.
    void SendInPieces(const std::string &bytes, std::size_t piece)
    {
        // The last piece is shorter when the size does not divide the stream.
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            const std::size_t n = std::min(piece, bytes.size() - at);
            // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
            // SIGPIPE.
            ASSERT_EQ(send(fd_, bytes.data() + at, n, MSG_NOSIGNAL), static_cast<ssize_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string ReceiveAtLeast(std::size_t size)
    {
        std::string received;
        // A 3 s receive timeout: if the bytes never come, recv fails, the loop stops and fewer
        // than the asked-for bytes are returned.
        timeval timeout{3, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[512];
        while (received.size() < size) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return received;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

const std::string Prefix("\x1B\x1C& V1 ", 7);
} // namespace

TEST(EmulatorProtocols, FramesAndPacketsArriveInAnyPieces)
{
    emulator::PrinterEmulator printer;
    emulator::AddFamilyProtocols(printer);
    const int port = printer.ListenTcp("127.0.0.1", 0);
    RawClient client(port);
    ASSERT_TRUE(client.Connected());

    // Line-end bytes inside the block force the emulator to take it by its byte count, not by
    // lines.
    std::string block(256, '\n');
    block[0] = 'x';
    block[100] = '\r';
    const unsigned sum = emulator::BlockSum(block);
    // The two trailing bytes hold the sum, low byte first.
    block[254] = static_cast<char>(sum & 0xFF);
    block[255] = static_cast<char>(sum >> 8);
    const std::string stream = Prefix + "setval \"wlan_ssid\" \"my net\"\r\n" +            // quoted blank
                               Prefix + "setkey\r\n" + std::string("\x01\xCB\x00\x02\x0D\x0A", 6) + // value CR LF
                               "ZZZCW " + block +                                               // block by count
                               Prefix + "getkey\r\n" + std::string("\x00\xCB\x00\x03", 4) +      // class 0
                               "SELFTEST\r\n";
    // The same stream is parsed from one-byte pieces, then five-byte pieces, starting each round
    // from a fresh state.
    for (std::size_t piece : {1u, 5u}) {
        printer.WithState([](emulator::EmulatorState &state) { state = emulator::EmulatorState(); });
        client.SendInPieces(stream, piece);
        EXPECT_EQ(client.ReceiveAtLeast(3), std::string("\x0D\x0A\x00", 3)) << piece; // the key, padded to 3
        // The line after the key may still be on its way when the key's reply arrives.
        EXPECT_TRUE(printer.WaitForState([](const emulator::EmulatorState &s) { return !s.lines.empty(); }, 5000));
        emulator::EmulatorState state;
        printer.WithState([&](emulator::EmulatorState &current) { state = current; });
        EXPECT_EQ(state.variables["wlan_ssid"], "my net");
        EXPECT_EQ(state.keys[0xCB], "\x0D\x0A");
        // Two key accesses: the setkey first, then the class-0 getkey.
        ASSERT_EQ(state.keyAccesses.size(), 2u);
        EXPECT_EQ(state.keyAccesses[1].keyClass, 0);
        ASSERT_EQ(state.blockWrites.size(), 1u);
        EXPECT_EQ(state.paramBlock, block);
        EXPECT_EQ(state.lines, std::vector<std::string>{"SELFTEST"});
    }
}

TEST(EmulatorProtocols, ABlockWithABadMarkOrSumIsLoggedButNotTaken)
{
    emulator::PrinterEmulator printer;
    emulator::AddFamilyProtocols(printer);
    RawClient client(printer.ListenTcp("127.0.0.1", 0));
    ASSERT_TRUE(client.Connected());
    std::string wrongSum(256, '\0');
    wrongSum[0] = 'x';
    std::string wrongMark(256, '\0');
    wrongMark[0] = 'y';
    wrongMark[254] = 'y';
    // The hex escape and the letter are separate literals, because "\x12c" would be read as one
    // escape taking the c.
    client.SendInPieces("\x12" "c" + wrongSum + "\x12" "c" + wrongMark + "\x12" "b", 64);
    const std::string reply = client.ReceiveAtLeast(256);
    std::string kept(1, 'x');
    // Neither written block replaced the one the printer holds: the read returns the block marked
    // 'x', with 253 zero bytes and the trailing bytes 0x78 0x00.
    kept += std::string(253, '\0') + std::string("\x78\x00", 2);
    EXPECT_EQ(reply, kept);
    // Both rejected writes were still logged.
    printer.WithState([](emulator::EmulatorState &state) { EXPECT_EQ(state.blockWrites.size(), 2u); });
}

TEST(EmulatorProtocols, OnlyLoopbackAddressesAreServed)
{
    emulator::PrinterEmulator printer;
    emulator::DiscoveryResponder discovery;
    // Other addresses, the name "localhost", a short dotted form and the empty string are all
    // refused with -1.
    for (const char *address : {"10.0.0.1", "0.0.0.0", "128.0.0.1", "127.0.0", "localhost", ""}) {
        EXPECT_EQ(printer.ListenTcp(address, 0), -1) << address;
        EXPECT_EQ(discovery.Listen(address, 0), -1) << address;
    }
    // With port 0 a free port is chosen and returned.
    EXPECT_GT(printer.ListenTcp("127.0.0.1", 0), 0);
    EXPECT_GT(discovery.Listen("127.0.0.1", 0), 0);
}
