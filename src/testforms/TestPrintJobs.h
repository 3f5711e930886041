#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The test-text jobs of the four print-text dialogs, built without widgets
// and without a printer: the dialogs make the exchanges (key reads, getval of
// "ppl") and hand the answers in; these functions give the ordered writes.

// The lines of a typed text: every CR LF turned into LF, split at LF (a text
// ending in a line break has an empty last line).
QStringList TestTextLines(const QString &text);

// Why a print sends nothing; the dialog shows the matching error box.
enum class PrintRefusal {
    None,
    EmptyText,     // blank text on a path that refuses it (_Err_ImportNull)
    SizeNotNumber, // a size box holds no whole number
    NoJob,         // the path builds no job for this printer
    CodePage,      // the chosen code page cannot be served (_Err_WriteData)
};

// One write of a job. A checked write that fails ends the print with the
// _Err_WriteData box; the others only keep their result.
struct JobWrite {
    QByteArray Bytes;
    bool Checked = false;
};

struct LabelJob {
    QList<JobWrite> Writes;
    PrintRefusal Refusal = PrintRefusal::None;
};

// ---------------------------------------------------------------------------
// Label printers: T_frmPrintTextLabel and T_frmPrintTextLabelCpclRal2bt.
// ---------------------------------------------------------------------------

enum class LabelJobKind {
    Font2,        // one TSPL write, font "2", CODEPAGE 936
    Font9,        // one TSPL write, font "9"
    CpclLines,    // one CPCL label per line
    CpclJob,      // the variant's one CPCL job with all lines
    StandardTspl, // CLS, SIZE, one TEXT per line, PRINT 1
};

enum class LabelDialogKind { Standard, CpclRal2bt };

// What the label jobs need to know of the selected printer.
struct LabelModelFacts {
    bool Font2 = false;        // LabelTextFont2Models (base) or LabelTextFont2ShownModels (shown)
    bool Font9 = false;        // LabelTextFont9Models (base)
    bool CpclType1 = false;    // FTNNo_PrintText_Type1
    bool CpclExcluded = false; // PrintTextCpclExcludedModels (shown)
    bool PaperMode = false;    // FTNNo_PrintText_GetPaperMode
    bool CpclCountry = false;  // CpclCountryModels (shown)
    bool Jolm3 = false;        // Jolm3_PrintText (base)
    bool VectorFont = false;   // UseVectorFont (base followed by a comma)
};
// The facts of the selected printer (CurrentPrinter and the loaded lists).
LabelModelFacts CurrentLabelModelFacts();

struct LabelJobInput {
    QString Text;      // CR LF line ends
    QString Width;     // the size boxes as typed, in mm
    QString Height;
    bool Utf8 = false;      // the code-page box is checked with code page 65001
    bool PaperForm = false; // key 206 answered non-zero (variant's CPCL job)
};

// The job kind a dialog prints with: the first of its kinds that applies.
LabelJobKind ChooseLabelJobKind(LabelDialogKind dialog, const LabelModelFacts &facts);
LabelJob BuildLabelJob(LabelJobKind kind, const LabelModelFacts &facts, const LabelJobInput &input);

// ---------------------------------------------------------------------------
// Receipt and mobile printers: T_frmPrintText.
// ---------------------------------------------------------------------------

// The job path chosen by the base model, first match.
enum class ReceiptModelPath { CpclFeed, Key312, ZplKey, Plain, General };

struct ReceiptModelFacts {
    ReceiptModelPath Path = ReceiptModelPath::General;
    bool Tebb3Pro = false;      // Tebb3PRO_PrintText: job type 1
    bool Jolm3 = false;         // Jolm3_PrintText
    bool Quv1 = false;          // the base model is Quv1
    bool Send1B53First = false; // Send1B53First (base followed by a comma)
};
ReceiptModelFacts CurrentReceiptModelFacts();

// The CPCL text job's height and line step.
struct CpclTextLayout {
    std::optional<int> PrintableHeight; // set for PrintTextHeightModels; otherwise 500
    int LineStep = 40;
};
QString BuildCpclTextJob(const QString &text, const CpclTextLayout &layout);

// The job type of the general path and what it changes for this print.
struct ReceiptJobType {
    int Type = 5;
    bool NoFeeds = false;     // type 6: PrintTextRepeatCount is 0 for this print
    bool SetFeedFlag = false; // PrintTextSendFlagA is set for this print
    bool AnswerMissing = false; // the key rule gave no result: the information box
};
// protocolType is CurrentProtocolType; answerCode the key rule's result
// (only asked for CPCL printers with the check on).
ReceiptJobType ChooseReceiptJobType(bool tebb3Pro, int protocolType, bool checkOn,
                                    const std::optional<int> &answerCode);

struct ReceiptJobInput {
    QString Text;          // CR LF line ends
    bool Utf8 = false;     // the chosen code page is 65001
    bool Cyrillic = false; // the chosen code page is 866
    int KeyAnswer = -1;    // key 312 on the key paths
    int JobType = 5;       // the general and plain paths
    QString Ppl;           // Quv1's answer to getval "ppl"
    CpclTextLayout Cpcl;
};

// A job held twice, as sent without and with a chosen code page (the two
// differ only in the ZPL field start).
struct ReceiptJob {
    QByteArray ModeFrame; // a frame written on its own before everything else (Vietnamese mode)
    QString AnsiText;
    QString WideText;
    bool SendAsUtf8 = false; // the Cyrillic ZPL job ignores the chosen code page
    bool Built = false;      // false: the path prepared nothing
};
ReceiptJob BuildReceiptJob(const ReceiptModelFacts &facts, const ReceiptJobInput &input);

// The bytes that leave: UTF-8 where the job says so, else the chosen code
// page, else ANSI. No value when the code page cannot be served.
std::optional<QByteArray> EncodeReceiptJob(const ReceiptJob &job, const std::optional<int> &codePage);

// The setval frame that puts a printer into its Vietnamese mode.
QByteArray VietModeFrame();
