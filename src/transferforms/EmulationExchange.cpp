/*
 * Sends emulated-language commands over the TSPL link and reads what the printer answers.
 * ListAnswer fills the query line with the DPL control codes, appends CR LF, writes it, waits,
 * then reads 512-byte chunks until a read comes back empty. QueryEmulationList parses that text
 * with the query's rule. WriteRaw stores the link's result in LastLinkResult before testing it.
 */
#include "EmulationExchange.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "PrinterCmd.h"
#include "Waits.h"

namespace {
constexpr int ReadChunk = 512;
} // namespace

QString ListAnswer(const ListQuery &query, const DplControlCodes &codes)
{
    if (query.WaitBeforeMs > 0)
        WaitWithMessages(query.WaitBeforeMs);
    LinkWriteBytes(ToAnsi(FillCommand(query.Line, {}, codes)) + PrinterCMD::CrLf);
    WaitWithMessages(query.ReplyWaitMs);
    // A list can be longer than one read: read on while bytes come.
    QByteArray answer;
    // The cap is tested before each read, so the answer can pass ListAnswerMaxBytes by up to one
    // chunk.
    while (answer.size() < ListAnswerMaxBytes) {
        int result = 0;
        const QByteArray part = LinkReadBytes(ReadChunk, result);
        if (part.isEmpty())
            break;
        answer += part;
    }
    return CmdBytesToText(answer, 0, static_cast<int>(answer.size()));
}

std::optional<QStringList> QueryEmulationList(const ListQuery &query, const DplControlCodes &codes)
{
    return ParseEmulationList(query.Rule, ListAnswer(query, codes), codes);
}

void SendEmulationLine(const QString &text)
{
    QString reply;
    CmdSendLine(text, reply);
}

bool WriteRaw(const QByteArray &bytes)
{
    LastLinkResult = TsplWriteData(bytes.constData(), static_cast<int>(bytes.size()));
    return LastLinkResult == 0;
}
