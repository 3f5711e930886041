// The over-the-air update and the batch update against the printer emulator.
//
// BM_OtaOverLoopback sends 1 MiB in packets of 4096 bytes over TCP loopback,
// entering update mode by the update-mode bytes, as the update dialog does.
// "expected_ms" is the sum of the waits the update is made of (the 5 s after
// the update-mode bytes, and per packet the tick and the 10 ms before its
// reply is read); "ratio" is the time taken / expected_ms, goal at most 1.05.
// "bare_ratio" is the same waits pumped with nothing sent, measured just
// before (BareWaits.h; the 5 s wait is counted, not pumped).
//
// BM_BatchOfOneAndOfThree sends one package to one printer and then to three
// printers at once (one worker each, as the batch dialog does); "ratio" is the
// time for three / the time for one, goal at most 1.05.
//
// BM_OtaOverSerial sends 64 KiB in packets of 8192 bytes through a
// pseudo-terminal at 115200 baud, the emulator taking the bytes at line pace.
// A packet's reply is read 10 ms after its write and waited for at most
// 600 ms, less than the packet's time on the line, so this succeeds only
// when a write returns once its bytes have left. "line_ms" is the packets'
// time on the line, "ratio" the time taken / line_ms, "ok" 1 on success.
#include "AppPaths.h"
#include "AppStartUp.h"
#include "BareWaits.h"
#include "BatchFirmwareUpdate.h"
#include "Clock.h"
#include "CurrentPrinter.h"
#include "FamilyProtocols.h"
#include "FirmwarePackage.h"
#include "FirmwareProtocols.h"
#include "IniFile.h"
#include "LinkWrappers.h"
#include "OtaProtocols.h"
#include "OtaUpdate.h"
#include "PackageSender.h"
#include "PrinterEmulator.h"
#include "ProgramLocations.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {
const char *const Addresses[] = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};

// A program folder whose link settings name the emulators, one printer per
// loopback address, all on one port.
struct BenchProgram {
    explicit BenchProgram(int printers = 1)
    {
        if (!folder.isValid())
            std::abort();
        const QString root = folder.path() + "/";
        SetCurrentLocations({root, root + "markers/", root + "data/"});
        QDir(root).mkpath("files");
        InitAppPaths();
        for (int i = 0; i < printers; ++i) {
            auto printer = std::make_unique<emulator::PrinterEmulator>();
            port = printer->ListenTcp(Addresses[i], port);
            if (port <= 0)
                std::abort();
            emulator::AddFamilyProtocols(*printer);
            emulator::AddFirmwareProtocols(*printer);
            emulator::AddOtaProtocols(*printer);
            this->printers.push_back(std::move(printer));
        }
        WriteIniValue(GetOptionIniPath(), "PrinterLink", "NetPort", QString::number(port));
        CurrentPrinter.CurrentProtocolType = 1;
        if (TsplPrinterCreate("Kel5") != 0)
            std::abort();
    }

    void setPacketSize(int size)
    {
        for (auto &printer : printers)
            printer->WithState(
                [&](emulator::EmulatorState &state) { state.ota.packLength = emulator::OtaPackLength(size); });
    }

    // The update as the dialog runs it: its waits keep the thread's events
    // going. The printer starts each from an empty image.
    bool update(const QString &portString, const QByteArray &image, OtaModeEntry entry)
    {
        printers.front()->WithState([](emulator::EmulatorState &state) {
            state.ota.image.clear();
            state.ota.packets.clear();
        });
        CurrentPrinter.CurrentPort = portString;
        OtaUpdater updater(image, portString, entry, OtaUpdater::ModeBytesWaitMs,
                           [](int ms) { CurrentClock().pumpEvents(ms); }, {});
        return updater.Start().Ok() && updater.SendAll({}).Ok();
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<emulator::PrinterEmulator>> printers;
    int port = 0;
};

template <typename Action> double millisecondsOf(Action action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OtaOverLoopback(benchmark::State &state)
{
    constexpr int PacketSize = 4096;
    BenchProgram program;
    program.setPacketSize(PacketSize);
    const QByteArray image(1024 * 1024, 'f');
    const qint64 packets = CeilDiv(image.size(), PacketSize);
    QList<int> packetWaits;
    for (qint64 i = 0; i < packets; ++i)
        packetWaits << OtaUpdater::TickMs << OtaUpdater::ReplyWaitMs;
    double taken = 0;
    double bare = 0;
    bool ok = true;
    for (auto _ : state) {
        bare += OtaUpdater::ModeBytesWaitMs + BarePumpsMs(packetWaits);
        const double ms =
            millisecondsOf([&] { ok = program.update("NET,127.0.0.1", image, OtaModeEntry::UpdateModeBytes) && ok; });
        taken += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double expected =
        OtaUpdater::ModeBytesWaitMs + double(packets) * (OtaUpdater::TickMs + OtaUpdater::ReplyWaitMs);
    state.counters["expected_ms"] = expected;
    state.counters["ratio"] = taken / double(state.iterations()) / expected;
    state.counters["bare_ratio"] = bare / double(state.iterations()) / expected;
    state.counters["ok"] = ok ? 1 : 0;
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_OtaOverLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

class NoReport : public BatchUpdateReport {
public:
    void OpenFailed(int) override {}
    void Downloading() override {}
    void Progress(qint64) override {}
    void Finished(bool succeeded) override { ok = succeeded; }
    bool ok = false;
};

// One worker per printer, as the batch dialog starts them.
bool updateAtOnce(int printers, const QByteArray &package)
{
    std::atomic<bool> stop{false};
    std::vector<NoReport> reports(static_cast<std::size_t>(printers));
    std::vector<std::thread> workers;
    for (int i = 0; i < printers; ++i)
        workers.emplace_back(
            [&, i] { UpdatePrinter(Addresses[i], package, stop, reports[static_cast<std::size_t>(i)]); });
    for (std::thread &worker : workers)
        worker.join();
    for (const NoReport &report : reports)
        if (!report.ok)
            return false;
    return true;
}

void BM_BatchOfOneAndOfThree(benchmark::State &state)
{
    BenchProgram program(3);
    QByteArray package(PackageHeaderSize, '\0');
    const int payload = 256 * 1024;
    for (int i = 0; i < 4; ++i)
        package[4 + i] = static_cast<char>((payload >> (8 * i)) & 0xFF);
    package += QByteArray(payload, 'f');
    for (auto &printer : program.printers)
        printer->WithState([](emulator::EmulatorState &emulated) { emulated.firmware.finalAfterRecords = 1; });
    double one = 0;
    double three = 0;
    bool ok = true;
    for (auto _ : state) {
        const double oneMs = millisecondsOf([&] { ok = updateAtOnce(1, package) && ok; });
        const double threeMs = millisecondsOf([&] { ok = updateAtOnce(3, package) && ok; });
        one += oneMs;
        three += threeMs;
        state.SetIterationTime((oneMs + threeMs) / 1000);
    }
    state.counters["one_ms"] = one / double(state.iterations());
    state.counters["three_ms"] = three / double(state.iterations());
    state.counters["ratio"] = three / one;
    state.counters["ok"] = ok ? 1 : 0;
}
BENCHMARK(BM_BatchOfOneAndOfThree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OtaOverSerial(benchmark::State &state)
{
    constexpr int Baud = 115200;
    constexpr int PacketSize = 8192;
    BenchProgram program;
    program.setPacketSize(PacketSize);
    emulator::PrinterEmulator &printer = *program.printers.front();
    const std::string device = printer.OpenSerial();
    if (device.empty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    printer.PaceSerial(Baud);
    WriteIniValue(GetOptionIniPath(), "PrinterLink", "COM1", QString::fromStdString(device));
    const QByteArray image(64 * 1024, 'f');
    double taken = 0;
    bool ok = true;
    for (auto _ : state) {
        const double ms =
            millisecondsOf([&] { ok = program.update("COM1,BAUDRATE_115200", image, OtaModeEntry::None) && ok; });
        taken += ms;
        state.SetIterationTime(ms / 1000);
        TsplPortClose();
    }
    const qint64 packets = CeilDiv(image.size(), PacketSize);
    const double lineMs = double(image.size() + packets * OtaPacketHeaderSize) * 10 * 1000 / Baud;
    state.counters["line_ms"] = lineMs;
    state.counters["ratio"] = taken / double(state.iterations()) / lineMs;
    state.counters["ok"] = ok ? 1 : 0;
}
BENCHMARK(BM_OtaOverSerial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
