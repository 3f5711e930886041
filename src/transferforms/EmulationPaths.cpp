/*
 * Turns a printer's emulation answers into the emulated language's commands and parses its list
 * answers. ChooseEmulation looks up the operation and the language from the ppl answer in a table,
 * then tests the shown or base model name against one of three model lists. CommandsOf maps the
 * chosen language to a constant command set whose templates FillCommand expands. The download
 * builders put a filled header before the payload bytes, and the name helpers derive the stored
 * names those commands take. Everything is computed from the arguments and constant tables, with
 * no state kept between calls.
 */
#include "EmulationPaths.h"

#include "CodePage.h"
#include "EmulationModelLists.h"
#include "FileManagerLogic.h"
#include "PictureReaders.h"

#include <QRegularExpression>
#include <QtEndian>

#include <array>

namespace {
// Which model name an operation tests.
enum class Tested { Shown, Base };

// One path choice: for this operation and emulated language, which model name is tested and which
// member of EmulationModelListsData holds the list it must appear in.
struct PathRow {
    EmulationOperation Operation;
    Emulation Language;
    Tested Model;
    // A pointer to member, applied to the EmulationModelLists object only when a row matches, so
    // one table can pick among the three lists.
    const char *EmulationModelListsData::*List;
};

constexpr auto Main = &EmulationModelListsData::EmulationModelList;
constexpr auto Zpl = &EmulationModelListsData::EmulationModelListZpl;
constexpr auto Short = &EmulationModelListsData::EmulationModelListShort;

using Op = EmulationOperation;
// Each operation and language pair has at most one row, and ChooseEmulation stops at the first
// match. A pair with no row, such as FileTemplateDownload with ZPL, and the None language always
// take the native path.
constexpr PathRow PathRows[] = {
    {Op::FileImageDownload, Emulation::Tspl, Tested::Shown, Zpl},
    {Op::FileImageDownload, Emulation::Zpl, Tested::Shown, Zpl},
    {Op::FileImageDownload, Emulation::Dpl, Tested::Shown, Zpl},
    {Op::FileTemplateDownload, Emulation::Tspl, Tested::Shown, Short},
    {Op::FileTemplateName, Emulation::Tspl, Tested::Shown, Main},
    {Op::FileImageCommands, Emulation::Tspl, Tested::Shown, Main},
    {Op::FileImageCommands, Emulation::Zpl, Tested::Shown, Zpl},
    {Op::FileImageCommands, Emulation::Dpl, Tested::Shown, Main},
    {Op::FileTemplateCommands, Emulation::Tspl, Tested::Shown, Short},
    {Op::FileControls, Emulation::Tspl, Tested::Base, Main},
    {Op::FileControls, Emulation::Dpl, Tested::Base, Main},
    {Op::FontDownload, Emulation::Tspl, Tested::Shown, Main},
    {Op::FontDownload, Emulation::Zpl, Tested::Shown, Main},
    {Op::FontDownload, Emulation::Dpl, Tested::Shown, Main},
    {Op::FontCommands, Emulation::Tspl, Tested::Base, Main},
    {Op::FontCommands, Emulation::Zpl, Tested::Base, Zpl},
    {Op::FontCommands, Emulation::Dpl, Tested::Base, Main},
    {Op::FontTestPrint, Emulation::Tspl, Tested::Shown, Main},
    {Op::FontTestPrint, Emulation::Dpl, Tested::Shown, Main},
    {Op::FontControls, Emulation::Dpl, Tested::Base, Main},
};

struct ControlCodeRow {
    const char *Answer;
    DplControlCodes Codes;
};
// Matched exactly and case-sensitively against the answer; the bytes are in Stx, Cr, Soh order.
constexpr ControlCodeRow ControlCodeRows[] = {
    {"standard", {'\x02', '\x0D', '\x01'}},
    {"alternate", {'~', '\x0D', '^'}},
    {"alternate-2", {'~', '|', '^'}},
};

constexpr int ListReplyWaitMs = 100;
constexpr int ImageListReplyWaitMs = 2000;
// All three TSPL lists come from the same "~!F" answer: only the marker's extension and its case
// sensitivity separate images, templates and fonts. Image lists wait ImageListReplyWaitMs for the
// reply, the others ListReplyWaitMs.
constexpr ListRule TsplImages{ListParser::TsplLines, ".bmp", Qt::CaseInsensitive};
constexpr ListRule TsplTemplates{ListParser::TsplLines, ".BAS", Qt::CaseSensitive};
constexpr ListRule TsplFonts{ListParser::TsplLines, ".ttf", Qt::CaseSensitive};
// ZPL markers have no dot; zplLines also uses where the marker ends to cut the name.
constexpr ListRule ZplImages{ListParser::ZplLines, "grf", Qt::CaseInsensitive};
constexpr ListRule ZplFonts{ListParser::ZplLines, "ttf", Qt::CaseInsensitive};
constexpr ListRule DplImages{ListParser::DplPieces, ".BMP", Qt::CaseSensitive};
constexpr ListRule DplFonts{ListParser::DplPieces, ".ttf", Qt::CaseSensitive};
// The query of a language with no template list: a null line and no waits.
constexpr ListQuery NoList{nullptr, 0, 0, TsplImages};

// The image header ends with a comma because the bitmap follows at once; {length} counts the
// 62-byte header plus the rows. Template and font downloads put the file between a header line and
// EOP lines.
constexpr EmulationCommands TsplCommands{
    .ImageDownload = "DOWNLOAD E,\"{name}\",{length},",
    .TemplateDownload = "DOWNLOAD E,\"{name}\"\r\n",
    .TemplateDownloadEnd = "\r\nEOP\r\n",
    .FontDownload = "DOWNLOAD E,\"{name}\"\r\n",
    .FontDownloadEnd = "\r\nEOP\r\n",
    .ImageList = {"~!F", 0, ImageListReplyWaitMs, TsplImages},
    .TemplateList = {"~!F", 0, ListReplyWaitMs, TsplTemplates},
    .FontList = {"~!F", 0, ListReplyWaitMs, TsplFonts},
    .FontListAfterDownload = {"~!F", 3000, ListReplyWaitMs, TsplFonts},
    .PrintImage = "SIZE {w}mm,{h}mm\r\nDIRECTION 0\r\nCLS\r\nPUTBMP {x},{y},\"{name}\"\r\nPRINT 1,1\r\n",
    .PrintTemplate = "RUN \"{name}\"\r\n",
    .DeleteImage = "KILL E,\"{name}\"",
    .DeleteImagesHead = nullptr,
    .DeleteImagesTail = nullptr,
    .DeleteTemplate = "KILL E,\"{name}\"",
    .DeleteFont = "KILL E,\"{name}\"",
    .TestPrint = "SIZE {w} mm,{h} mm\r\nCLS\r\nTEXT 10,10,\"{font}\",0,48,48,\"{text}\"\r\nPRINT 1,1\r\n",
};

// In the image header {t} gets the byte count of the rows before hex encoding and {b} the bytes
// per row; the font header gets half the font's size. Each image delete is a single ^ID line that
// DeleteImageLines wraps into one ^XA ... ^XZ format.
constexpr EmulationCommands ZplCommands{
    .ImageDownload = "~DGE:{name},{t},{b},",
    .TemplateDownload = nullptr,
    .TemplateDownloadEnd = nullptr,
    .FontDownload = "~DSE:{name}.TTF,{half},",
    .FontDownloadEnd = "",
    .ImageList = {"^XA\r\n^HWE:*.GRF\r\n^XZ", 0, ImageListReplyWaitMs, ZplImages},
    .TemplateList = NoList,
    .FontList = {"^XA\r\n^HWE:*.TTF\r\n^XZ", 0, ListReplyWaitMs, ZplFonts},
    .FontListAfterDownload = {"^XA\r\n^HWE:*.TTF\r\n^XZ", 0, 3500, ZplFonts},
    .PrintImage = "^XA^PW600^LL480^POI^FO100,100^XGE:{name}^FS^XZ",
    .PrintTemplate = nullptr,
    .DeleteImage = "^IDE:{name}\r\n",
    .DeleteImagesHead = "^XA\r\n",
    .DeleteImagesTail = "^XZ",
    .DeleteTemplate = nullptr,
    .DeleteFont = "^XA\r\n^IDE:{name}\r\n^XZ",
    .TestPrint = ZplFontTestPrint,
};

// These templates use the {stx}, {cr} and {soh} control fields, so every DPL fill here passes the
// codes read from the printer. The font header ends with {size}, the eight hex digits, right
// before the font bytes.
constexpr EmulationCommands DplCommands{
    .ImageDownload = "{soh}D{stx}IEB{name}{cr}",
    .TemplateDownload = nullptr,
    .TemplateDownloadEnd = nullptr,
    .FontDownload = "{soh}D{stx}iET{id}{name}{cr}{size}",
    .FontDownloadEnd = "",
    .ImageList = {"{stx}WG", 0, ImageListReplyWaitMs, DplImages},
    .TemplateList = NoList,
    .FontList = {"{stx}WF", 0, ListReplyWaitMs, DplFonts},
    .FontListAfterDownload = {"{stx}WF", 2500, ListReplyWaitMs, DplFonts},
    .PrintImage = "{stx}m\r\n{stx}KcLW{w};CL{h}\r\n{stx}L\r\n1Y11000{row}{col}{name}\r\nE{cr}\r\n",
    .PrintTemplate = nullptr,
    .DeleteImage = "{stx}xEG{name}{cr}",
    .DeleteImagesHead = nullptr,
    .DeleteImagesTail = nullptr,
    .DeleteTemplate = nullptr,
    .DeleteFont = "{stx}xE{name}{cr}",
    .TestPrint = "{stx}m\r\n{stx}KcLW{w};CL{h}\r\n{stx}L\r\n1911{code}{row}{col}P010P010{text}\r\nE{cr}\r\n",
};

// A 14-byte file header, a 40-byte info header and a two-entry palette of 4 bytes each: 14 + 40 +
// 8 = 62.
constexpr int BitmapHeaderSize = 62;
// The largest value four decimal digits hold.
constexpr int DplFieldMax = 9999;

// Writes in place: the array must already hold offset + 4 bytes.
void putLe32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

void putLe16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

// Clamps at zero, so a text shorter than count gives an empty string: withoutLast("ab", 3) is "".
QString withoutLast(const QString &text, int count)
{
    return text.left(std::max<qsizetype>(text.size() - count, 0));
}

QStringList tsplLines(const ListRule &rule, const QString &answer)
{
    // Printers end the lines with CR or with CR LF: the LF starts no name.
    static const QRegularExpression lineEnd("\r\n?");
    QStringList rows;
    // Drops the answer's last two characters before splitting. E.g. "A.bmp\r\nB.BAS\r\n" becomes
    // "A.bmp\r\nB.BAS", and the case-insensitive marker ".bmp" keeps only "A.bmp".
    for (const QString &line : withoutLast(answer, 2).split(lineEnd))
        if (line.contains(QLatin1String(rule.Marker), rule.Case))
            rows << line;
    return rows;
}

QStringList zplLines(const ListRule &rule, const QString &answer)
{
    // An answer of four lines or fewer leaves the loop empty and gives an empty list, not nothing.
    const QStringList lines = answer.split("\r\n");
    const QLatin1String marker(rule.Marker);
    QStringList rows;
    // Lines 3 to count - 2 (from 1): the printer's heading and its closing lines are no entries.
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QString &line = lines[i];
        const qsizetype end = line.indexOf(marker, 0, rule.Case);
        if (end < 0)
            continue;
        // The first ":" before the marker: one after it would give a negative length.
        const qsizetype colon = line.left(end).indexOf(':');
        const qsizetype start = colon < 0 ? 0 : colon + 1;
        // A line such as "* E:LOGO.GRF 1234" with marker "grf": end is 9, the colon is at 3, start
        // 4, length 9 + 3 - 4 = 8, giving "LOGO.GRF".
        rows << line.mid(start, end + marker.size() - start);
    }
    return rows;
}

std::optional<QStringList> dplPieces(const ListRule &rule, const QString &answer, char lineEnd)
{
    const qsizetype avail = answer.indexOf(QLatin1String("AVAIL"));
    // avail < 1 covers both a missing "AVAIL" (-1) and one at the very start; the character right
    // before "AVAIL" is dropped too. E.g. with Cr '\r', "HDR\rLOGO\rSEAL\rAVAIL" gives
    // "HDR\rLOGO\rSEAL", and with marker ".BMP" the rows "LOGO.BMP" and "SEAL.BMP".
    const QString listed = avail < 1 ? QString() : answer.left(avail - 1);
    if (listed.isEmpty())
        return std::nullopt;
    const QStringList pieces = listed.split(QChar(lineEnd));
    QStringList rows;
    // The first piece is always skipped, so text holding no line end gives an empty list rather
    // than nothing.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        rows << pieces[i] + QLatin1String(rule.Marker);
    return rows;
}
} // namespace

Emulation EmulationOfAnswer(const QString &pplAnswer)
{
    // Exact, case-sensitive comparisons: "TSC" or "tsc " gives None.
    if (pplAnswer == "tsc")
        return Emulation::Tspl;
    if (pplAnswer == "zpl")
        return Emulation::Zpl;
    if (pplAnswer == "dpl")
        return Emulation::Dpl;
    return Emulation::None;
}

bool InEmulationList(const QString &model, const char *list)
{
    // An entry matches only with a comma on each side of it in the list, so "AB" is not found in
    // ",XAB," and the first and last entries need commas at the list's ends.
    return QString::fromLatin1(list).contains("," + model + ",");
}

Emulation ChooseEmulation(EmulationOperation operation, const PrinterModelNames &names, const QString &pplAnswer)
{
    const Emulation language = EmulationOfAnswer(pplAnswer);
    // A None language, a pair with no row, or a model missing from the row's list all give None.
    for (const PathRow &row : PathRows) {
        if (row.Operation != operation || row.Language != language)
            continue;
        const QString &model = row.Model == Tested::Shown ? names.Shown : names.Base;
        return InEmulationList(model, EmulationModelLists.*row.List) ? language : Emulation::None;
    }
    return Emulation::None;
}

DplControlCodes DplControlCodesOf(const QString &answer)
{
    for (const ControlCodeRow &row : ControlCodeRows)
        if (answer == row.Answer)
            return row.Codes;
    return {};
}

QString FillCommand(const char *commandTemplate, CommandFields fields, const DplControlCodes &codes)
{
    const QString text = QString::fromLatin1(commandTemplate);
    QString filled;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf('{', at);
        // The '}' is searched only after the '{'; with no complete pair left the rest is copied as
        // it is, so a lone '{' stays in the output.
        const qsizetype close = open < 0 ? -1 : text.indexOf('}', open);
        if (close < 0) {
            filled += text.mid(at);
            break;
        }
        filled += text.mid(at, open - at);
        const QString key = text.mid(open + 1, close - open - 1);
        // Control keys and field names are tested independently, so a field named "stx" would add
        // its value after the control byte. An unknown key is dropped with its braces: "{x}" with
        // no field x adds nothing.
        if (key == "stx")
            filled += QChar(codes.Stx);
        else if (key == "cr")
            filled += QChar(codes.Cr);
        else if (key == "soh")
            filled += QChar(codes.Soh);
        // Every field with the key's name is appended, so a repeated name adds each of its values
        // in order. E.g. "KILL E,\"{name}\"" with name "A.BMP" gives KILL E,"A.BMP".
        for (const auto &[name, value] : fields)
            if (key == QLatin1String(name))
                filled += value;
        at = close + 1;
    }
    return filled;
}

// The command sets are static constants, so the pointers stay valid for the whole program; each
// caller in this file tests for nullptr before use.
const EmulationCommands *CommandsOf(Emulation emulation)
{
    switch (emulation) {
    case Emulation::Tspl:
        return &TsplCommands;
    case Emulation::Zpl:
        return &ZplCommands;
    case Emulation::Dpl:
        return &DplCommands;
    case Emulation::None:
        break;
    }
    return nullptr;
}

std::optional<QStringList> ParseEmulationList(const ListRule &rule, const QString &answer,
                                              const DplControlCodes &codes)
{
    switch (rule.Parser) {
    // Splits at the printer's Cr control code; no empty test is needed because dplPieces gives
    // nothing when no text precedes "AVAIL".
    case ListParser::DplPieces:
        return dplPieces(rule, answer, codes.Cr);
    case ListParser::TsplLines:
        if (answer.isEmpty())
            return std::nullopt;
        return tsplLines(rule, answer);
    case ListParser::ZplLines:
        if (answer.isEmpty())
            return std::nullopt;
        return zplLines(rule, answer);
    }
    // Reached only for a Parser value outside the enumerators.
    return std::nullopt;
}

QByteArray BitmapFileHeader(int width, int height, int dataLength)
{
    QByteArray header(BitmapHeaderSize, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // The file size is the data plus the 62 header bytes: 100 rows of 4 bytes give 462.
    putLe32(header, 2, static_cast<quint32>(dataLength + BitmapHeaderSize));
    putLe32(header, 10, BitmapHeaderSize);
    // Offsets 14 to 53 form the 40-byte info header; 26 and 28 set one plane and one bit per
    // pixel, and the fields left zero include compression at 30.
    putLe32(header, 14, 40);
    putLe32(header, 18, static_cast<quint32>(width));
    putLe32(header, 22, static_cast<quint32>(height));
    putLe16(header, 26, 1);
    putLe16(header, 28, 1);
    putLe32(header, 34, static_cast<quint32>(dataLength));
    // Colour 0 black (all zero), colour 1 white.
    header[58] = header[59] = header[60] = '\xFF';
    return header;
}

QByteArray TsplImageRows(const BlackWhitePicture &picture)
{
    // Rows are padded to whole bytes: width 10 gives (10 + 7) / 8 = 2 bytes per row.
    const int bytesPerRow = (picture.width + 7) / 8;
    // Starting every bit at 1 makes white and the padding bits past the width 1; only black pixels
    // are cleared.
    QByteArray rows(bytesPerRow * picture.height, '\xFF');
    for (int y = 0; y < picture.height; ++y) {
        char *row = rows.data() + y * bytesPerRow;
        for (int x = 0; x < picture.width; ++x)
            if (picture.IsBlack(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] & ~(0x80 >> (x % 8)));
    }
    return rows;
}

QByteArray ImageDownloadBytes(Emulation emulation, const QString &storedName, const BlackWhitePicture &picture,
                              const QByteArray &bitmapFile, const DplControlCodes &codes)
{
    const EmulationCommands *commands = CommandsOf(emulation);
    if (commands == nullptr)
        return QByteArray();
    // DPL sends the caller's bitmap file unchanged after the filled header; the picture is not
    // read.
    if (emulation == Emulation::Dpl)
        return ToAnsi(FillCommand(commands->ImageDownload, {{"name", storedName}}, codes)) + bitmapFile;
    if (emulation == Emulation::Tspl) {
        const QByteArray rows = TsplImageRows(picture);
        // The length covers the header and the rows: a 10 x 3 picture gives 2 * 3 + 62 = 68.
        const QString length = QString::number(rows.size() + BitmapHeaderSize);
        return ToAnsi(FillCommand(commands->ImageDownload, {{"name", storedName}, {"length", length}})) +
               BitmapFileHeader(picture.width, picture.height, static_cast<int>(rows.size())) + rows;
    }
    // The rows of the native payload, without its header and its rows up to a multiple of 8.
    const int bytesPerRow = (picture.width + 7) / 8;
    // For a 10 x 3 picture bytesPerRow is 2, so black holds 6 bytes, {t} is 6, {b} is 2, and 12
    // upper-case hex digits follow the header.
    const QByteArray black = BuildImagePayload(picture).mid(4, bytesPerRow * picture.height);
    const QString head = FillCommand(commands->ImageDownload, {{"name", storedName},
                                                               {"t", QString::number(black.size())},
                                                               {"b", QString::number(bytesPerRow)}});
    return ToAnsi(head) + black.toHex().toUpper();
}

// Always TSPL, the only command set with a template download; the file's bytes go between header
// and end unchanged.
QByteArray TemplateDownloadBytes(const QString &storedName, const QByteArray &file)
{
    return ToAnsi(FillCommand(TsplCommands.TemplateDownload, {{"name", storedName}})) + file +
           TsplCommands.TemplateDownloadEnd;
}

QByteArray FontDownloadBytes(Emulation emulation, const QString &storedName, const QString &fontId,
                             const QByteArray &font, const DplControlCodes &codes)
{
    const EmulationCommands *commands = CommandsOf(emulation);
    if (commands == nullptr)
        return QByteArray();
    const qsizetype size = font.size();
    // Every field is offered to every template and each picks the ones it names: ZPL uses {half},
    // DPL {id} and {size}. A 1000-byte font gives {size} "000003E8" and {half} "500"; an odd size
    // rounds the half down.
    const QString head = FillCommand(commands->FontDownload,
                                     {{"name", storedName},
                                      {"id", fontId},
                                      {"size", QString("%1").arg(size, 8, 16, QChar('0')).toUpper()},
                                      {"half", QString::number(size / 2)}},
                                     codes);
    // ZPL and DPL have an empty end, so only TSPL appends its EOP lines.
    return ToAnsi(head) + font + commands->FontDownloadEnd;
}

QString EmulationImageName(Emulation emulation, const QString &fileName, bool shownInEmulationList)
{
    // Only the last dot starts the extension: "a.b.png" gives stem "a.b", and a name with no dot
    // stays whole. Every case not named, ZPL and None included, ends in ".GRF".
    const qsizetype dot = fileName.lastIndexOf('.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    if (emulation == Emulation::Tspl && shownInEmulationList)
        return stem + ".BMP";
    if (emulation == Emulation::Dpl && shownInEmulationList)
        return stem;
    return stem + ".GRF";
}

QString EmulationTemplateName(const QString &fileName)
{
    // Counts characters rather than finding the extension: "LABEL.txt" becomes "LABEL.BAS".
    return withoutLast(fileName, 3) + "BAS";
}

QString EmulationFontName(Emulation emulation, const QString &fileName)
{
    // "Arial.TTF" becomes "Arial.ttf" for TSPL and "Arial" for ZPL and DPL; the ZPL font header
    // then adds ".TTF" itself.
    if (emulation == Emulation::Tspl)
        return withoutLast(fileName, 3) + "ttf";
    return withoutLast(fileName, 4);
}

std::optional<QString> DplField(int value)
{
    // Accepts 0 to 9999: 35 gives "0035", while -1 and 10000 give nothing.
    if (value < 0 || value > DplFieldMax)
        return std::nullopt;
    return QString("%1").arg(value, 4, 10, QChar('0'));
}

QString DplRowName(const QString &row)
{
    return withoutLast(row, 4);
}

QString DplFontCode(const QString &fontName, bool doubleByte)
{
    // E.g. "ABC123" gives "ABC", or "UBC" for the double-byte set.
    return doubleByte ? "U" + fontName.mid(1, 2) : fontName.left(3);
}

std::optional<QString> ImagePrintJob(Emulation emulation, const QString &name, const ImagePrintSize &size,
                                     const DplControlCodes &codes)
{
    const EmulationCommands *commands = CommandsOf(emulation);
    if (commands == nullptr)
        return std::nullopt;
    // TSPL and ZPL are filled without control codes; the ZPL template names only {name}, so its
    // size and position are not used.
    if (emulation != Emulation::Dpl)
        return FillCommand(commands->PrintImage, {{"name", name},
                                                  {"w", QString::number(size.Width)},
                                                  {"h", QString::number(size.Height)},
                                                  {"x", QString::number(size.X)},
                                                  {"y", QString::number(size.Y)}});
    // Millimetres become tenths: a 50 mm width gives 500, sent as "0500"; the offsets go in
    // unconverted, and any value outside 0 to 9999, such as a 1000 mm width, gives no job.
    const std::optional<QString> width = DplField(size.Width * DplSizeUnitsPerMm);
    const std::optional<QString> height = DplField(size.Height * DplSizeUnitsPerMm);
    const std::optional<QString> row = DplField(size.Y);
    const std::optional<QString> column = DplField(size.X);
    if (!width || !height || !row || !column)
        return std::nullopt;
    return FillCommand(commands->PrintImage,
                       {{"name", DplRowName(name)}, {"w", *width}, {"h", *height}, {"row", *row}, {"col", *column}},
                       codes);
}

QStringList DeleteImageLines(Emulation emulation, const QStringList &names, const DplControlCodes &codes)
{
    const EmulationCommands *commands = CommandsOf(emulation);
    // An empty name list gives no lines, even for ZPL, so no empty ^XA ... ^XZ format is built.
    if (commands == nullptr || names.isEmpty())
        return {};
    QStringList lines;
    for (const QString &name : names)
        lines << FillCommand(commands->DeleteImage, {{"name", emulation == Emulation::Dpl ? DplRowName(name) : name}},
                             codes);
    // Only ZPL has a head. Its delete lines end in CR LF, so joining them without a separator
    // still leaves one ^ID line per image inside the single format.
    if (commands->DeleteImagesHead == nullptr)
        return lines;
    return {QLatin1String(commands->DeleteImagesHead) + lines.join(QString()) +
            QLatin1String(commands->DeleteImagesTail)};
}
