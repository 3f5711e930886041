#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

struct BlackWhitePicture;

// What the file manager does without widgets: the file types, stored names
// and their checks, the image payload, the stored-file lists, and the
// capacity query and delete poll on the keep-open session.

enum StoredFileType { ImageFileType = 0, TemplateFileType = 1, AutoTemplateFileType = 2 };

struct FileTypeRow {
    const char *ListWord;   // sent with its double quotes
    const char *FileFilter; // of the open dialog, "patterns|patterns"
};
inline constexpr std::array<FileTypeRow, 3> FileTypes = {{
    {"\"bitmaps\"", "*.bmp;*.jpg;*.jpeg;*.gif;*.png|*.bmp;*.jpg;*.jpeg;*.gif;*.png"},
    {"\"labels\"", "*.prn|*.prn"},
    {"\"autoform\"", "*.prn|*.prn"},
}};
inline constexpr const char *JolmFileFilter = "*.bmp|*.bmp";
// Downloads always go to the second storage.
inline constexpr const char *DownloadStoragePrefix = "E_";
// The magnifications an image may be converted with.
inline const QStringList ImageMagnifications = {"1.0", "1.5", "2.0", "2.5", "3.0"};

// True when the text may stand in a quoted field of a command whose value is
// a comma-separated list: no double quote, no comma, no control character.
bool IsCommandFieldSafe(const QString &text);

// A name from the printer's list as it goes into a command: true when it is
// safe there, else false after the msgFileNameChars box.
bool AcceptListedName(const QString &field);

// Checks the name (without folder) of a chosen file: the empty text when it
// is accepted, else the text of the error box. The length limit (shorter
// than 18 characters) applies when asked.
QString CheckChosenFileName(const QString &name, bool lengthLimited);

// The name a file is stored under: a template or auto-template loses its last
// three characters and gets the language in lower case and ".prn"
// (label.prn as ZPL: label.zpl.prn); an image gets ".GRF" in place of its
// extension, or, in the reduced variant, "GRF" in place of its last three
// characters.
QString StoredFileName(const QString &name, int fileType, const QString &language, bool reducedVariant);

// The widest bitmap a printer of the answered resolution takes: 1248 dots at
// "300", else 864 (no answer counts as 203 dpi).
int BitmapWidthLimit(const QString &dpiAnswer);

// The image payload: bytes per row and height in 8-row units (uint16 each,
// little-endian), then the rows top first, one bit per dot, 1 = black, the
// bits past the width 0, the rows up to the next multiple of 8 all 0.
QByteArray BuildImagePayload(const BlackWhitePicture &bitmap);
// A 1-bit bitmap file's bytes and dots; false when the file is not a bitmap.
bool ReadBitmapFile(const QString &path, QByteArray &bytes, BlackWhitePicture &bitmap);
// The payload of a 1-bit bitmap file; false when the file is not a bitmap.
bool ImagePayloadFromFile(const QString &path, QByteArray &payload);

// The entries of a list answer ("E_a,R_b"), empty ones dropped.
QStringList StoredListEntries(const QString &answer);
// One row of a stored-file list: the storage text and the name.
struct StoredFileRow {
    QString Storage;
    QString Name;
};
// Rows of a list answer; storageTexts are the two storages' captions (an
// entry that begins with "R" is the first).
QList<StoredFileRow> ParseStoredFileList(const QString &answer, const QStringList &storageTexts);
// The prefix of a row's storage: "R_" for the first storage, else "E_".
QString StoragePrefixOf(const QString &storage, const QStringList &storageTexts);
// The one line the auto-template list shows: every name without its prefix.
QString AutoTemplateLine(const QString &answer);

// Opens the current port with the TSPL link for a session when none holds
// it; a failure shows _Err_OpenPort and the code.
bool OpenCapacityPort();
// The capacity query on the session: opens the port with the TSPL link when
// no session holds it (a failure shows _Err_OpenPort), drains pending input
// when asked, then asks the used and the remaining capacity. False when
// either answer is empty or the remaining one is not a number; otherwise
// FreeSpace is set. The session is left open.
struct CapacityAnswer {
    QString Used;
    QString Remaining;
};
bool QueryCapacity(bool drainFirst, CapacityAnswer &answer);
// The capacity label's text: FormDLF_SpaceInfo with both values grouped in
// thousands.
QString CapacityText(const CapacityAnswer &answer);

// After a delete: up to 11 polls, each a 50 ms wait (the window keeps
// painting) and a read without a command, until a reply is "OK".
bool PollDeleteAnswer();
inline constexpr int DeletePollCount = 11;
