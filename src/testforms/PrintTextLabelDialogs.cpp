/*
 * Builds and runs the test-text dialog for label printers and its CPCL variant, both from one base
 * class. The constructor lays out the text box, two size boxes, a language group and the buttons.
 * The first show runs FormShow, which sets captions, size limits and code pages through
 * InitLanguage and can hide the size rows. Each size box is clamped to its range when editing
 * finishes. Printing opens the TSPL port, builds a label job from the model facts and the form's
 * input, writes its parts in order, and closes the port once it has opened.
 */
#include "PrintTextLabelDialogs.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "KeyPackets.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "ModelFeatureKeys.h"
#include "OptionLists.h"
#include "SmallRoutines.h"
#include "TestPrintDialogParts.h"
#include "TestPrintModelLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const std::array<const char *, 9> TPrintTextLabelBase::TextKeys = {
    "FormPrintTextLabel_Caption",        "FormPrintTextLabel_lblContent",    "FormPrintTextLabel_lblPrintableWidth",
    "FormPrintTextLabel_lblPrintableHeight", "FormPrintText_cmbLanguage_Item", "FormPrintText_cmbLanguage_ItemCode",
    "FormPrintText_chkLanguage",         "FormPrintText_lblLanguage",        "FormPrintTextLabel_ErrSize",
};

namespace {
// Lower bound of the width box in CheckValue; the upper bound is maxWidth_, which can change per
// model.
constexpr int MinWidth = 10;
// Designed sizes: the label dialog's, and the variant's.
constexpr const char *LabelDefaultWidth = "50";
constexpr const char *LabelDefaultHeight = "60";
constexpr const char *VariantDefaultSize = "30";

QLineEdit *makeSizeBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // Three digits and a digits-only validator cap any entry at 999; CheckValue then narrows it to
    // the model's range.
    box->setMaxLength(3);
    box->setValidator(DigitsOnlyValidator(box, 3));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("00000") + 16);
    return box;
}

// True when the model appears in a comma list given as a UTF-8 C string.
bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}
} // namespace

TPrintTextLabelBase::TPrintTextLabelBase(QWidget *parent, const char *className, LabelDialogKind kind,
                                         const QString &maxWidth)
    : QDialog(parent), kind_(kind), maxWidth_(maxWidth)
{
    setObjectName(className);
    lblContent = MakeLabel(this, "lblContent");
    txtPrintText = new QPlainTextEdit(this);
    txtPrintText->setObjectName("txtPrintText");
    lblPrintableWidth = MakeLabel(this, "lblPrintableWidth");
    txtPrintableWidth = makeSizeBox(this, "txtPrintableWidth");
    lblMultiple1 = MakeLabel(this, "lblMultiple1");
    // InitLanguage replaces the "*" with maxWidth_, so a maximum of "108" gives "(10-108)mm".
    lblMultiple1->setText("(10-*)mm");
    lblPrintableHeight = MakeLabel(this, "lblPrintableHeight");
    txtPrintableHeigh = makeSizeBox(this, "txtPrintableHeigh");
    Label2 = MakeLabel(this, "Label2");
    // For the standard kind, InitLanguage rewrites this text from minHeight_ and maxHeight_; the
    // variant keeps it as set here.
    Label2->setText("(10-210)mm");
    gpbLanguage = new QGroupBox(this);
    gpbLanguage->setObjectName("gpbLanguage");
    cbxLanguage = new QCheckBox(gpbLanguage);
    cbxLanguage->setObjectName("cbxLanguage");
    lblInternationalCharacter = MakeLabel(gpbLanguage, "lblInternationalCharacter");
    cmbInternationalCharacter = new QComboBox(gpbLanguage);
    cmbInternationalCharacter->setObjectName("cmbInternationalCharacter");
    cmbInternationalCharacter->setEnabled(false);
    btnPrint = new QPushButton(this);
    btnPrint->setObjectName("btnPrint");
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");

    // The variant starts at 30 x 30 mm and the standard dialog at 50 x 60 mm; FormShow can still
    // change the standard sizes.
    const bool variant = kind == LabelDialogKind::CpclRal2bt;
    txtPrintableWidth->setText(variant ? VariantDefaultSize : LabelDefaultWidth);
    txtPrintableHeigh->setText(variant ? VariantDefaultSize : LabelDefaultHeight);

    auto *sizes = new QGridLayout;
    sizes->addWidget(lblPrintableWidth, 0, 0);
    sizes->addWidget(txtPrintableWidth, 0, 1);
    sizes->addWidget(lblMultiple1, 0, 2);
    sizes->addWidget(lblPrintableHeight, 1, 0);
    sizes->addWidget(txtPrintableHeigh, 1, 1);
    sizes->addWidget(Label2, 1, 2);
    sizes->setColumnStretch(3, 1);
    auto *language = new QHBoxLayout(gpbLanguage);
    language->addWidget(lblInternationalCharacter);
    language->addWidget(cmbInternationalCharacter, 1);
    PlaceCheckBoxInTitle(gpbLanguage, cbxLanguage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblContent);
    layout->addWidget(txtPrintText, 1);
    layout->addLayout(sizes);
    layout->addWidget(gpbLanguage);
    layout->addLayout(RightAlignedRow({btnPrint, btnClose}));
    resize(420, 360);

    // Clamping runs on editingFinished, that is on Enter or when focus leaves the box, not on
    // every keystroke.
    connect(txtPrintableWidth, &QLineEdit::editingFinished, this, [this] { CheckValue(txtPrintableWidth); });
    connect(txtPrintableHeigh, &QLineEdit::editingFinished, this, [this] { CheckValue(txtPrintableHeigh); });
    connect(cbxLanguage, &QCheckBox::toggled, this, &TPrintTextLabelBase::cbxLanguageClick);
    connect(btnPrint, &QPushButton::clicked, this, &TPrintTextLabelBase::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintTextLabelBase::showEvent(QShowEvent *event)
{
    // The guard makes FormShow run on the first show only, so showing the dialog again neither
    // refills the code-page combo nor reapplies the "*" replacement.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TPrintTextLabelBase::FormShow()
{
    InitLanguage();
    ApplyLanguageFont(this);
    // Models with this feature key hide both size rows, including their range labels.
    const bool sizesHidden = ModelHasFeatureOf("FTNNo_PrintableWidth_NotVisible", CurrentPrinter.FeatureTestModel);
    for (QWidget *control : {static_cast<QWidget *>(lblPrintableWidth), static_cast<QWidget *>(txtPrintableWidth),
                             static_cast<QWidget *>(lblMultiple1), static_cast<QWidget *>(lblPrintableHeight),
                             static_cast<QWidget *>(txtPrintableHeigh), static_cast<QWidget *>(Label2)})
        control->setVisible(!sizesHidden);
    // Standard dialogs for these models start at 100 x 80 mm, which replaces the constructor's 50
    // x 60.
    if (kind_ == LabelDialogKind::Standard &&
        in(CurrentPrinter.CurrentModel, TestPrintModelLists.LabelTextFont9Models)) {
        txtPrintableWidth->setText("100");
        txtPrintableHeigh->setText("80");
    }
}

void TPrintTextLabelBase::InitLanguage()
{
    const QString &base = CurrentPrinter.CurrentModel;
    const bool variant = kind_ == LabelDialogKind::CpclRal2bt;
    // Only the standard kind takes per-model limits; the variant keeps 10-210 mm and the width its
    // opener passed.
    if (!variant) {
        // Wide models raise the maximum width to 108 mm, and tall models change the height range
        // to 15-300 mm, so Label2 reads "(15-300)mm".
        if (in(base, TestPrintModelLists.WideLabelModels))
            maxWidth_ = "108";
        if (in(base, TestPrintModelLists.TallLabelModels)) {
            minHeight_ = 15;
            maxHeight_ = 300;
        }
        Label2->setText("(" + QString::number(minHeight_) + "-" + QString::number(maxHeight_) + ")mm");
    }
    setWindowTitle(UiText("FormPrintTextLabel_Caption"));
    lblContent->setText(UiText("FormPrintTextLabel_lblContent"));
    lblPrintableWidth->setText(UiText("FormPrintTextLabel_lblPrintableWidth"));
    lblPrintableHeight->setText(UiText("FormPrintTextLabel_lblPrintableHeight"));
    lblMultiple1->setText(lblMultiple1->text().replace("*", maxWidth_));
    // codePages_ stays parallel to the combo items, and jobInput uses it to map the chosen item to
    // a code page.
    codePages_ = FillCodePageCombo(cmbInternationalCharacter);
    // The group is disabled for base models named under the ini key and is hidden for models with
    // the feature key.
    gpbLanguage->setEnabled(!IsInCommaList(base, ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet",
                                                              "Ral2_PrintTextLanguageDisable")));
    gpbLanguage->setVisible(!ModelHasFeature("FTNNo_PrintTextLanguage_NotVisible"));
    btnPrint->setText(CommonText("_Print"));
    btnClose->setText(CommonText("_Close"));
    // The variant keeps its designed captions.
    gpbLanguage->setTitle(CheckBoxTitleGap +
                          (variant ? UiText("FormPrintText_chkLanguage") : LangString("Lang_All_00210325_11")));
    lblInternationalCharacter->setText(variant ? UiText("FormPrintText_lblLanguage")
                                               : LangString("Lang_All_00210326_11"));
}

void TPrintTextLabelBase::cbxLanguageClick()
{
    // The combo follows the check box; when the box is checked and nothing is selected, the first
    // item is chosen so a code page is always set.
    cmbInternationalCharacter->setEnabled(cbxLanguage->isChecked());
    if (cbxLanguage->isChecked() && cmbInternationalCharacter->currentIndex() < 0)
        cmbInternationalCharacter->setCurrentIndex(0);
}

void TPrintTextLabelBase::CheckValue(QLineEdit *box)
{
    // The box's identity picks the limits. If the maximum is 108, an entry of 120 becomes 108;
    // with the default heights, 5 becomes 10.
    const bool width = box == txtPrintableWidth;
    const int minimum = width ? MinWidth : minHeight_;
    const int maximum = width ? maxWidth_.toInt() : maxHeight_;
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    // An empty box would send "SIZE  mm": it takes the minimum.
    if (!ok)
        box->setText(QString::number(minimum));
    else if (value > maximum)
        box->setText(QString::number(maximum));
    else if (value < minimum)
        box->setText(QString::number(minimum));
}

LabelJobInput TPrintTextLabelBase::jobInput() const
{
    LabelJobInput input;
    input.Text = TypedText(txtPrintText);
    input.Width = txtPrintableWidth->text();
    input.Height = txtPrintableHeigh->text();
    // UTF-8 is flagged only when the chosen code page is 65001, the Windows code page number for
    // UTF-8.
    input.Utf8 = ChosenCodePage(cbxLanguage, cmbInternationalCharacter, codePages_) == 65001;
    return input;
}

void TPrintTextLabelBase::btnPrintClick()
{
    const ExchangeGuard guard(btnPrint);
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    // Results 0 and 5 both count as an open port; any other result shows an error, and nothing
    // needs closing.
    if (opened != 0 && opened != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        return;
    }
    const LabelModelFacts facts = CurrentLabelModelFacts();
    // The job kind follows both the dialog kind and the model facts.
    const LabelJobKind kind = ChooseLabelJobKind(kind_, facts);
    LabelJobInput input = jobInput();
    // For CPCL jobs on paper-mode models, a nonzero paper type read from the printer marks the
    // input as a paper form.
    if (kind == LabelJobKind::CpclJob && facts.PaperMode) {
        quint8 paperType = 0;
        ReadPaperTypeKey(false, paperType);
        input.PaperForm = paperType != 0;
    }
    const LabelJob job = BuildLabelJob(kind, facts, input);
    // A refused job shows its reason and sends nothing; in both cases the port is closed below.
    if (job.Refusal != PrintRefusal::None)
        ShowErrorBox(PrintRefusalText(job.Refusal));
    else
        sendJob(job);
    TsplPortClose();
}

void TPrintTextLabelBase::sendJob(const LabelJob &job)
{
    // Writes go out in order. A failed unchecked write is ignored and the loop goes on, while a
    // failed checked write shows an error and drops the remaining writes.
    for (const JobWrite &write : job.Writes) {
        LastLinkResult = TsplWriteData(write.Bytes.constData(), static_cast<int>(write.Bytes.size()));
        if (LastLinkResult != 0 && write.Checked) {
            ShowErrorBox(LinkFailureTextOf("_Err_WriteData", LastLinkResult));
            return;
        }
    }
}

// The standard dialog's maximum width is the model's paper width, read once at construction;
// InitLanguage can raise it to 108.
T_frmPrintTextLabel::T_frmPrintTextLabel(QWidget *parent)
    : TPrintTextLabelBase(parent, "T_frmPrintTextLabel", LabelDialogKind::Standard, [] {
          QString width;
          GetModelPaperWidth(width);
          return width;
      }())
{
}

// The variant's maximum width comes from the caller.
T_frmPrintTextLabelCpclRal2bt::T_frmPrintTextLabelCpclRal2bt(QWidget *parent, const QString &paperWidth)
    : TPrintTextLabelBase(parent, "T_frmPrintTextLabelCpclRal2bt", LabelDialogKind::CpclRal2bt, paperWidth)
{
}
