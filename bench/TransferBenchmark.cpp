// Both block-packet senders sending 64 KiB to the printer emulator: over TCP
// loopback, and through a pseudo-terminal at 115200 baud with the emulator
// taking the bytes at line speed. The senders pace themselves with fixed
// waits, so the time of a transfer is those waits plus link time:
// - thread sender: 200 ms before each ack read, 1000 ms after the last packet;
// - timer sender: 1000 ms after packet 0, then 30 ms after each packet, and
//   the 10 ms tick before each packet.
// Counters: "waits_ms" (the fixed waits), "ratio" (time / waits; the goal over
// TCP is at most 1.05), and for the serial runs "line_ms" (the time the line
// needs for the packets and acks) and "line_ratio" (time / line time).
// Each run takes seconds: run build/<config>/program/tarq_transfer_benchmark.
#include "BlockSenders.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "FamilyProtocols.h"
#include "FileStoreHandler.h"
#include "IniFile.h"
#include "LinkWrappers.h"
#include "PrinterEmulator.h"
#include "ProgramLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
constexpr int TransferBytes = 64 * 1024;
constexpr int Baud = 115200;

enum class Transport { Tcp, Serial };

// The emulator and a program folder whose link settings reach it.
struct BenchPrinter {
    explicit BenchPrinter(Transport transport)
    {
        emulator::AddFamilyProtocols(printer);
        emulator::AddFileStore(printer);
        const QString program = folder.filePath("program") + "/";
        QDir().mkpath(program + "files");
        SetCurrentLocations({program, folder.filePath("marker") + "/", folder.filePath("appdata") + "/"});
        if (transport == Transport::Tcp) {
            const int port = printer.ListenTcp("127.0.0.1", 0);
            WriteIniValue(program + "files/Option.ini", "PrinterLink", "NetPort", QString::number(port));
            CurrentPrinter.CurrentPort = "NET,127.0.0.1";
        } else {
            const std::string device = printer.OpenSerial();
            printer.PaceSerial(Baud);
            WriteIniValue(program + "files/Option.ini", "PrinterLink", "COM1", QString::fromStdString(device));
            CurrentPrinter.CurrentPort = QString("COM1,BAUDRATE_%1").arg(Baud);
        }
        CurrentPrinter.CurrentProtocolType = 1;
        if (TsplPrinterCreate("Kel5") != 0)
            std::abort();
    }
    ~BenchPrinter() { ResetCurrentLocations(); }

    // Opens the port and announces a file; the transfer follows.
    void Announce()
    {
        CmdSessionFlag = 0;
        if (!CmdOpenSession() || !SendFilePreamble("\"labels\"", "E_bench.prn"))
            std::abort();
    }

    QTemporaryDir folder;
    emulator::PrinterEmulator printer;
};

QByteArray transferData()
{
    QByteArray data(TransferBytes, '\0');
    for (int i = 0; i < TransferBytes; ++i)
        data[i] = static_cast<char>(i % 249);
    return data;
}

void report(benchmark::State &state, double waitsMs, int packets, double totalMs, Transport transport)
{
    state.counters["waits_ms"] = waitsMs;
    state.counters["ratio"] = totalMs / waitsMs;
    if (transport == Transport::Serial) {
        const double lineMs = packets * (BlockPacketOverhead + BlockPacketSize + PacketAckSize) * 10.0 * 1000 / Baud;
        state.counters["line_ms"] = lineMs;
        state.counters["line_ratio"] = totalMs / lineMs;
    }
}

void BM_ThreadSender(benchmark::State &state)
{
    const auto transport = static_cast<Transport>(state.range(0));
    BenchPrinter printer(transport);
    const QByteArray data = transferData();
    const ThreadSenderTiming timing;
    double totalMs = 0;
    int packets = 0;
    for (auto _ : state) {
        printer.Announce();
        auto download = std::make_shared<DownloadState>();
        download->Fill(data);
        packets = download->PacketCount;
        ThreadDownload sender;
        SendOutcome outcome = SendOutcome::Cancelled;
        sender.OnEnded = [&](SendOutcome ended) { outcome = ended; };
        QElapsedTimer elapsed;
        elapsed.start();
        sender.Start(download, timing, nullptr, nullptr);
        sender.WaitForEnd();
        const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        if (outcome != SendOutcome::Done)
            state.SkipWithError("the transfer failed");
        CmdCloseSession();
        state.SetIterationTime(ms / 1000);
        totalMs = ms;
    }
    report(state, packets * timing.AckWaitMs + timing.EndWaitMs, packets, totalMs, transport);
}

void BM_TimerSender(benchmark::State &state)
{
    const auto transport = static_cast<Transport>(state.range(0));
    BenchPrinter printer(transport);
    const QByteArray data = transferData();
    const int packets = TimerPacketCount(TransferBytes, BlockPacketSize);
    double totalMs = 0;
    for (auto _ : state) {
        printer.Announce();
        TimerBlockSender sender;
        QEventLoop loop;
        bool done = false;
        sender.OnFinished = [&] {
            done = true;
            loop.quit();
        };
        sender.OnFailed = [&](SendOutcome) { loop.quit(); };
        QElapsedTimer elapsed;
        elapsed.start();
        sender.Start(data);
        loop.exec();
        const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        if (!done)
            state.SkipWithError("the transfer failed");
        CmdSessionFlag = 0; // the sender closed the port
        state.SetIterationTime(ms / 1000);
        totalMs = ms;
    }
    report(state, 1000 + (packets - 1) * 30 + packets * 10, packets, totalMs, transport);
}
} // namespace

BENCHMARK(BM_ThreadSender)->Arg(static_cast<int>(Transport::Tcp))->Arg(static_cast<int>(Transport::Serial))
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerSender)->Arg(static_cast<int>(Transport::Tcp))->Arg(static_cast<int>(Transport::Serial))
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
