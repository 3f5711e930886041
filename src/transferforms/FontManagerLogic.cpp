/*
 * Builds the font test-print job from a FontTestInput and keeps the size and offset edits in
 * range. FontTestJob picks one command template by printer family and fills it with FillCommand.
 * It returns either the filled job or a refusal key with an empty job. FontTestJobBytes then
 * encodes the chosen job. FontFieldRange and ClampedField bound the values that later go into the
 * DPL and TSPL jobs.
 */
#include "FontManagerLogic.h"

#include "CodePage.h"
#include "TextRoutines.h"
#include "JobTextFields.h"

#include <algorithm>

namespace {
// ZPL's command characters: in field data either one starts a command.
bool zplFieldSafe(const QString &text)
{
    return !text.contains('^') && !text.contains('~');
}

FontTestJobChoice zplJob(const char *commandTemplate, CommandFields fields, const QString &text)
{
    // Only the test text is checked here, not the font or prefix fields.
    if (!zplFieldSafe(text))
        return {QString(), ZplTextRefusal};
    return {FillCommand(commandTemplate, fields)};
}
} // namespace

FontTestJobChoice FontTestJob(const FontTestInput &input)
{
    if (input.Quv1Model)
        return zplJob(Quv1FontTestPrint, {{"font", input.Font}, {"text", input.Text}}, input.Text);
    if (input.Emulated == Emulation::Dpl) {
        // The sizes go out as millimetres times DplSizeUnitsPerMm. DplField turns row and column
        // into command fields and yields nothing when they do not fit.
        const std::optional<QString> row = DplField(input.Row);
        const std::optional<QString> column = DplField(input.Column);
        if (!row || !column)
            return {QString(), DplFieldRefusal};
        return {FillCommand(CommandsOf(Emulation::Dpl)->TestPrint,
                            {{"w", QString::number(input.PaperWidth * DplSizeUnitsPerMm)},
                             {"h", QString::number(input.PaperHeight * DplSizeUnitsPerMm)},
                             {"code", DplFontCode(input.Font, input.DoubleByte)},
                             {"row", *row},
                             {"col", *column},
                             {"text", input.Text}},
                            input.Codes)};
    }
    // A TSPL emulation takes this job even when the protocol type is not 1; width and height go in
    // as typed.
    if (input.ProtocolType == 1 || input.Emulated == Emulation::Tspl)
        return {FillCommand(CommandsOf(Emulation::Tspl)->TestPrint, {{"w", input.PrintableWidth},
                                                                     {"h", input.PrintableHeight},
                                                                     {"font", input.Font},
                                                                     {"text", TsplQuotedField(input.Text)}})};
    return zplJob(ZplFontTestPrint, {{"prefix", input.Prefix}, {"font", input.Font}, {"text", input.Text}},
                  input.Text);
}

QByteArray FontTestJobBytes(const QString &job, std::optional<int> codePage)
{
    // Without a code page the job is converted by ToAnsi; otherwise TextToCodePageBytes encodes it
    // in that page.
    if (!codePage)
        return ToAnsi(job);
    QByteArray bytes;
    TextToCodePageBytes(job, *codePage, bytes);
    return bytes;
}

// Offset and any other field fall through to 1 to 9999.
FieldRange FontFieldRange(FontField field, bool dplControls, int modelWidth)
{
    switch (field) {
    case FontField::PrintableWidth:
        return dplControls ? FieldRange{1, 999} : FieldRange{10, modelWidth};
    case FontField::PrintableHeight:
        return dplControls ? FieldRange{1, 999} : FieldRange{10, 210};
    case FontField::Offset:
        break;
    }
    return {1, 9999};
}

QString ClampedField(const QString &text, const FieldRange &range)
{
    // A text that is no number counts as 0. The upper bound is raised to Low when High is below
    // it, because std::clamp needs Low <= High; with a model width of 0 the width range becomes 10
    // to 10. "250" with 10 to 210 gives "210".
    const long long value = text.trimmed().toLongLong();
    return QString::number(std::clamp<long long>(value, range.Low, std::max(range.Low, range.High)));
}
