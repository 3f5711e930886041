/*
 * Fetches the printer's 20-byte status reply and turns its set bits into the language keys the
 * status dialog lists.
 */
#include "PrinterStatusReply.h"

#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "PrinterCmd.h"
#include "Waits.h"

namespace {
constexpr int StatusWaitMs = 50;
} // namespace

QStringList SetStatusKeys(const QByteArray &reply)
{
    QStringList keys;
    if (reply.size() != PrinterStatusReplySize)
        return keys;
    // Each condition tests one bit. For example, byte 18 = 0x22 has bits 1 and 5 set, which gives
    // the StandBy key and then the RibbonEnd key.
    for (const StatusCondition &condition : StatusConditions)
        if ((static_cast<quint8>(reply.at(condition.byte)) >> condition.bit) & 1)
            keys << QString::fromLatin1(condition.key);
    return keys;
}

QByteArray ReadPrinterStatus()
{
    CmdDrainInput();
    if (!CmdOpenPort())
        return QByteArray();
    LinkWriteBytes(CmdBuildGetVal(PrinterCMD::PrinterStatus));
    WaitWithMessages(StatusWaitMs);
    int result = 0;
    const QByteArray reply = LinkReadBytes(PrinterStatusReplySize, result);
    CmdClosePort();
    // A nonzero read result discards any bytes that did arrive.
    return result == 0 ? reply : QByteArray();
}
