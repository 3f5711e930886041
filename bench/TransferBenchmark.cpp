// Both block-packet senders sending 64 KiB to the printer emulator: over TCP
// loopback, and through a pseudo-terminal at 115200 baud with the emulator
// taking the bytes at line speed. The senders pace themselves with fixed
// waits, so the time of a transfer is those waits plus link time:
// - thread sender: 200 ms before each ack read, 1000 ms after the last packet
//   (a file) or 2000 ms (a font);
// - timer sender (a file or a user font): 1000 ms after packet 0, then 30 ms
//   after each packet, and the 10 ms tick before each packet;
// - slices of an emulated language (a ZPL font): no waits between slices,
//   then the font list, 3500 ms after its command.
// Counters: "waits_ms" (the fixed waits), "ratio" (time / waits; the goal over
// TCP is at most 1.05), for the timer sender "bare_ratio" (the same waits as
// timers with nothing sent, measured just before, BareWaits.h), and for the
// serial runs "line_ms" (the time the line needs for the packets and acks)
// and "line_ratio" (time / line time).
// Each run takes seconds: run build/<config>/program/tarq_transfer_benchmark.
#include "BareWaits.h"
#include "BlockSenders.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "EmulationExchange.h"
#include "EmulationStoreHandler.h"
#include "FamilyProtocols.h"
#include "FileStoreHandler.h"
#include "IniFile.h"
#include "LinkWrappers.h"
#include "PrinterCmd.h"
#include "PrinterEmulator.h"
#include "ProgramLocations.h"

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
// What the transfer carries: its preamble and the sender's pacing.
enum class Payload { File, Font };

// The emulator and a program folder whose link settings reach it.
struct BenchPrinter {
    explicit BenchPrinter(Transport transport)
    {
        emulator::AddFamilyProtocols(printer);
        emulator::AddFileStore(printer);
        emulator::AddEmulationStore(printer);
        printer.WithState([](emulator::EmulatorState &s) { s.variables["ppl"] = "zpl"; });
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

    // Opens the port and announces a file, a font (thread sender) or a user
    // font (timer sender); the transfer follows.
    void Announce(Payload payload, bool userFont = false)
    {
        CmdSessionFlag = 0;
        if (!CmdOpenSession())
            std::abort();
        const bool answered = userFont ? CmdDoValue(PrinterCMD::UserfontDownload, "gbk") == 0 && ReadPreambleAnswer()
                              : payload == Payload::Font ? SendFilePreamble(PrinterCMD::Fonts, "E_bench.ttf")
                                                         : SendFilePreamble("\"labels\"", "E_bench.prn");
        if (!answered)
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

// The bytes on the line for block packets and their acks.
double packetLineBytes(int packets)
{
    return packets * double(BlockPacketOverhead + BlockPacketSize + PacketAckSize);
}

void report(benchmark::State &state, double waitsMs, double lineBytes, double totalMs, Transport transport)
{
    state.counters["waits_ms"] = waitsMs;
    state.counters["ratio"] = totalMs / waitsMs;
    if (transport == Transport::Serial) {
        const double lineMs = lineBytes * 10.0 * 1000 / Baud;
        state.counters["line_ms"] = lineMs;
        state.counters["line_ratio"] = totalMs / lineMs;
    }
}

void BM_ThreadSender(benchmark::State &state)
{
    const auto transport = static_cast<Transport>(state.range(0));
    const auto payload = static_cast<Payload>(state.range(1));
    BenchPrinter printer(transport);
    const QByteArray data = transferData();
    const ThreadSenderTiming timing = payload == Payload::Font ? FontManagerTiming : ThreadSenderTiming{};
    double totalMs = 0;
    int packets = 0;
    for (auto _ : state) {
        printer.Announce(payload);
        auto download = std::make_shared<DownloadState>();
        download->Fill(data);
        packets = download->PacketCount;
        ThreadDownload sender;
        QEventLoop loop;
        SendOutcome outcome = SendOutcome::Cancelled;
        sender.OnEnded = [&](SendOutcome ended) {
            outcome = ended;
            loop.quit();
        };
        QElapsedTimer elapsed;
        elapsed.start();
        sender.Start(download, timing, nullptr, nullptr);
        loop.exec();
        const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        if (outcome != SendOutcome::Done)
            state.SkipWithError("the transfer failed");
        CmdCloseSession();
        state.SetIterationTime(ms / 1000);
        totalMs = ms;
    }
    report(state, packets * timing.AckWaitMs + timing.EndWaitMs, packetLineBytes(packets), totalMs, transport);
}

void BM_TimerSender(benchmark::State &state)
{
    const auto transport = static_cast<Transport>(state.range(0));
    const bool userFont = state.range(1) != 0;
    BenchPrinter printer(transport);
    const QByteArray data = transferData();
    const int packets = TimerPacketCount(TransferBytes, BlockPacketSize);
    QList<int> waits; // per packet the tick before it and the wait before its ack
    for (int i = 0; i < packets; ++i)
        waits << 10 << (i == 0 ? 1000 : 30);
    double totalMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        bareMs = BareTimersMs(waits);
        printer.Announce(Payload::File, userFont);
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
    const double waitsMs = 1000 + (packets - 1) * 30 + packets * 10;
    report(state, waitsMs, packetLineBytes(packets), totalMs, transport);
    state.counters["bare_ratio"] = bareMs / waitsMs;
}

// A ZPL font in plain slices, then the font list that confirms it.
void BM_EmulationSlices(benchmark::State &state)
{
    const auto transport = static_cast<Transport>(state.range(0));
    BenchPrinter printer(transport);
    const QByteArray buffer = FontDownloadBytes(Emulation::Zpl, "bench", QString(), transferData(), {});
    const ListQuery &list = CommandsOf(Emulation::Zpl)->FontListAfterDownload;
    double totalMs = 0;
    for (auto _ : state) {
        CmdSessionFlag = 0;
        if (!CmdOpenSession())
            std::abort();
        auto download = std::make_shared<DownloadState>();
        download->FillSlices(buffer, EmulationSliceSize);
        ThreadDownload sender;
        QEventLoop loop;
        bool listed = false;
        sender.OnAllSent = [&] { listed = QueryEmulationList(list, {}).value_or(QStringList()).contains("bench.TTF"); };
        sender.OnEnded = [&](SendOutcome) { loop.quit(); };
        QElapsedTimer elapsed;
        elapsed.start();
        sender.Start(download, SliceTiming, nullptr, nullptr);
        loop.exec();
        const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        if (!listed)
            state.SkipWithError("the font was not listed");
        CmdCloseSession();
        state.SetIterationTime(ms / 1000);
        totalMs = ms;
    }
    report(state, list.WaitBeforeMs + list.ReplyWaitMs, double(buffer.size()), totalMs, transport);
}
} // namespace

// Arguments: the transport (0 TCP, 1 serial), and what is sent (thread
// sender: 0 a file, 1 a font; timer sender: 0 a file, 1 a user font).
BENCHMARK(BM_ThreadSender)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerSender)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmulationSlices)->Arg(static_cast<int>(Transport::Tcp))->Arg(static_cast<int>(Transport::Serial))
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
