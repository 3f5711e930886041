/*
 * Builds a dialog that prints typed text through a receipt job chosen by the current model. The
 * first show sets the texts and font, then builds label-and-control rows and stacks them, hiding
 * the printable-height and row-height rows for models outside their lists. A print click picks the
 * link printer type, opens the port, builds a job for the model's path, encodes it with the chosen
 * code page and writes it, then closes the port. Shared ModelFeatureFlags values may be changed
 * during the print; two of them are put back when the click returns.
 */
#include "PrintTextDialog.h"

#include "AppPaths.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "KeyPackets.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "PrinterCmd.h"
#include "PrtParaRows.h"
#include "RowLayout.h"
#include "SmallRoutines.h"
#include "TarqVar.h"
#include "TestPrintDialogParts.h"
#include "TestPrintModelLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const std::array<const char *, 9> T_frmPrintText::TextKeys = {
    "FormPrintText_Caption",          "FormPrintText_lblContent",          "FormPrintText_chkLanguage",
    "FormPrintText_lblLanguage",      "FormPrintText_cmbLanguage_Item",    "FormPrintText_cmbLanguage_ItemCode",
    "FormPrintTextLabel_lblPrintableHeight", "Lang_Word_ProtocolType",   "FormPrintText_ErrNoJob",
};

namespace {
constexpr int DefaultPrintableHeight = 80;
constexpr int DefaultRowHeight = 30;
constexpr int RowGap = 12;
constexpr int MinComboWidth = 160;
// Compared with the chosen code page to set the job's Cyrillic and Utf8 flags.
constexpr int Cyrillic = 866;
constexpr int Utf8 = 65001;
// Shown where the developer marker exists, to try several scripts at once.
const char *const SampleText = "[abc测试123def設置機器碼][Установить машинный код]";

QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->addItems(items);
    return combo;
}

bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

// The number a combo holds, or the default, which the combo then shows.
int comboNumber(QComboBox *combo, int fallback)
{
    bool ok = false;
    // Spaces are trimmed, so " 160 " reads as 160; empty text or "12a" fails and the fallback is
    // returned.
    const int value = combo->currentText().trimmed().toInt(&ok);
    if (ok)
        return value;
    combo->setCurrentText(QString::number(fallback));
    return fallback;
}

// Restores the print-text feature flags this print may change.
class SavedPrintFlags {
public:
    // The destructor writes the copied values back, so changes made during one print click to the
    // repeat count and send flag last only for that click.
    SavedPrintFlags()
        : repeatCount_(ModelFeatureFlags.PrintTextRepeatCount), sendFlagA_(ModelFeatureFlags.PrintTextSendFlagA)
    {
    }
    ~SavedPrintFlags()
    {
        ModelFeatureFlags.PrintTextRepeatCount = repeatCount_;
        ModelFeatureFlags.PrintTextSendFlagA = sendFlagA_;
    }
    // Copies are deleted because a copy would write the flags back a second time.
    SavedPrintFlags(const SavedPrintFlags &) = delete;
    SavedPrintFlags &operator=(const SavedPrintFlags &) = delete;

private:
    int repeatCount_;
    int sendFlagA_;
};

// Returns whatever text CmdGetVal put into the answer, which starts out empty.
QString askPpl()
{
    QString answer;
    CmdGetVal(PrinterCMD::Ppl, answer);
    return answer;
}
} // namespace

// rows_ is owned by the dialog and deleted in its destructor.
T_frmPrintText::T_frmPrintText(QWidget *parent) : QDialog(parent), rows_(new TObj_Ult_PrtParaManage)
{
    setObjectName("T_frmPrintText");
    lblContent = MakeLabel(this, "lblContent");
    txtPrintText = new QPlainTextEdit(this);
    txtPrintText->setObjectName("txtPrintText");
    // A caption over the rows: disabling it leaves the rows below alone.
    gpbLanguage = new QGroupBox(this);
    gpbLanguage->setObjectName("gpbLanguage");
    gpbLanguage->setFlat(true);
    pnlA = new QWidget(this);
    pnlA->setObjectName("pnlA");
    edtlbl_SelInternationalCharacter = MakeLabel(pnlA, "edtlbl_SelInternationalCharacter");
    CheckBox1 = new QCheckBox(pnlA);
    CheckBox1->setObjectName("CheckBox1");
    lblInternationalCharacter = MakeLabel(pnlA, "lblInternationalCharacter");
    cmbInternationalCharacter = makeCombo(pnlA, "cmbInternationalCharacter", {}, false);
    cmbInternationalCharacter->setEnabled(false);
    edtlbl_PrintableHeight = MakeLabel(pnlA, "edtlbl_PrintableHeight");
    cmbPrintableHeight = makeCombo(pnlA, "cmbPrintableHeight", {"80", "160"}, true);
    // The combo starts at 160, while a value that is not a number falls back to 80.
    cmbPrintableHeight->setCurrentText("160");
    edtlbl_RowHeight = MakeLabel(pnlA, "edtlbl_RowHeight");
    cmbRowHeight = makeCombo(pnlA, "cmbRowHeight", {"30"}, true);
    // This combo offers only "30" but is editable, so other heights can be typed in.
    cmbRowHeight->setCurrentText("30");
    pnlTool = new QWidget(this);
    pnlTool->setObjectName("pnlTool");
    btnPrint = new QPushButton(pnlTool);
    btnPrint->setObjectName("btnPrint");
    btnClose = new QPushButton(pnlTool);
    btnClose->setObjectName("btnClose");
    if (IsDebugMode() || HasDebugMarker())
        txtPrintText->setPlainText(QString::fromUtf8(SampleText));

    // Zero margins line the buttons up with the rest of the content.
    QHBoxLayout *tool = RightAlignedRow({btnPrint, btnClose});
    tool->setContentsMargins(0, 0, 0, 0);
    pnlTool->setLayout(tool);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(lblContent);
    layout->addWidget(txtPrintText, 1);
    layout->addWidget(gpbLanguage);
    layout->addWidget(pnlA);
    layout->addWidget(pnlTool);
    resize(440, 380);

    // Connected to toggled, so both clicks and changes made in code update the combo's state.
    connect(CheckBox1, &QCheckBox::toggled, this, &T_frmPrintText::CheckBox1Click);
    connect(btnPrint, &QPushButton::clicked, this, &T_frmPrintText::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmPrintText::~T_frmPrintText()
{
    delete rows_;
}

void T_frmPrintText::showEvent(QShowEvent *event)
{
    if (!shown_) {
        // FormShow runs only once, and before the base show, so texts, font and rows are ready for
        // the first paint.
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void T_frmPrintText::FormShow()
{
    LoadWindowIcon(this);
    // Texts and font come before buildRows, because row heights and column widths are taken from
    // the size hints of the texts in that font.
    InitTexts();
    ApplyLanguageFont(this);
    // The caption's height is one font line plus RowSpacing.
    gpbLanguage->setFixedHeight(gpbLanguage->fontMetrics().height() + RowSpacing);
    buildRows();
    arrangeRows();
}

void T_frmPrintText::buildRows()
{
    const struct {
        QLabel *Label;
        QWidget *Control;
        bool Visible;
    } rows[] = {
        {edtlbl_SelInternationalCharacter, CheckBox1, true},
        {lblInternationalCharacter, cmbInternationalCharacter, true},
        {edtlbl_PrintableHeight, cmbPrintableHeight,
         IsCurrentModelIn(QString::fromUtf8(ModelLists.PrintTextHeightModels))},
        {edtlbl_RowHeight, cmbRowHeight, IsCurrentModelIn(QString::fromUtf8(ModelLists.PrintTextRowHeightModels))},
    };
    rows_->ClearRows();
    for (const auto &row : rows) {
        auto entry = std::make_unique<TObj_Ult_PrtPara>();
        entry->AddControl(row.Label);
        entry->AddControl(row.Control);
        // In developer mode every row stays where it was designed.
        entry->IsVisible = row.Visible || IsDebugMode() ? 1 : 0;
        entry->RowName = row.Label->objectName();
        // Each row's height is the taller of its label and its control.
        entry->RowHeight = std::max(row.Label->sizeHint().height(), row.Control->sizeHint().height());
        rows_->AddRow(std::move(entry));
    }
}

void T_frmPrintText::arrangeRows()
{
    // Example: label hints of 90 and 120 with combo hints up to 150 give a label column of 120 and
    // a control column of 160, so the panel is at least 120 + 12 + 160 = 292 wide.
    int labelWidth = 0;
    int controlWidth = MinComboWidth;
    for (const auto &row : rows_->Rows) {
        labelWidth = std::max(labelWidth, row->Controls.at(0)->sizeHint().width());
        controlWidth = std::max(controlWidth, row->Controls.at(1)->sizeHint().width());
    }
    for (const auto &row : rows_->Rows) {
        row->Controls.at(0)->setGeometry(0, 0, labelWidth, row->RowHeight);
        row->Controls.at(1)->setGeometry(labelWidth + RowGap, 0, controlWidth, row->RowHeight);
    }
    int bottom = 0;
    // Each row's controls sit at y 0 inside the row. ArrangeRows then places the rows, and bottom
    // sets the panel's minimum height.
    rows_->ArrangeRows(0, bottom);
    pnlA->setMinimumSize(labelWidth + RowGap + controlWidth, bottom);
}

void T_frmPrintText::InitTexts()
{
    setWindowTitle(UiText("FormPrintText_Caption"));
    lblContent->setText(UiText("FormPrintText_lblContent"));
    const bool chinese = AppPaths.UiLcid == "2052" || AppPaths.UiLcid == "1028";
    // The caption is padded with 3 spaces when the UI language is one of the two Chinese ones and
    // 5 spaces otherwise.
    gpbLanguage->setTitle(QString(chinese ? 3 : 5, ' ') + UiText("FormPrintText_chkLanguage"));
    edtlbl_SelInternationalCharacter->setText(UiText("FormPrintText_chkLanguage"));
    lblInternationalCharacter->setText(UiText("FormPrintText_lblLanguage"));
    // The code-page list returned here is what ChosenCodePage later maps the combo's choice
    // through.
    codePages_ = FillCodePageCombo(cmbInternationalCharacter);
    // Models named in this ini key cannot choose a language: the caption, the check box and the
    // combo are all disabled.
    if (IsInCommaList(CurrentPrinter.CurrentModel,
                      ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_PrintTextLanguageDisable"))) {
        gpbLanguage->setEnabled(false);
        CheckBox1->setEnabled(false);
        cmbInternationalCharacter->setEnabled(false);
    }
    edtlbl_PrintableHeight->setText(UiText("FormPrintTextLabel_lblPrintableHeight"));
    edtlbl_RowHeight->setText(LangString("Lang_All_00210331_11"));
    btnPrint->setText(CommonText("_Print"));
    btnClose->setText(CommonText("_Close"));
}

void T_frmPrintText::CheckBox1Click()
{
    cmbInternationalCharacter->setEnabled(CheckBox1->isChecked());
    // Checking the box with nothing selected picks the first entry, so a code page is always
    // chosen.
    if (CheckBox1->isChecked() && cmbInternationalCharacter->currentIndex() < 0)
        cmbInternationalCharacter->setCurrentIndex(0);
}

int T_frmPrintText::PrintableHeightValue()
{
    return comboNumber(cmbPrintableHeight, DefaultPrintableHeight);
}

int T_frmPrintText::RowHeightValue()
{
    return comboNumber(cmbRowHeight, DefaultRowHeight);
}

CpclTextLayout T_frmPrintText::cpclLayout()
{
    CpclTextLayout layout;
    // Fields are left at their defaults unless the model is in the matching list. Row models
    // without the row-height row get a fixed line step of 30.
    if (IsCurrentModelIn(QString::fromUtf8(ModelLists.PrintTextHeightModels)))
        layout.PrintableHeight = PrintableHeightValue();
    if (IsCurrentModelIn(QString::fromUtf8(ModelLists.PrintTextRowModels)))
        layout.LineStep = IsCurrentModelIn(QString::fromUtf8(ModelLists.PrintTextRowHeightModels)) ? RowHeightValue()
                                                                                                     : 30;
    return layout;
}

std::optional<int> T_frmPrintText::ChoosePrintTextAnswerCode()
{
    // There is no code unless query mode is 2 and the query is switched on, or when the key read
    // does not return 1.
    if (ModelFeatureFlags.PrintTextQueryMode != 2 || ModelFeatureFlags.PrintTextQueryOn == 0)
        return std::nullopt;
    quint8 answer = 0;
    if (CmdGetKeyByte(DebugModes.KeyClassDefault, KeyId::CommandSet, answer) != 1)
        return std::nullopt;
    // Kind 1 maps key 1 to 3 and any other key to 4. Kind 2 maps key 0 to 3 and any other key to
    // 0.
    if (ModelFeatureFlags.PrintTextAnswerKind == 1)
        return answer == 1 ? 3 : 4;
    if (ModelFeatureFlags.PrintTextAnswerKind == 2)
        return answer == 0 ? 3 : 0;
    return ModelFeatureFlags.PrintTextAnswerCode; // other kinds leave the code as it was

}

void T_frmPrintText::btnPrintClick()
{
    const ExchangeGuard guard(btnPrint);
    // The saved flags are put back on every return from this method.
    const SavedPrintFlags savedFlags;
    const QString sdkModel = DebugAskText("set PrinterModel", "PrinterModel", CurrentPrinter.SdkModelName);
    // The link printer type is chosen from the model name, by default CurrentPrinter.SdkModelName,
    // before the port is opened.
    LinkPrinterCreate(in(sdkModel, TestPrintModelLists.PrintTextJolm1Models) ? "Jolm1" : "Kel5");
    const int opened = LinkPortOpen(CurrentPrinter.CurrentPort);
    // As in the plain dialog, results 0 and 5 continue and any other result is shown as an error.
    if (opened != 0 && opened != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        return;
    }
    const QString text = TypedText(txtPrintText);
    // Blank text is refused outside developer mode; the port is still closed afterwards.
    if (!IsDebugMode() && text.trimmed().isEmpty())
        ShowErrorBox(CommonText("_Err_ImportNull"));
    else
        printOnOpenPort(text);
    LinkPortClose();
}

void T_frmPrintText::printOnOpenPort(const QString &text)
{
    CmdDrainInput();
    const std::optional<int> codePage = ChosenCodePage(CheckBox1, cmbInternationalCharacter, codePages_);
    const ReceiptModelFacts facts = CurrentReceiptModelFacts();
    ReceiptJobInput input;
    input.Text = text;
    // Comparing an empty optional with a number is false, so with no code page chosen neither flag
    // is set.
    input.Cyrillic = codePage == Cyrillic;
    input.Utf8 = codePage == Utf8;
    input.Cpcl = cpclLayout();

    quint8 key = 0;
    // CpclFeed sends its job at once. Key312 reads the command-set key with key class 1 and ZplKey
    // reads it with TarqVarInstance->KeyClass; a read that does not return 1 stops with a read
    // error. These three paths pass generalPath as false, so they send no 1B 53 and no feed lines.
    switch (facts.Path) {
    case ReceiptModelPath::CpclFeed:
        sendJob(BuildReceiptJob(facts, input), facts, false);
        return;
    case ReceiptModelPath::Key312:
    case ReceiptModelPath::ZplKey: {
        const int keyClass = facts.Path == ReceiptModelPath::Key312 ? 1 : TarqVarInstance->KeyClass;
        if (CmdGetKeyByte(keyClass, KeyId::CommandSet, key) != 1) {
            ShowErrorBox(CommonText("_Err_ReadData"));
            return;
        }
        input.KeyAnswer = key;
        sendJob(BuildReceiptJob(facts, input), facts, false);
        return;
    }
    case ReceiptModelPath::Plain:
    case ReceiptModelPath::General:
        break;
    }

    // The answer check is used only with protocol type 3 and the check flag on; Tebb3Pro models
    // skip the query.
    const bool cpclCheck = CurrentPrinter.CurrentProtocolType == 3 && ModelFeatureFlags.PrintTextCheckOn != 0;
    std::optional<int> answerCode;
    if (!facts.Tebb3Pro && cpclCheck) {
        answerCode = ChoosePrintTextAnswerCode();
        if (answerCode)
            ModelFeatureFlags.PrintTextAnswerCode = *answerCode;
    }
    const ReceiptJobType type =
        ChooseReceiptJobType(facts.Tebb3Pro, CurrentPrinter.CurrentProtocolType, cpclCheck, answerCode);
    if (type.AnswerMissing)
        ShowInfoBox(ReplaceFirst(LangString("Lang_All_00010011_11"), "{0}", UiText("Lang_Word_ProtocolType")));
    if (type.NoFeeds)
        ModelFeatureFlags.PrintTextRepeatCount = 0;
    if (type.SetFeedFlag)
        ModelFeatureFlags.PrintTextSendFlagA = 1;
    // The job type is type.Type unless a developer prompt replaces it.
    input.JobType = DebugAskText("Title:Test - PrintTextType", "PrintTextType:", QString::number(type.Type)).toInt();
    if (input.JobType == 3 && facts.Quv1)
        input.Ppl = askPpl();
    sendJob(BuildReceiptJob(facts, input), facts, true);
}

void T_frmPrintText::sendJob(const ReceiptJob &job, const ReceiptModelFacts &facts, bool generalPath)
{
    // A path that prepared nothing would send nothing (or only feeds) and
    // look like a print: say so instead.
    if (!job.Built) {
        ShowErrorBox(PrintRefusalText(PrintRefusal::NoJob));
        return;
    }
    // The code page is chosen again here; when encoding returns nothing the job is refused with a
    // code-page message.
    const std::optional<QByteArray> bytes =
        EncodeReceiptJob(job, ChosenCodePage(CheckBox1, cmbInternationalCharacter, codePages_));
    if (!bytes) {
        ShowErrorBox(PrintRefusalText(PrintRefusal::CodePage));
        return;
    }
    // The mode frame, 1B 53 and the job each go in a write of their own, in this order.
    if (!job.ModeFrame.isEmpty())
        LinkWriteBytes(job.ModeFrame);
    // For Quv1 models this asks the printer for its Ppl answer again, and 1B 53 is sent only when
    // that answer is "esc".
    if (generalPath && (facts.Send1B53First || (facts.Quv1 && askPpl() == "esc")))
        LinkWriteBytes(QByteArray("\x1B\x53", 2));
    const int written = LinkWriteBytes(*bytes);
    if (written != 0) {
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", written));
        return;
    }
    // Example: a repeat count of 3 writes "\r\n" three times, each as its own two-byte write, and
    // only when flag A is not 0.
    if (generalPath && ModelFeatureFlags.PrintTextSendFlagA != 0)
        for (int i = 0; i < ModelFeatureFlags.PrintTextRepeatCount; ++i)
            LinkWriteBytes("\r\n");
}
