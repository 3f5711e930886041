// Sending a firmware package to the printer emulator, step by step as the
// package dialog does (one header or one 1024-byte piece per 10 ms tick, a
// header's status read after 100 ms, then the final status).
//
// BM_PackageOverLoopback sends about 1 MiB (four records of 256 KiB) over TCP
// loopback. Counter "expected_ms" is the sum of the waits the transfer is
// made of; "ratio" is the time taken / expected_ms, and the goal is at most
// 1.05 (late wake-ups and link time take the rest). "bare_ratio" is the same
// waits pumped with nothing sent, measured just before (BareWaits.h).
//
// BM_PackageOverSerial sends a record of 64 KiB and a second record through a
// pseudo-terminal at 115200 baud, the emulator taking the bytes at line pace.
// "line_ms" is the time the bytes need on such a line, "ratio" the time taken
// / line_ms, and "ok" is 1 when the second record's header still got its
// status in time and the package was accepted.
#include "AppPaths.h"
#include "AppStartUp.h"
#include "BareWaits.h"
#include "Clock.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "FirmwarePackage.h"
#include "FamilyProtocols.h"
#include "FirmwareProtocols.h"
#include "IniFile.h"
#include "LinkWrappers.h"
#include "PackageSender.h"
#include "PrinterCmd.h"
#include "PrinterEmulator.h"
#include "ProgramLocations.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {
QByteArray packageOf(const QList<int> &payloadLengths)
{
    QByteArray file;
    for (int length : payloadLengths) {
        QByteArray header(PackageHeaderSize, '\0');
        for (int i = 0; i < 4; ++i)
            header[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        header.replace(12, 4, "main");
        file += header + QByteArray(length, 'f');
    }
    return file;
}

// The waits the transfer is made of, in order: a tick before each step (a
// header, a piece, the end of a payload but the last, the final read) and
// 100 ms before each header's status; the final status is answered at once.
QList<int> waitsOf(const QByteArray &package)
{
    QList<int> waits;
    const PackageListing listing = ListPackage(package);
    for (qsizetype i = 0; i < listing.Records.size(); ++i) {
        waits << PackageSender::TickMs << PackageSender::HeaderStatusWaitMs;
        const qint64 pieces = (qint64(listing.Records[i].PayloadLength) + PackagePieceSize - 1) / PackagePieceSize;
        waits += QList<int>(pieces, PackageSender::TickMs);
        if (i + 1 < listing.Records.size())
            waits << PackageSender::TickMs;
    }
    waits << PackageSender::TickMs;
    return waits;
}

double sumOf(const QList<int> &waits)
{
    double sum = 0;
    for (int ms : waits)
        sum += ms;
    return sum;
}

// A program folder whose link settings name the emulator.
struct BenchProgram {
    BenchProgram()
    {
        if (!folder.isValid())
            std::abort();
        const QString root = folder.path() + "/";
        SetCurrentLocations({root, root + "markers/", root + "data/"});
        QDir(root).mkpath("files");
        InitAppPaths();
        port = printer.ListenTcp("127.0.0.1", 0);
        emulator::AddFamilyProtocols(printer);
        emulator::AddFirmwareProtocols(printer);
        WriteIniValue(GetOptionIniPath(), "PrinterLink", "NetPort", QString::number(port));
        CurrentPrinter.CurrentProtocolType = 1;
    }

    // Package mode, then the package on a connection of its own.
    PackageStep send(const QString &portString, const QByteArray &package, int records)
    {
        printer.WithState([&](emulator::EmulatorState &state) {
            state.firmware.finalAfterRecords = static_cast<std::size_t>(records);
        });
        CurrentPrinter.CurrentPort = portString;
        if (TsplPrinterCreate("Kel5") != 0)
            std::abort();
        CmdDo(PrinterCMD::Dfu);
        if (TsplPortOpen(portString) != 0)
            std::abort();
        GlobalTsplPackageLink link;
        auto wait = [](int ms) { CurrentClock().pumpEvents(ms); }; // as the package dialog waits
        PackageSender sender(package, link, wait);
        const PackageStep last = RunPackageSender(sender, wait, {}, {});
        TsplPortClose();
        return last;
    }

    QTemporaryDir folder;
    emulator::PrinterEmulator printer;
    int port = 0;
};

template <typename Action>
double millisecondsOf(Action action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PackageOverLoopback(benchmark::State &state)
{
    BenchProgram program;
    const QByteArray package = packageOf({256 * 1024, 256 * 1024, 256 * 1024, 256 * 1024});
    const QList<int> waits = waitsOf(package);
    double taken = 0;
    double bare = 0;
    bool ok = true;
    for (auto _ : state) {
        bare += BarePumpsMs(waits);
        const double ms = millisecondsOf(
            [&] { ok = ok && program.send("NET,127.0.0.1", package, 4).Kind == PackageStepKind::Succeeded; });
        taken += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double expected = sumOf(waits);
    state.counters["expected_ms"] = expected;
    state.counters["ratio"] = taken / double(state.iterations()) / expected;
    state.counters["bare_ratio"] = bare / double(state.iterations()) / expected;
    state.counters["ok"] = ok ? 1 : 0;
    state.SetBytesProcessed(state.iterations() * package.size());
}
BENCHMARK(BM_PackageOverLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackageOverSerial(benchmark::State &state)
{
    constexpr int Baud = 115200;
    BenchProgram program;
    const std::string device = program.printer.OpenSerial();
    if (device.empty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    program.printer.PaceSerial(Baud);
    WriteIniValue(GetOptionIniPath(), "PrinterLink", "COM1", QString::fromStdString(device));
    const QByteArray package = packageOf({64 * 1024, 100});
    double taken = 0;
    bool ok = true;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] {
            ok = ok && program.send("COM1,BAUDRATE_115200", package, 2).Kind == PackageStepKind::Succeeded;
        });
        taken += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double lineMs = double(package.size()) * 10 * 1000 / Baud;
    state.counters["line_ms"] = lineMs;
    state.counters["ratio"] = taken / double(state.iterations()) / lineMs;
    state.counters["ok"] = ok ? 1 : 0;
}
BENCHMARK(BM_PackageOverSerial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
