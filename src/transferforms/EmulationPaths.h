#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

struct BlackWhitePicture;

// Printers that emulate another printer language. For them the file and font
// managers replace block packets and text-channel lists by the emulated
// language's own commands. This unit decides when that path applies and
// builds every command; nothing here sends or touches a widget.

enum class Emulation { None, Tspl, Zpl, Dpl };

// The printer's answer to getval "ppl": exactly "tsc", "zpl" or "dpl";
// anything else, or no answer, is no emulation.
Emulation EmulationOfAnswer(const QString &pplAnswer);

// "," + model + "," occurs in the list (the lists hold empty entries, so an
// empty model name matches too).
bool InEmulationList(const QString &model, const char *list);

// What the path is chosen for. Each operation tests one model name (the shown
// or the base one) against one list per emulated language.
enum class EmulationOperation {
    FileImageDownload,
    FileTemplateDownload, // templates and auto-templates
    FileTemplateName,     // the stored name of a template or auto-template, on either path
    FileImageCommands,    // image list, print and delete
    FileTemplateCommands, // template and auto-template list, print and delete
    FileControls,         // control codes, name length, print-size fields
    FontDownload,
    FontCommands, // font list and delete
    FontTestPrint,
    FontControls, // control codes and the DPL-only controls
};

struct PrinterModelNames {
    QString Shown;
    QString Base;
};

// The emulated language of the operation: the answer's language when the
// operation offers it and the tested model stands in its list, else None
// (the native path).
Emulation ChooseEmulation(EmulationOperation operation, const PrinterModelNames &names, const QString &pplAnswer);

// The three DPL control bytes, from the answer to getval "control_codes";
// all 0 for an answer the table does not know.
struct DplControlCodes {
    char Stx = 0; // starts a command
    char Cr = 0;  // ends a name field
    char Soh = 0; // starts a download header
};
DplControlCodes DplControlCodesOf(const QString &answer);

// A text command with named fields: "{name}" in the template takes the
// field's value; "{stx}", "{cr}" and "{soh}" take the DPL control bytes. The
// values are not searched for further fields.
using CommandFields = std::initializer_list<std::pair<const char *, QString>>;
QString FillCommand(const char *commandTemplate, CommandFields fields, const DplControlCodes &codes = {});

// How a list answer is read.
enum class ListParser {
    TsplLines, // the answer without its last two characters, split at CR or CR LF; lines holding the marker
    ZplLines,  // split at CR LF; of lines 3 to count - 2, those holding the marker: text after the first ":"
               // before the marker (else from the start) up to and including the marker
    DplPieces, // the text before "AVAIL" less one character, split at the DPL line end; every piece but
               // the first, with the marker appended
};
struct ListRule {
    ListParser Parser;
    const char *Marker;
    Qt::CaseSensitivity Case;
};

// A list query: the line (sent with CR LF), the wait before it and the wait
// between it and the read of the answer.
struct ListQuery {
    const char *Line;
    int WaitBeforeMs;
    int ReplyWaitMs;
    ListRule Rule;
};

// One emulated language's commands. Fields take "{name}" and the others
// named at each; a null entry is a command the language does not have.
struct EmulationCommands {
    const char *ImageDownload;       // header before the image data
    const char *TemplateDownload;    // before the file's bytes ...
    const char *TemplateDownloadEnd; // ... and after them
    const char *FontDownload;        // before the font's bytes: {id}, {size}, {half}
    const char *FontDownloadEnd;
    ListQuery ImageList;
    ListQuery TemplateList;
    ListQuery FontList;          // the list button and the font manager's show
    ListQuery FontListAfterDownload;
    const char *PrintImage;      // raw: {w}, {h}, {x}, {y}
    const char *PrintTemplate;   // raw
    const char *DeleteImage;     // a line per image, or the row of one command
    const char *DeleteImagesHead; // not null: every image in one command, between head and tail
    const char *DeleteImagesTail;
    const char *DeleteTemplate;
    const char *DeleteFont;
    const char *TestPrint; // raw: {w}, {h}, {font}, {text}; DPL also {code}, {row}, {col}
};

// The commands of an emulated language (none for Emulation::None).
const EmulationCommands *CommandsOf(Emulation emulation);

// The test print of a printer whose base model takes the ZPL font job, and
// the native ZPL job of a printer of protocol type 4: {prefix}, {font}, {text}.
inline constexpr const char *Quv1FontTestPrint = "^XA\r\n^CI28\r\n^FO50,50\r\n^A@N,40,40,E:{font}\r\n^FD{text}^FS\r\n^XZ\r\n";
inline constexpr const char *ZplFontTestPrint = "^XA\r\n^A@N,50,50,{prefix}{font}\r\n^FO100,100\r\n^FD{text}^FS\r\n^XZ\r\n";

// The rows of a list answer; nothing when the answer gives no list: an empty
// answer, or for DPL no text before "AVAIL".
std::optional<QStringList> ParseEmulationList(const ListRule &rule, const QString &answer,
                                              const DplControlCodes &codes);

// Image downloads. The TSPL form carries a 62-byte bitmap header and the
// rows, 1 for white, the bits past the width 1; the ZPL form the rows as
// upper-case hexadecimal, 1 for black, the bits past the width 0; the DPL
// form the bitmap file unchanged.
QByteArray BitmapFileHeader(int width, int height, int dataLength);
QByteArray TsplImageRows(const BlackWhitePicture &picture);
QByteArray ImageDownloadBytes(Emulation emulation, const QString &storedName, const BlackWhitePicture &picture,
                              const QByteArray &bitmapFile, const DplControlCodes &codes);
// The TSPL template download: the header, the file's bytes, the end.
QByteArray TemplateDownloadBytes(const QString &storedName, const QByteArray &file);
// The font download of an emulated language: the header, the font's bytes,
// the end (DPL: the size as eight upper-case hexadecimal digits before them).
QByteArray FontDownloadBytes(Emulation emulation, const QString &storedName, const QString &fontId,
                             const QByteArray &font, const DplControlCodes &codes);

// Stored names. Images: TSPL ".BMP" and DPL without extension, each only for
// a shown model of EmulationModelList, else ".GRF". Templates of a TSPL
// emulation: the name less its last three characters, then "BAS". Fonts:
// TSPL the name less three characters, then "ttf"; ZPL and DPL the name less
// four characters.
QString EmulationImageName(Emulation emulation, const QString &fileName, bool shownInEmulationList);
QString EmulationTemplateName(const QString &fileName);
QString EmulationFontName(Emulation emulation, const QString &fileName);

// The image print of an emulated language, for the row's name: TSPL and
// DPL take the print size (mm) and position; DPL takes the name less its
// last four characters and four-digit fields, and gives nothing when a
// value does not fit them.
struct ImagePrintSize {
    int Width = 0;
    int Height = 0;
    int X = 0; // column offset
    int Y = 0; // row offset
};
std::optional<QString> ImagePrintJob(Emulation emulation, const QString &name, const ImagePrintSize &size,
                                     const DplControlCodes &codes);
// The lines that delete the listed images: one per image, or for ZPL one for
// them all.
QStringList DeleteImageLines(Emulation emulation, const QStringList &names, const DplControlCodes &codes);

// The slices of an emulation download.
inline constexpr int EmulationSliceSize = 2048;
// DPL sizes count tenths of a millimetre.
inline constexpr int DplSizeUnitsPerMm = 10;

// A DPL print field: the value zero-padded to four digits, or nothing when
// it does not fit.
std::optional<QString> DplField(int value);
// The name a DPL command takes for a listed row: the row less its last four
// characters (the ".BMP" or ".ttf" the list appended).
QString DplRowName(const QString &row);
// The DPL font code of a listed font: its first three characters, or "U" and
// its second and third for the double-byte character set.
QString DplFontCode(const QString &fontName, bool doubleByte);
