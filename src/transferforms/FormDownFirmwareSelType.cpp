/*
 * Asks the user to pick a firmware update method from the code=caption pairs that
 * FillFirmwareMethodList fills in. The constructor builds the controls and calls FormCreate, which
 * fills the combo and leaves nothing selected. An opener may then call PresetMethod to select a
 * method, and optionally lock it. OK turns the combo text back into a code and closes the dialog
 * only when that lookup succeeds. TakeOutcome then hands out the chosen code, or an empty string
 * when nothing was accepted.
 */
#include "FormDownFirmwareSelType.h"

#include "ComboBoxes.h"
#include "EditStates.h"
#include "LanguageTexts.h"
#include "Lookups.h"
#include "MessageBoxes.h"
#include "OptionLists.h"
#include "SmallRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A read-only edit that serves as a label is as wide as its text.
void fitEditToText(QLineEdit *edit)
{
    // The frame is counted on both sides, plus a 12 px margin: text 200 px wide with a frame width
    // of 1 gives a minimum of 200 + 2 + 12 = 214 px.
    const int frame = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->text()) + frame + 12);
}
} // namespace

TfrmDownFirmwareSelType::TfrmDownFirmwareSelType(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmDownFirmwareSelType");
    edtLbl_DFirmwareType = new QLineEdit(this);
    edtLbl_DFirmwareType->setObjectName("edtLbl_DFirmwareType");
    cmbDownFirmwareType = new QComboBox(this);
    cmbDownFirmwareType->setObjectName("cmbDownFirmwareType");
    // The combo is editable but inserts nothing. Typed text only counts on OK if ValueNameLookup
    // finds it among the method captions.
    cmbDownFirmwareType->setEditable(true);
    cmbDownFirmwareType->setInsertPolicy(QComboBox::NoInsert);
    edtSupport_DFirmwareType = new QLineEdit(this);
    edtSupport_DFirmwareType->setObjectName("edtSupport_DFirmwareType");
    btnOk = new QPushButton(this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName("btnCancel");

    auto *grid = new QGridLayout(this);
    grid->addWidget(edtLbl_DFirmwareType, 0, 0);
    grid->addWidget(cmbDownFirmwareType, 0, 1);
    grid->addWidget(edtSupport_DFirmwareType, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // A fixed-size layout makes the dialog take its size hint, so the minimum widths set by
    // fitEditToText widen the whole dialog.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TfrmDownFirmwareSelType::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDownFirmwareSelType::btnCancelClick);
    btnOk->setDefault(true);
    FormCreate();
}

void TfrmDownFirmwareSelType::FormCreate()
{
    // All selection state is cleared, so a dialog that is cancelled reports no method.
    chosen_ = false;
    chosenCode_.clear();
    presetCode_.clear();
    setWindowTitle(LangString("Lang_All_00210020_11"));
    btnOk->setText(LangString("Lang_All_00010007_11"));
    btnCancel->setText(LangString("Lang_All_00010008_11"));
    edtLbl_DFirmwareType->setText(LangString("Lang_All_00210018_11"));
    SetEditReadOnly(edtLbl_DFirmwareType);
    SetEditReadOnly(edtSupport_DFirmwareType);
    FillFirmwareMethodList(&methods_);
    ComboFillValues(cmbDownFirmwareType, methods_);
    // Index -1 leaves no method selected, so OK refuses until the user picks one or PresetMethod
    // selects one.
    cmbDownFirmwareType->setCurrentIndex(-1);
    fitEditToText(edtLbl_DFirmwareType);
    ShowSupportNote();
}

void TfrmDownFirmwareSelType::PresetMethod(const QString &code, bool lock)
{
    presetCode_ = code;
    QString caption;
    // Only a code found in methods_ selects, and possibly locks, the combo. An unknown code is
    // still kept in presetCode_, and the combo is left as it was.
    if (NameValueLookup(code, methods_, caption)) {
        ComboSelect(cmbDownFirmwareType, caption);
        if (lock)
            cmbDownFirmwareType->setEnabled(false);
    }
    ShowSupportNote();
}

void TfrmDownFirmwareSelType::ShowSupportNote()
{
    QString note = LangString("Lang_All_00210029_11");
    QString code;
    // The note names the selected method only when the combo text maps back to a code. Any other
    // text, including none, keeps the generic note.
    if (ValueNameLookup(cmbDownFirmwareType->currentText(), methods_, code)) {
        QString caption;
        NameValueLookup(code, methods_, caption);
        note = ReplaceFirst(LangString("Lang_All_00210028_11"), "{0}", caption);
    }
    edtSupport_DFirmwareType->setText(note);
    // Moving the cursor to 0 shows the start of a note that is longer than the field.
    edtSupport_DFirmwareType->setCursorPosition(0);
    fitEditToText(edtSupport_DFirmwareType);
}

void TfrmDownFirmwareSelType::btnOkClick()
{
    QString code;
    // Text that is not a known caption keeps the dialog open. The message puts a second language
    // string into the first one's {0}.
    if (!ValueNameLookup(cmbDownFirmwareType->currentText(), methods_, code)) {
        ShowInfoBox(ReplaceFirst(LangString("Lang_All_00010014_11"), "{0}", LangString("Lang_All_00210019_11")));
        return;
    }
    chosen_ = true;
    chosenCode_ = code;
    accept();
}

void TfrmDownFirmwareSelType::btnCancelClick()
{
    reject();
}

void TfrmDownFirmwareSelType::TakeOutcome(DialogOutcome &outcome) const
{
    // After cancel, chosen_ is false and the outcome carries an empty code even if chosenCode_
    // still held something.
    outcome.ChosenMethod = chosen_ ? chosenCode_ : QString();
}
