#pragma once

#include "EmulationPaths.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the font manager does without widgets: the test-print job and the
// ranges of its size and offset fields.

// What chooses and fills the test print.
struct FontTestInput {
    bool Quv1Model = false;             // base model in [ParameterSet] Quv1_PrintFontText
    Emulation Emulated = Emulation::None; // the test print's emulation (TSPL or DPL)
    int ProtocolType = 1;
    QString Font;    // the row's font name
    QString Prefix;  // "R_" or "E_" by the row's storage
    QString Text;    // the test text
    QString PrintableWidth, PrintableHeight; // mm, as typed
    int PaperWidth = 0, PaperHeight = 0;     // mm (DPL)
    int Row = 0, Column = 0;                 // offsets (DPL)
    bool DoubleByte = false;                 // the double-byte character set is chosen (DPL)
    DplControlCodes Codes;                   // (DPL)
};

// The job, or the language key of the box that refuses it.
struct FontTestJobChoice {
    QString Job;
    const char *Refusal = nullptr; // null: the job goes out
};
// The job, chosen in this order: the ZPL font job of the Quv1 models, the DPL
// job, the TSPL job (protocol type 1 or a TSPL emulation), the ZPL job. The
// text can neither close its field nor start a command: TSPL takes it quoted
// (TsplQuotedField); a ZPL job refuses a text with its command characters ^
// and ~. A DPL job refuses a size or offset that does not fit four digits.
FontTestJobChoice FontTestJob(const FontTestInput &input);
inline constexpr const char *DplFieldRefusal = "FormDLF_ErrDplField";
inline constexpr const char *ZplTextRefusal = "FormDLF_ErrZplText";
// The job's bytes: in the code page when one is given, else ANSI.
QByteArray FontTestJobBytes(const QString &job, std::optional<int> codePage);

// The edits the range check serves, and their ranges.
enum class FontField { PrintableWidth, PrintableHeight, Offset };
struct FieldRange {
    int Low;
    int High;
};
// With the DPL controls shown the sizes take 1 to 999; else the printable
// width 10 to the model's width and the height 10 to 210. Offsets 1 to 9999.
FieldRange FontFieldRange(FontField field, bool dplControls, int modelWidth);
// The text an edit holds after leaving it: empty counts as 0, then the value
// is brought into the range.
QString ClampedField(const QString &text, const FieldRange &range);
