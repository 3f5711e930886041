/*
 * Holds the widget-free parts of the file manager: checks on names that go into quoted command
 * fields, the name a downloaded file is stored under, the packing of a black-and-white bitmap into
 * the printer's image payload, and the splitting of comma-separated list answers into storage
 * rows. The capacity and delete routines share the global command session. OpenCapacityPort marks
 * it open in CmdSessionFlag. QueryCapacity runs on it and stores the parsed remaining capacity in
 * FreeSpace. PollDeleteAnswer reads replies on whatever session is open.
 */
#include "FileManagerLogic.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DownloadState.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PictureReaders.h"
#include "PrinterCmd.h"
#include "TextRoutines.h"
#include "Waits.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr int MaxNameLength = 17;
constexpr int DeletePollWaitMs = 50;
// Files over 64 MiB are refused before anything is read, so readAll never loads more than that.
constexpr qint64 MaxBitmapFileBytes = 64 * 1024 * 1024;

// Writes the low 16 bits of value at offset, low byte first, and the caller must leave two bytes
// of room there; a value over 65535 keeps only its low bits, so 65536 writes 0.
void putUint16(QByteArray &bytes, int offset, int value)
{
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes.data() + offset);
}
} // namespace

// Stops at the first quote, comma or code below 0x20 such as tab or newline; an empty text passes.
bool IsCommandFieldSafe(const QString &text)
{
    for (const QChar c : text)
        if (c == '"' || c == ',' || c.unicode() < 0x20)
            return false;
    return true;
}

bool AcceptListedName(const QString &field)
{
    if (IsCommandFieldSafe(field))
        return true;
    ShowErrorBox(UiText("msgFileNameChars"));
    return false;
}

// The checks run in order and the first failure wins: non-ASCII characters, then quote, comma or
// control characters, then length. An 18-character ASCII name gets the _Error_1102 text with
// lengthLimited true, and is accepted with it false.
QString CheckChosenFileName(const QString &name, bool lengthLimited)
{
    const QString notAscii = CheckAsciiFileName(name);
    if (!notAscii.isEmpty())
        return notAscii;
    if (!IsCommandFieldSafe(name))
        return UiText("msgFileNameChars");
    if (lengthLimited && name.size() > MaxNameLength)
        return UiText("_Error_1102");
    return QString();
}

QString StoredFileName(const QString &name, int fileType, const QString &language, bool reducedVariant)
{
    if (fileType != ImageFileType)
        return name.left(name.size() - 3) + language.toLower() + ".prn";
    if (reducedVariant)
        return name.left(name.size() - 3) + "GRF";
    // Only the part after the last dot is replaced, so "my.logo.bmp" becomes "my.logo.GRF"; a name
    // without a dot keeps all of its text, so "logo" becomes "logo.GRF".
    const int dot = name.lastIndexOf('.');
    return (dot < 0 ? name : name.left(dot)) + ".GRF";
}

int BitmapWidthLimit(const QString &dpiAnswer)
{
    return dpiAnswer == "300" ? 1248 : 864;
}

QByteArray BuildImagePayload(const BlackWhitePicture &bitmap)
{
    // Width rounds up to whole bytes and height to whole 8-row blocks. A 10 x 5 bitmap gives 2
    // bytes per row and 1 block, so the payload is 4 + 2 * 1 * 8 = 20 bytes, and the zero fill
    // leaves rows 5 to 7 blank.
    const int bytesPerRow = (bitmap.width + 7) / 8;
    const int rowBlocks = (bitmap.height + 7) / 8;
    QByteArray payload(4 + bytesPerRow * rowBlocks * 8, '\0');
    putUint16(payload, 0, bytesPerRow);
    putUint16(payload, 2, rowBlocks);
    for (int y = 0; y < bitmap.height; ++y) {
        char *row = payload.data() + 4 + y * bytesPerRow;
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.IsBlack(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    return payload;
}

bool ReadBitmapFile(const QString &path, QByteArray &bytes, BlackWhitePicture &bitmap)
{
    QFile file(path);
    // A file that does not open and one over the size cap both return false without reading,
    // leaving bytes and bitmap as they were.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBitmapFileBytes)
        return false;
    bytes = file.readAll();
    QString error;
    return ReadBmpPicture(bytes, bitmap, error);
}

bool ImagePayloadFromFile(const QString &path, QByteArray &payload)
{
    QByteArray bytes;
    BlackWhitePicture bitmap;
    if (!ReadBitmapFile(path, bytes, bitmap))
        return false;
    payload = BuildImagePayload(bitmap);
    return true;
}

QStringList StoredListEntries(const QString &answer)
{
    // Surrounding whitespace is trimmed before the split, and SkipEmptyParts drops the empty
    // entries left by doubled or trailing commas: " E_a,,R_b, " gives "E_a" and "R_b".
    return answer.trimmed().split(',', Qt::SkipEmptyParts);
}

QList<StoredFileRow> ParseStoredFileList(const QString &answer, const QStringList &storageTexts)
{
    QList<StoredFileRow> rows;
    for (const QString &entry : StoredListEntries(answer))
        rows.append({entry.startsWith('R') ? storageTexts.value(0) : storageTexts.value(1), entry.mid(2)});
    return rows;
}

QString StoragePrefixOf(const QString &storage, const QStringList &storageTexts)
{
    // Any text other than the first caption, an empty one included, maps to the download prefix.
    return storage == storageTexts.value(0) ? "R_" : DownloadStoragePrefix;
}

QString AutoTemplateLine(const QString &answer)
{
    QStringList names;
    // Strips the prefixes as ParseStoredFileList does but keeps no storage: "E_a,R_b" becomes
    // "a,b".
    for (const QString &entry : StoredListEntries(answer))
        names.append(entry.mid(2));
    return names.join(',');
}

bool OpenCapacityPort()
{
    // A nonzero flag means a session already holds the port, so nothing is opened.
    if (CmdSessionFlag != 0)
        return true;
    LastLinkResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (LastLinkResult != 0) {
        ShowErrorBox(CommonText("_Err_OpenPort") + ":" + QString::number(LastLinkResult));
        return false;
    }
    CmdSessionFlag = 1;
    return true;
}

bool QueryCapacity(bool drainFirst, CapacityAnswer &answer)
{
    if (!OpenCapacityPort())
        return false;
    if (drainFirst)
        CmdDrainInput();
    CmdGetVal(PrinterCMD::UseCapacity, answer.Used);
    CmdGetVal(PrinterCMD::RemainCapacity, answer.Remaining);
    // An empty answer fails the query before FreeSpace is touched, so FreeSpace keeps its previous
    // value.
    if (answer.Used.isEmpty() || answer.Remaining.isEmpty())
        return false;
    // A remaining capacity that is no number would let every transfer through.
    bool number = false;
    // " 4096 " parses to 4096, while a grouped text such as "4,096" does not parse and fails the
    // query.
    const int remaining = answer.Remaining.trimmed().toInt(&number);
    if (!number)
        return false;
    FreeSpace = remaining;
    return true;
}

QString CapacityText(const CapacityAnswer &answer)
{
    // {0} takes the remaining capacity and {1} the used one, each trimmed before grouping.
    return UiText("FormDLF_SpaceInfo")
        .replace("{0}", FormatThousands(answer.Remaining.trimmed()))
        .replace("{1}", FormatThousands(answer.Used.trimmed()));
}

bool PollDeleteAnswer()
{
    // Each poll waits before it reads, so the earliest success comes after 50 ms, and a printer
    // that never answers "OK" costs at least 11 * 50 = 550 ms. Any other reply, an empty one
    // included, just moves on to the next poll.
    for (int poll = 0; poll < DeletePollCount; ++poll) {
        WaitWithMessages(DeletePollWaitMs);
        QString reply;
        CmdGetVal(QString(), reply);
        if (reply == "OK")
            return true;
    }
    return false;
}
