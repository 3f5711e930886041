/*
 * Builds the test-print jobs. For labels, CurrentLabelModelFacts reads the current model's lists;
 * ChooseLabelJobKind walks the dialog's choice table; BuildLabelJob runs that kind's builder and
 * refuses sizes that are not numbers. For receipts, CurrentReceiptModelFacts takes the path of the
 * first list naming the base model; ChooseReceiptJobType maps the protocol and the key answer to a
 * job type; BuildReceiptJob composes the text; EncodeReceiptJob turns it into bytes. Everything
 * reads CurrentPrinter and the model-type ini file.
 */
#include "TestPrintJobs.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "CommaListForms.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "JobTextFields.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "SmallRoutines.h"
#include "TestPrintModelLists.h"
#include "TextRoutines.h"

#include <span>

namespace {
const QString CrLf = QStringLiteral("\r\n");
constexpr int Utf8CodePage = 65001;

bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

// Reads the named key from the ParameterSet section of the model-type ini file; callers treat the
// value as a comma list.
QString modelTypeList(const char *key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", QString::fromLatin1(key));
}

QString num(int value)
{
    return QString::number(value);
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    // The text is trimmed first, so " 40 " counts as a number; empty text or "4.5" does not.
    text.trimmed().toInt(&ok);
    return ok;
}

// A TEXT template with "{0}" x, "{1}" y and then "{2}" the line as a quoted
// field, every occurrence in any case; the line goes in last, so braces it
// holds stay.
QString fillTextTemplate(const char *pattern, int x, int y, const QString &line)
{
    // Example: the plain TSPL pattern with 10, 64 and a line gives TEXT 10,64,"0",0,1,1,"<quoted
    // line>" and a CR LF.
    QString text = QString::fromLatin1(pattern);
    text = ReplaceTextEx(text, "{0}", num(x), true, true);
    text = ReplaceTextEx(text, "{1}", num(y), true, true);
    return ReplaceTextEx(text, "{2}", TsplQuotedField(line), true, true) + CrLf;
}

void addWrite(LabelJob &job, const QByteArray &bytes, bool checked = false)
{
    // The checked flag defaults to false; in this file, only the CLS, PRINT 1 and final CPCL
    // writes set it.
    job.Writes.append({bytes, checked});
}

// ---------------------------------------------------------------------------
// Label jobs
// ---------------------------------------------------------------------------

void buildFont2(const LabelModelFacts &, const LabelJobInput &input, const QStringList &lines, LabelJob &job)
{
    // CODEPAGE 936 is fixed for this kind.
    QString text = "SIZE " + input.Width + "mm," + input.Height + "mm" + CrLf + "CLS" + CrLf + "CODEPAGE 936" + CrLf;
    // i starts at 1, so the lines go at y 190, 230, 270 and so on.
    for (int i = 1; i <= lines.size(); ++i)
        text += "TEXT 40," + num(150 + 40 * i) + ",\"2\",0,1,1,0,\"" + TsplQuotedField(lines[i - 1]) + "\"" + CrLf;
    text += "PRINT 1" + CrLf;
    addWrite(job, ToAnsi(text));
}

void buildFont9(const LabelModelFacts &, const LabelJobInput &input, const QStringList &lines, LabelJob &job)
{
    QString text = "SIZE " + input.Width + "mm," + input.Height + "mm" + CrLf + "GAP 2 mm, 0 mm" + CrLf + "CLS" + CrLf;
    // Lines go at y = 50 x i, from 50 in steps of 50.
    for (int i = 1; i <= lines.size(); ++i)
        text += "TEXT 50," + num(50 * i) + ",\"9\",0,40,40,\"" + TsplQuotedField(lines[i - 1]) + "\"" + CrLf;
    text += "PRINT 1" + CrLf;
    addWrite(job, ToAnsi(text));
}

void buildCpclLines(const LabelModelFacts &, const LabelJobInput &, const QStringList &lines, LabelJob &job)
{
    // Each line is sent as its own CPCL job 80 dots high, and the line goes in unquoted.
    for (const QString &line : lines)
        addWrite(job, ToAnsi("! 0 200 200 80 1" + CrLf + "TEXT 5 0 30 40 " + line + CrLf + "PRINT" + CrLf));
}

// A size box in dots (8 per mm), or the fallback when it holds no number.
int dots(const QString &box, int fallback)
{
    // Example: "50" gives 400 dots; "abc" gives the fallback.
    bool ok = false;
    const int mm = box.trimmed().toInt(&ok);
    return ok ? mm * 8 : fallback;
}

void buildCpclJob(const LabelModelFacts &facts, const LabelJobInput &input, const QStringList &lines, LabelJob &job)
{
    // Without a number, the height is 1680 dots and the width 576. A height of "30" gives 240.
    QString head = "! 0 200 200 " + num(dots(input.Height, 1680)) + " 1" + CrLf;
    if (facts.CpclCountry)
        head += "CLS" + CrLf + "COUNTRY CHINA" + CrLf;
    addWrite(job, ToAnsi(head));
    addWrite(job, ToAnsi(" PW " + num(dots(input.Width, 576)) + CrLf));
    for (int i = 0; i < lines.size(); ++i)
        addWrite(job, ToAnsi("TEXT 5 0 10 " + num(10 + 54 * i) + " " + lines[i] + CrLf));
    // FORM is added only for paper-form mode, and this closing write is marked checked.
    addWrite(job, ToAnsi(QString(input.PaperForm ? "FORM" + CrLf : QString()) + "PRINT" + CrLf), true);
}

void buildStandardTspl(const LabelModelFacts &facts, const LabelJobInput &input, const QStringList &lines,
                       LabelJob &job)
{
    // A refusal here leaves Writes empty and makes BuildLabelJob skip its size check.
    if (input.Text.trimmed().isEmpty()) {
        job.Refusal = PrintRefusal::EmptyText;
        return;
    }
    // The Vietnamese case sends the mode frame first, then TEXT lines in font Z encoded as UTF-8
    // (65001).
    const bool vietnamese = facts.Jolm3 && input.Utf8;
    if (vietnamese)
        addWrite(job, VietModeFrame());
    addWrite(job, "CLS\r\n", true);
    addWrite(job, ToAnsi("SIZE " + input.Width.trimmed() + " mm," + input.Height.trimmed() + " mm" + CrLf));
    for (int i = 0; i < lines.size(); ++i) {
        // With 54 dots per line, the lines go at y 10, 64, 118 and so on.
        const int y = 10 + 54 * i;
        if (vietnamese)
            addWrite(job, ToCodePage(fillTextTemplate("TEXT {0},{1},\"Z\",0,1,1,\"{2}\"", 10, y, lines[i]),
                                     Utf8CodePage));
        else if (facts.VectorFont)
            addWrite(job, ToAnsi(fillTextTemplate("TEXT {0},{1},\"9\",0,50,50,\"{2}\"", 10, y, lines[i])));
        else
            addWrite(job, ToAnsi(fillTextTemplate("TEXT {0},{1},\"0\",0,1,1,\"{2}\"", 10, y, lines[i])));
    }
    addWrite(job, "PRINT 1\r\n", true);
}

using LabelBuilder = void (*)(const LabelModelFacts &, const LabelJobInput &, const QStringList &, LabelJob &);

// The job kinds: whether the job writes SIZE from the boxes, and its builder.
struct LabelJobKindRow {
    LabelJobKind Kind;
    bool WritesSize;
    LabelBuilder Build;
};

// One row per kind, found by a linear scan. The CPCL kinds do not write SIZE from the boxes; they
// use the dot fallbacks instead.
constexpr LabelJobKindRow LabelJobKinds[] = {
    {LabelJobKind::Font2, true, buildFont2},
    {LabelJobKind::Font9, true, buildFont9},
    {LabelJobKind::CpclLines, false, buildCpclLines},
    {LabelJobKind::CpclJob, false, buildCpclJob},
    {LabelJobKind::StandardTspl, true, buildStandardTspl},
};

// The kinds each dialog tries in order; the last always applies.
struct LabelKindChoice {
    LabelJobKind Kind;
    bool (*Applies)(const LabelModelFacts &);
};

// Order decides: a model with both Font2 and Font9 gets Font2, and CpclLines also needs the model
// to be absent from the CPCL exclusion list.
constexpr LabelKindChoice StandardDialogKinds[] = {
    {LabelJobKind::Font2, [](const LabelModelFacts &f) { return f.Font2; }},
    {LabelJobKind::Font9, [](const LabelModelFacts &f) { return f.Font9; }},
    {LabelJobKind::CpclLines, [](const LabelModelFacts &f) { return f.CpclType1 && !f.CpclExcluded; }},
    {LabelJobKind::StandardTspl, [](const LabelModelFacts &) { return true; }},
};

// A CpclType1 model gets the CPCL job; any other model falls through to standard TSPL.
constexpr LabelKindChoice CpclRal2btDialogKinds[] = {
    {LabelJobKind::CpclJob, [](const LabelModelFacts &f) { return f.CpclType1; }},
    {LabelJobKind::StandardTspl, [](const LabelModelFacts &) { return true; }},
};

// ---------------------------------------------------------------------------
// Receipt and mobile jobs
// ---------------------------------------------------------------------------

const QString ThreeFeeds = QStringLiteral("\r\n\r\n\r\n");

// Example: three lines give 3 x 54 + 100 = 262.
int labelLength(const QStringList &lines)
{
    return static_cast<int>(lines.size()) * 54 + 100;
}

// One ZPL field per line: start + y + font + the line's data + "^FS" CR LF.
QString zplFields(const QStringList &lines, const QString &start, int firstY, const QString &font)
{
    // Line i gets start + (firstY + 54 x i); with "^FO0," and 10, the second field starts
    // "^FO0,64".
    QString text;
    for (int i = 0; i < lines.size(); ++i)
        text += start + num(firstY + 54 * i) + font + ZplFieldData(lines[i]) + "^FS" + CrLf;
    return text;
}

QString zplSimsunJob(const QStringList &lines, const QString &fieldStart, int firstY)
{
    return "^XA" + CrLf + "^LL" + num(labelLength(lines)) + CrLf + "^LH0,0" + CrLf +
           zplFields(lines, fieldStart, firstY, "^CI14^A@N,24,24,E:SIMSUN.TTF") + "^XZ" + CrLf;
}

// The job of a key-312 answer on the ZPL key path.
void buildZplKeyJob(const ReceiptJobInput &input, const QStringList &lines, ReceiptJob &job)
{
    // Answer 0 with Cyrillic gives ^CI28 fields in the tt0003m_ font, sent as UTF-8. The CR LF
    // opening the font string puts ^A@ on its own line after each ^FO.
    if (input.KeyAnswer == 0 && input.Cyrillic) {
        job.AnsiText = "^XA" + CrLf + "^CI28" + CrLf + "^LL500" + CrLf +
                       zplFields(lines, "^FO0,", 15, CrLf + "^A@N,30,30,E:tt0003m_") + "^XZ" + CrLf;
        // WideText gets the same text, so EncodeReceiptJob's UTF-8 branch sends this job.
        job.WideText = job.AnsiText;
        job.SendAsUtf8 = true;
    } else if (input.KeyAnswer == 0) {
        // The ANSI form puts fields at x 80, the wide form at x 0.
        job.AnsiText = zplSimsunJob(lines, "^FO80,", 15);
        job.WideText = zplSimsunJob(lines, "^FO0,", 15);
    } else if (input.KeyAnswer == 2) {
        job.AnsiText = job.WideText = input.Text + ThreeFeeds;
    } else {
        // Every answer other than 0 and 2 ends up here, as a CPCL job with three feeds.
        job.AnsiText = job.WideText = BuildCpclTextJob(input.Text, input.Cpcl) + ThreeFeeds;
    }
}

// What each job type of the general and plain paths adds (y from 10 in
// steps of 54 where lines are placed).
QString zplType1Job(const ReceiptModelFacts &, const ReceiptJobInput &, const QStringList &lines)
{
    return "^XA" + CrLf + "^LL" + num(labelLength(lines)) +
           zplFields(lines, "^FO0,", 10, "^A@N,50,50,E:SIMSUN.TTF") + "^XZ" + CrLf;
}

QString noJobOfItsOwn(const ReceiptModelFacts &, const ReceiptJobInput &, const QStringList &)
{
    // Type 2 adds nothing, so the General path builds an empty job (Built stays false) and the
    // Plain path sends only the text and feeds.
    return QString();
}

// The Vietnamese ZPL job of type 3, which goes after the printer's mode frame.
bool vietnameseZpl(const ReceiptModelFacts &facts, const ReceiptJobInput &input)
{
    // All three must hold: job type 3, a Jolm3 model and UTF-8 text.
    return input.JobType == 3 && facts.Jolm3 && input.Utf8;
}

QString zplType3Job(const ReceiptModelFacts &facts, const ReceiptJobInput &input, const QStringList &lines)
{
    if (vietnameseZpl(facts, input))
        return "^XA" + CrLf + "^CI32" + CrLf + "^LL" + num(labelLength(lines)) + CrLf + "^LH0,0" + CrLf +
               zplFields(lines, "^FO0,", 10, "^AZN,24,12") + "^XZ" + CrLf;
    if (facts.Quv1)
        return input.Ppl == "esc" ? input.Text + CrLf.repeated(7) : QString();
    return zplSimsunJob(lines, "^FO0,", 10);
}

QString eplJob(const ReceiptModelFacts &, const ReceiptJobInput &, const QStringList &lines)
{
    QString text = "N" + CrLf;
    for (int i = 0; i < lines.size(); ++i)
        text += "A10," + num(10 + 54 * i) + ",0,1,2,2,N,\"" + EplQuotedField(lines[i]) + "\"" + CrLf;
    return text + "P1" + CrLf;
}

QString plainTextJob(const ReceiptModelFacts &, const ReceiptJobInput &input, const QStringList &)
{
    return input.Text + "\n";
}

QString cpclJob(const ReceiptModelFacts &, const ReceiptJobInput &input, const QStringList &)
{
    return BuildCpclTextJob(input.Text, input.Cpcl);
}

struct ReceiptJobTypeRow {
    int Type;
    QString (*Build)(const ReceiptModelFacts &, const ReceiptJobInput &, const QStringList &);
};

// Types 1 to 6; jobOfType scans this table for input.JobType.
constexpr ReceiptJobTypeRow ReceiptJobTypes[] = {
    {1, zplType1Job}, {2, noJobOfItsOwn}, {3, zplType3Job}, {4, eplJob}, {5, plainTextJob}, {6, cpclJob},
};

QString jobOfType(const ReceiptModelFacts &facts, const ReceiptJobInput &input, const QStringList &lines)
{
    for (const ReceiptJobTypeRow &row : ReceiptJobTypes)
        if (row.Type == input.JobType)
            return row.Build(facts, input, lines);
    return QString(); // a type typed in developer mode that has no job
}

// The model paths in the order they are tested, by base model.
struct ReceiptPathRow {
    // A member pointer into TestPrintModelListsData naming the list that selects this path.
    const char *const TestPrintModelListsData::*List;
    ReceiptModelPath Path;
};

// The first list holding the base model wins; if none holds it, Path keeps its default value.
constexpr ReceiptPathRow ReceiptPaths[] = {
    {&TestPrintModelListsData::PrintTextCpclFeedModels, ReceiptModelPath::CpclFeed},
    {&TestPrintModelListsData::PrintTextKeyModels, ReceiptModelPath::Key312},
    {&TestPrintModelListsData::PrintTextZplKeyModels, ReceiptModelPath::ZplKey},
    {&TestPrintModelListsData::PrintTextPlainModels, ReceiptModelPath::Plain},
};
} // namespace

QStringList TestTextLines(const QString &text)
{
    QString lines = text;
    // CR LF is turned into LF before splitting, so text with either line end splits the same way.
    lines.replace(CrLf, "\n");
    return SplitText(lines, "\n");
}

QByteArray VietModeFrame()
{
    return CmdBuildSetVal("\"viet_mode\"", "2");
}

LabelModelFacts CurrentLabelModelFacts()
{
    // Some lists are matched against the base model and others against the display name, as each
    // line below shows.
    const QString &base = CurrentPrinter.CurrentModel;
    const QString &shown = CurrentPrinter.CurrentDisplayName;
    const TestPrintModelListsData &L = TestPrintModelLists;
    LabelModelFacts facts;
    facts.Font2 = in(base, L.LabelTextFont2Models) || in(shown, L.LabelTextFont2ShownModels);
    facts.Font9 = in(base, L.LabelTextFont9Models);
    facts.CpclType1 = ModelHasFeature("FTNNo_PrintText_Type1");
    facts.CpclExcluded = in(shown, ModelLists.PrintTextCpclExcludedModels);
    facts.PaperMode = ModelHasFeature("FTNNo_PrintText_GetPaperMode");
    facts.CpclCountry = in(shown, L.CpclCountryModels);
    facts.Jolm3 = IsInCommaList(base, modelTypeList("Jolm3_PrintText"));
    facts.VectorFont = IsInCommaListTrailing(base, modelTypeList("UseVectorFont"));
    return facts;
}

LabelJobKind ChooseLabelJobKind(LabelDialogKind dialog, const LabelModelFacts &facts)
{
    const std::span<const LabelKindChoice> choices =
        dialog == LabelDialogKind::Standard ? std::span<const LabelKindChoice>(StandardDialogKinds)
                                            : std::span<const LabelKindChoice>(CpclRal2btDialogKinds);
    for (const LabelKindChoice &choice : choices)
        if (choice.Applies(facts))
            return choice.Kind;
    return LabelJobKind::StandardTspl;
}

LabelJob BuildLabelJob(LabelJobKind kind, const LabelModelFacts &facts, const LabelJobInput &input)
{
    LabelJob job;
    // A kind with no row leaves the job with no writes and no refusal.
    for (const LabelJobKindRow &row : LabelJobKinds) {
        if (row.Kind != kind)
            continue;
        row.Build(facts, input, TestTextLines(input.Text), job);
        // A size that is no number would go out as "SIZE  mm": refuse it.
        if (job.Refusal == PrintRefusal::None && row.WritesSize &&
            !(isWholeNumber(input.Width) && isWholeNumber(input.Height))) {
            // Writes are dropped along with the refusal, so none of the half-built job is sent.
            job.Writes.clear();
            job.Refusal = PrintRefusal::SizeNotNumber;
        }
        break;
    }
    return job;
}

ReceiptModelFacts CurrentReceiptModelFacts()
{
    const QString &base = CurrentPrinter.CurrentModel;
    ReceiptModelFacts facts;
    for (const ReceiptPathRow &row : ReceiptPaths) {
        if (in(base, TestPrintModelLists.*row.List)) {
            facts.Path = row.Path;
            break;
        }
    }
    facts.Tebb3Pro = IsInCommaList(base, modelTypeList("Tebb3PRO_PrintText"));
    facts.Jolm3 = IsInCommaList(base, modelTypeList("Jolm3_PrintText"));
    facts.Quv1 = base == CatalogueName(CatalogueModel::Quv1);
    // The ini list and the extra version-length models are joined into one string before the
    // lookup.
    facts.Send1B53First = IsInCommaListTrailing(
        base, modelTypeList("Send1B53First") + QString::fromUtf8(ModelLists.VersionLength4ExtraModels));
    return facts;
}

QString BuildCpclTextJob(const QString &text, const CpclTextLayout &layout)
{
    // The height is PrintableHeight when set, otherwise 500. With LineStep 30, lines go at y 40,
    // 70, 100, all at x 78.
    QString job = "! 0 200 200" + (layout.PrintableHeight ? " " + num(*layout.PrintableHeight) : QString(" 500")) +
                  " 1" + CrLf;
    const QStringList lines = TestTextLines(text);
    for (int i = 0; i < lines.size(); ++i)
        job += "TEXT 5 0 78 " + num(40 + layout.LineStep * i) + " " + lines[i] + CrLf;
    return job + "FORM" + CrLf + "PRINT" + CrLf;
}

ReceiptJobType ChooseReceiptJobType(bool tebb3Pro, int protocolType, bool checkOn,
                                    const std::optional<int> &answerCode)
{
    // Example: protocol 3 with the check on and answer 3 gives type 6 with NoFeeds. With the check
    // off, it stays type 2 and no flag is set. Tebb3Pro overrides the protocol.
    ReceiptJobType choice;
    if (tebb3Pro) {
        choice.Type = 1;
    } else if (protocolType == 4) {
        choice.Type = 3;
    } else if (protocolType == 5) {
        choice.Type = 4;
    } else if (protocolType == 3) {
        choice.Type = 2;
        // A missing answer is tested first, so the branches below never dereference an empty
        // optional.
        if (checkOn && !answerCode) {
            choice.AnswerMissing = true;
        } else if (checkOn && *answerCode == 3) {
            choice.Type = 6;
            choice.NoFeeds = true;
        } else if (checkOn && *answerCode == 4) {
            choice.Type = 3;
        } else if (checkOn && *answerCode == 0) {
            choice.SetFeedFlag = true;
        }
    } else {
        choice.Type = 5;
    }
    return choice;
}

ReceiptJob BuildReceiptJob(const ReceiptModelFacts &facts, const ReceiptJobInput &input)
{
    const QStringList lines = TestTextLines(input.Text);
    ReceiptJob job;
    switch (facts.Path) {
    case ReceiptModelPath::CpclFeed:
        job.AnsiText = BuildCpclTextJob(input.Text, input.Cpcl) + ThreeFeeds;
        break;
    case ReceiptModelPath::Key312:
        // On this path, answers other than 0 and 1 leave AnsiText empty, so Built ends up false.
        if (input.KeyAnswer == 0)
            job.AnsiText = BuildCpclTextJob(input.Text, input.Cpcl) + ThreeFeeds;
        else if (input.KeyAnswer == 1)
            job.AnsiText = input.Text + ThreeFeeds;
        break;
    case ReceiptModelPath::ZplKey:
        buildZplKeyJob(input, lines, job);
        break;
    case ReceiptModelPath::Plain:
        // The raw text and three feeds always go first; the type's own job follows, possibly
        // empty.
        job.AnsiText = input.Text + ThreeFeeds + jobOfType(facts, input, lines);
        break;
    case ReceiptModelPath::General:
        job.AnsiText = jobOfType(facts, input, lines);
        break;
    }
    // Only the Plain and General paths can carry the Vietnamese mode frame.
    if (facts.Path == ReceiptModelPath::Plain || facts.Path == ReceiptModelPath::General)
        if (vietnameseZpl(facts, input))
            job.ModeFrame = VietModeFrame();
    // Paths that fill only AnsiText use it for the wide form too.
    if (job.WideText.isEmpty())
        job.WideText = job.AnsiText;
    job.Built = !job.AnsiText.isEmpty();
    return job;
}

std::optional<QByteArray> EncodeReceiptJob(const ReceiptJob &job, const std::optional<int> &codePage)
{
    // UTF-8 wins over any chosen code page. With no code page, the ANSI text is sent. A code page
    // not in the known list, such as 0 from an item without a number, gives no bytes.
    if (job.SendAsUtf8)
        return ToCodePage(job.WideText, Utf8CodePage);
    if (!codePage)
        return ToAnsi(job.AnsiText);
    if (!IsKnownCodePage(*codePage))
        return std::nullopt;
    QByteArray bytes;
    TextToCodePageBytes(job.WideText, *codePage, bytes);
    return bytes;
}
