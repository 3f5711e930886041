/*
 * Updates network printers one at a time, each through a link handle of its own. UpdatePrinter
 * creates a printer object and opens its port. sendPackage then writes the dfu command and drives
 * a PackageSender through a HandlePackageLink until it succeeds, fails or is stopped. Progress and
 * the outcome go to the caller's BatchUpdateReport, and the handle is closed and destroyed before
 * Finished is reported. BatchPrinterName picks a display name from a discovery reply.
 */
#include "BatchFirmwareUpdate.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "PackageSender.h"
#include "PrinterCmd.h"
#include "Waits.h"

namespace {
// One-based line of a discovery reply that holds the printer name, so it is read as Lines[7].
constexpr int NameLine = 8;

// The link of a worker's own printer object: every status in a single read.
class HandlePackageLink : public PackageLink {
public:
    explicit HandlePackageLink(LinkHandle handle) : handle_(handle) {}
    int Write(const char *bytes, int length) override { return TsplWriteDataByHandle(handle_, bytes, length); }
    int ReadHeaderStatus(char &status, int &count) override { return readByte(status, count); }
    int ReadFinalStatus(char &status, int &count) override { return readByte(status, count); }

private:
    int readByte(char &status, int &count) { return TsplReadDataByHandle(handle_, &status, 1, count); }
    LinkHandle handle_;
};

// A failed dfu write returns false before anything is reported, so Downloading is reported only
// after the printer took the command.
bool sendPackage(LinkHandle handle, const QByteArray &package, const std::atomic<bool> &stop, BatchUpdateReport &report)
{
    const QByteArray dfu = ToAnsi(CmdBuildDo(PrinterCMD::Dfu));
    if (TsplWriteDataByHandle(handle, dfu.constData(), static_cast<int>(dfu.size())) != 0)
        return false;
    report.Downloading();
    HandlePackageLink link(handle);
    PackageSender sender(package, link, SleepMs);
    qint64 piecesShown = 0;
    const PackageStep last = RunPackageSender(
        sender, SleepMs, [&stop] { return stop.load(); },
        [&] {
            // Reports only when the piece count has moved, so repeated calls without a new piece
            // report nothing; the value handed on counts payload pieces only.
            if (sender.PiecesSent() != piecesShown) {
                piecesShown = sender.PiecesSent();
                report.Progress(sender.PayloadPiecesSent());
            }
        });
    return last.Kind == PackageStepKind::Succeeded;
}
} // namespace

DiscoverySettings ReadBatchDiscoverySettings()
{
    return ReadDiscoverySettings("BatchUpdateDiscovery", 8089);
}

QString BatchPrinterName(const DiscoveryReply &reply)
{
    // Example: a reply of 9 lines gives Lines[7], one of 5 lines gives Lines[1], and one of a
    // single line gives the address.
    if (reply.Lines.size() >= NameLine)
        return reply.Lines.at(NameLine - 1);
    return reply.Lines.size() >= 2 ? reply.Lines.at(1) : reply.Ip;
}

bool UpdatePrinter(const QString &address, const QByteArray &package, const std::atomic<bool> &stop,
                   BatchUpdateReport &report)
{
    LinkHandle handle = 0;
    TsplPrinterCreateByHandle(handle, BatchPrinterModel);
    const int opened = TsplPortOpenByHandle(handle, "NET," + address);
    bool succeeded = false;
    // A result of LinkCode::OtherPortOpen is handled like 0, and the package is still sent.
    if (opened != 0 && opened != LinkCode::OtherPortOpen)
        report.OpenFailed(opened);
    else
        succeeded = sendPackage(handle, package, stop, report);
    // Runs on every path, including a failed open, before Finished is called.
    TsplPortCloseByHandle(handle);
    TsplPrinterDestroyByHandle(handle);
    report.Finished(succeeded);
    return succeeded;
}
