#include "ParamBlockExchange.h"

#include "AppPaths.h"
#include "Checksums.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "Lookups.h"
#include "MessageBoxes.h"
#include "OptionLists.h"
#include "SmallRoutines.h"
#include "TextRoutines.h"
#include "Waits.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {
constexpr int SumOffset = 254;
constexpr int ReadWaitMs = 200;
constexpr int ReadRetryPauseMs = 100;
constexpr int ReadTries = 2;
constexpr int AfterReadMs = 50;
constexpr int BeforeBlockMs = 20;
constexpr int QueryWaitMs = 100;
constexpr int TsplProtocol = 1;
constexpr int VersionComponentsChecked = 3;
constexpr const char *CheckedSdkModel = "Sak3";

bool opened(int result)
{
    return result == 0 || result == LinkCode::OtherPortOpen;
}

// The open-port box of the block write and the version check: code first.
void showOpenPortBoxCodeFirst(int code)
{
    ShowErrorBox(QString::number(code) + ":" + CommonText("_Err_OpenPort"));
}

int tsplWrite(const QByteArray &bytes)
{
    LastTsplResult = TsplWriteData(bytes.constData(), static_cast<int>(bytes.size()));
    return LastTsplResult;
}

quint16 carriedSum(const QByteArray &block)
{
    return static_cast<quint16>(static_cast<uchar>(block.at(SumOffset)) |
                                static_cast<uchar>(block.at(SumOffset + 1)) << 8);
}

// Reads the block after its command: two tries, and once more for the rest
// when its last two bytes have not come. Returns the bytes received.
int receiveBlock(QByteArray &buffer)
{
    int count = 0;
    LastTsplResult = TsplReadDataRetry(buffer.data(), ParamBlockSize, count, ReadRetryPauseMs, ReadTries);
    WaitWithMessages(AfterReadMs);
    int received = std::clamp(count, 0, ParamBlockSize);
    const bool sumMissing = buffer.at(SumOffset) == 0 && buffer.at(SumOffset + 1) == 0;
    if (sumMissing && received < ParamBlockSize) {
        int rest = 0;
        LastTsplResult = TsplReadDataRetry(buffer.data() + received, ParamBlockSize - received, rest,
                                           ReadRetryPauseMs, ReadTries);
        received += std::clamp(rest, 0, ParamBlockSize - received);
    }
    return received;
}

// Whether the printer has closed the link: a read reports a closed peer as
// an error. The printer sends nothing after the write command, so nothing
// the read might take is lost.
bool linkDropped()
{
    char stray = 0;
    int count = 0;
    LastTsplResult = TsplReadData(&stray, 1, count);
    return LastTsplResult != 0;
}
} // namespace

QByteArray ParamBlockReadCommand(int protocolType)
{
    return protocolType == TsplProtocol ? QByteArray("ZZZCR\n") : QByteArray("\x12" "b");
}

QByteArray ParamBlockWriteCommand(int protocolType)
{
    return protocolType == TsplProtocol ? QByteArray("ZZZCW ") : QByteArray("\x12" "c");
}

void StampParamBlockSum(QByteArray &block)
{
    const quint16 sum = ByteSum16(block, SumOffset);
    block[SumOffset] = static_cast<char>(sum & 0xFF);
    block[SumOffset + 1] = static_cast<char>(sum >> 8);
}

void ReadParamBlock(QByteArray &block, QString &result)
{
    result = "OK";
    LastTsplResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (!opened(LastTsplResult)) {
        result = CommonText("_Err_OpenPort");
        return;
    }
    if (tsplWrite(ParamBlockReadCommand(CurrentPrinter.CurrentProtocolType)) != 0) {
        result = CommonText("_Err_WriteData");
        TsplPortClose();
        return;
    }
    WaitWithMessages(ReadWaitMs); // the dialog that reads keeps painting
    QByteArray buffer(ParamBlockSize, '\0');
    const int received = receiveBlock(buffer);
    if (buffer.at(0) != ParamBlockMark)
        result = CommonText("_Err_ReadData");
    else if (received < ParamBlockSize || carriedSum(buffer) != ByteSum16(buffer, SumOffset))
        result = CommonText("_Err_CheckSum"); // a short block is never taken, whatever its sum says
    else
        block = buffer;
    TsplPortClose();
}

bool WriteParamBlock(const QByteArray &block)
{
    // A block that was never read from the printer (a failed read leaves the
    // dialog's zero-filled buffer) must not overwrite the printer's settings.
    if (block.size() != ParamBlockSize || block.at(0) != ParamBlockMark)
        return false;
    LastTsplResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (!opened(LastTsplResult)) {
        showOpenPortBoxCodeFirst(LastTsplResult);
        return false;
    }
    QByteArray copy = block;
    StampParamBlockSum(copy);
    if (tsplWrite(ParamBlockWriteCommand(CurrentPrinter.CurrentProtocolType)) != 0) {
        TsplPortClose();
        return false;
    }
    WaitWithMessages(BeforeBlockMs);
    // A printer that closed the link after the command would swallow the
    // block without a trace, and the write would pass for done.
    if (linkDropped()) {
        TsplPortClose();
        return false;
    }
    const bool written = tsplWrite(copy) == 0;
    TsplPortClose();
    return written;
}

int QueryProtocolType()
{
    int type = 0;
    QueryPrinterProtocolType(type);
    return type;
}

bool ModelAsksPrinterProtocol(const QString &model)
{
    return IsInCommaList(model, ParamSetList("HaveTwoProtocol"));
}

bool QueryPrinterProtocolType(int &type)
{
    const QString &model = CurrentPrinter.CurrentModel;
    if (!ModelAsksPrinterProtocol(model)) {
        type = GetModelProtocol();
        return true;
    }
    if (IsInCommaList(model, ParamSetList("GDS"))) {
        QString reply;
        CmdGetVal("\"ppl\"", reply);
        const QString language = reply.toUpper();
        type = language == "TSC" ? 1 : language == "EPL" ? 5 : 4;
        return !reply.isEmpty();
    }
    tsplWrite(QByteArray("\x1B\x1B\x08"));
    SleepMs(QueryWaitMs);
    char answer = 0;
    int count = 0;
    LastTsplResult = TsplReadData(&answer, 1, count);
    const bool answered = LastTsplResult == 0 && count == 1;
    type = answered ? static_cast<uchar>(answer) : 0;
    return answered;
}

void ProtocolTypeName(int protocolType, QString &text)
{
    switch (protocolType) {
    case 3: text = "CPCL"; break;
    case 1: text = "TSPL"; break;
    case 0: text = "ESC"; break;
    case 4: text = "ZPL"; break;
    default: text = QString::number(protocolType); break;
    }
}

bool CheckFirmwareVersion(const QString &version)
{
    LastTsplResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (!opened(LastTsplResult)) {
        showOpenPortBoxCodeFirst(LastTsplResult);
        return false;
    }
    const QStringList components = SplitText(version, ".");
    tsplWrite(QByteArray("ZZZGETVERSION\r\n"));
    SleepMs(QueryWaitMs);
    char reply[3] = {};
    int count = 0;
    const int readResult = TsplReadData(reply, 1, count);
    LastTsplResult = readResult;
    TsplPortClose();

    // Only a failed read reaches the comparison; a printer that answers
    // gets the family's other dialog variant.
    if (readResult <= 0)
        return false;
    const int checked = std::min<int>(static_cast<int>(components.size()), VersionComponentsChecked);
    for (int i = 0; i < checked; ++i) {
        bool isNumber = false;
        const int component = components.at(i).trimmed().toInt(&isNumber); // C locale, whatever the system's
        if (isNumber && component > static_cast<uchar>(reply[i]))
            return true;
    }
    return components.size() >= VersionComponentsChecked;
}

int SendFrontLearn(quint8 &value, quint8)
{
    value = 0;
    QByteArray command(10, '\0');
    HexTextToBytes("5A 5A 5A 46 52 4F 4E 54 0d 0a", 10, command, 0);
    LastTsplResult = LinkWriteData(command.constData(), static_cast<int>(command.size()));
    return 0;
}

bool CheckLabelSdk(QString &errorText)
{
    errorText.clear();
    try {
        const QString mapPath = GetFilesDir() + AppPaths.PrinterMapIniName;
        bool found = false;
        if (QFileInfo::exists(mapPath)) {
            for (const QString &key : ReadIniKeyNames(mapPath, "Map")) {
                if (ReadIniString(mapPath, "Map", key) == QLatin1String(CheckedSdkModel)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return true;
        const int result = TsplPrinterCreate(MapModelName(CheckedSdkModel));
        const bool created = result == 0;
        if (!created)
            errorText = "TSPL ERR(CRT ERR)";
        TsplPrinterDestroy();
        return created;
    } catch (const std::exception &) {
        if (DebugModes.DebugMode)
            ShowInfoBox("ERRNO:20200628_090601");
        return false;
    }
}
