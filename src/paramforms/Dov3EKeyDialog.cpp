/*
 * Builds and runs the parameter dialog of the Dov3E printers as a grid of label, control and
 * optional note rows, while Dov3EKeySettings holds the values and does every printer exchange. On
 * the first show the settings are prepared and the language applied, then the printer read is put
 * off by one event-loop turn so the form paints first. pushValues copies the settings into the
 * widgets and pullValues copies the widgets back, so each exchange has a pull before it and a push
 * after it. setBusy and reject keep Set and Close from acting while an exchange runs.
 */
#include "Dov3EKeyDialog.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "EditStates.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "TypedText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Extra pixels added to a measured text width so the edit's frame and margins fit around the text.
constexpr int EditPadding = 14;
// Digits the learn-length edit shows; one more digit is measured, so its width is that of "0000"
// plus EditPadding.
constexpr int LearnLengthChars = 3;

// The caption of each row's label: language texts, "+" joins two.
const struct {
    // Object name of the row's label; InitLanguage finds the label again by this name.
    const char *label;
    // Object name of the control: a "cmb" prefix makes a combo box and anything else a line edit,
    // and the same name keys combos_, edits_ and the settings maps.
    const char *control;
    const char *caption;
} Rows[] = {
    {"lblBaudRate", "cmbBaudRate", "FormParaSet_Dov3_lblBaudRate"},
    {"lblDensity", "cmbDensity", "FormParaSet_Dov3_lblDensity"},
    {"lblBuzzerSound", "cmbBuzzerSound", "FormParaSet_Dov3_lblBuzzerSound"},
    {"lblBackLight", "cmbBackLight", "FormParaSet_Dov3_lblBackLight"},
    {"lblPrintSpeed", "cmbPrintSpeed", "FormParaSet_Kz8_lblPrintSpeed"},
    {"lblCutters", "cmbCutters", "FormParaSet_Kz8_lblCutters"},
    {"lblRePrintSwitch", "cmbRePrintSwitch", "Lang_All_00210109_11+Lang_All_00010002_11"},
    {"lblPaperMode", "cmbPaperMode", "Lang_All_00210093_11+Lang_All_00010002_11"},
    {"lblReleasePaper", "cmbReleasePaper", "Lang_All_00210024_11+Lang_All_00010002_11"},
    {"lblMinStudyPaperLength", "txtMinStudyPaperLength", "Lang_All_00210139_11+Lang_All_00010002_11"},
    {"lblPrintToStop", "txtPrintToStop", "Lang_All_00210106_13+Lang_All_00010002_11"},
};

// Joins the texts of each "+"-separated key: a key beginning "Lang_" goes through LangString and
// any other through UiText, so "A+B" gives the text of A followed by that of B.
QString captionText(const QString &keys)
{
    QString text;
    for (const QString &key : keys.split('+'))
        text += key.startsWith("Lang_") ? LangString(key) : UiText(key);
    return text;
}

// Pixel width of the text in the widget's current font, plus EditPadding.
int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text) + EditPadding;
}
} // namespace

// Only builds the widgets; texts, values and the printer read wait for the first show.
T_frmParaSet_Dov3E::T_frmParaSet_Dov3E(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmParaSet_Dov3E");
    build();
}

// Adds one grid row per Rows entry: the label in column 0, the control in column 1 and, when the
// control has a note, a read-only note edit in column 2 that edits_ keys by the note's name. The
// fixed size constraint makes the window follow its contents as notes are shown or hidden.
void T_frmParaSet_Dov3E::build()
{
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    auto *grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    for (const auto &line : Rows) {
        auto *label = new QLabel(this);
        label->setObjectName(line.label);
        label->setTextFormat(Qt::PlainText);
        grid->addWidget(label, row, 0);
        if (QString(line.control).startsWith("cmb")) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(line.control);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combos_.insert(line.control, combo);
            grid->addWidget(combo, row, 1);
        } else {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(line.control);
            edits_.insert(line.control, edit);
            grid->addWidget(edit, row, 1, Qt::AlignLeft);
        }
        const QString note = Dov3EKeySettings::NoteOf(line.control);
        if (!note.isEmpty()) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(note);
            SetEditReadOnly(edit);
            edits_.insert(note, edit);
            grid->addWidget(edit, row, 2);
        }
        ++row;
    }
    // The position edit accepts only signed-number keys. Each user edit is passed to KeepTypedText
    // with the allowed length and the last accepted text, and leaving the edit normalises its text
    // through txtPrintToStopExit.
    QLineEdit *position = edits_.value("txtPrintToStop");
    DropRefusedKeys(position, KeyFilter::SignedNumber);
    connect(position, &QLineEdit::textEdited, this, [this, position] {
        KeepTypedText(position, KeyFilter::SignedNumber, settings_.printToStopLength, acceptedPosition_);
    });
    connect(position, &QLineEdit::editingFinished, this, [this] { txtPrintToStopExit(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSet_ = new QPushButton(this);
    btnSet_->setObjectName("btnSet");
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName("btnClose");
    buttons->addWidget(btnSet_);
    buttons->addWidget(btnClose_);
    top->addLayout(buttons);
    connect(btnSet_, &QPushButton::clicked, this, [this] { btnSetClick(); });
    // Close goes through reject, which does nothing while busy.
    connect(btnClose_, &QPushButton::clicked, this, [this] { reject(); });
}

// Runs its setup on the first show only, since shown_ stays set afterwards. InitState must come
// before InitLanguage because the offered rows and the lists depend on the model flags it sets.
// The first pushValues shows empty values so the form can paint before the printer is read.
void T_frmParaSet_Dov3E::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    LoadWindowIcon(this);
    settings_.InitState();
    InitLanguage();
    ApplyLanguageFont(this);
    pushValues();
    // The printer is read once the form has painted; Set and Close wait for it.
    setBusy(true);
    // A zero-delay timer runs FormShow after the show event returns, so the window paints first
    // while both buttons stay disabled.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

// Rebuilds every caption and combo list from the settings. A row the printer does not offer is
// disabled, and the learn-length edit is also made read-only then. The position edit's width comes
// from printToStopLength plus one: for a length of 3 it is measured as "0000".
void T_frmParaSet_Dov3E::InitLanguage()
{
    setWindowTitle(CommonText("_ParaSet"));
    for (const auto &line : Rows)
        findChild<QLabel *>(line.label)->setText(captionText(line.caption));
    btnSet_->setText(CommonText("_Set"));
    btnClose_->setText(CommonText("_Close"));
    settings_.InitLanguage();
    for (const KeyField &field : Dov3EKeySettings::Fields()) {
        if (QComboBox *combo = combos_.value(field.control)) {
            combo->clear();
            combo->addItems(ShownItems(field, settings_.controls.value(field.control)));
        }
        const bool offered = settings_.Offered(field.control);
        findChild<QWidget *>(field.control)->setEnabled(offered);
    }
    QLineEdit *learnLength = edits_.value("txtMinStudyPaperLength");
    learnLength->setReadOnly(!settings_.Offered("txtMinStudyPaperLength"));
    learnLength->setFixedWidth(textWidth(learnLength, QString(LearnLengthChars + 1, '0')));
    QLineEdit *position = edits_.value("txtPrintToStop");
    position->setFixedWidth(textWidth(position, QString(settings_.printToStopLength + 1, '0')));
}

// Opens the current port and reads the keys only when the open returns 0. A non-zero return is
// shown after the message as ":" and its number. The values are then pushed and the buttons freed;
// Set stays disabled if nothingRead is set.
void T_frmParaSet_Dov3E::FormShow()
{
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (opened != 0)
        ShowErrorBox(CommonText("_Err_OpenPort") + ":" + QString::number(opened));
    else
        settings_.kivhe8v();
    pushValues();
    setBusy(false);
}

// Pulls the widgets into the settings and writes with the buttons disabled, then pushes back so a
// clamped position shows. Only a Written result closes the dialog as accepted; Refused or
// NotOpened keeps it open for another try.
void T_frmParaSet_Dov3E::btnSetClick()
{
    pullValues();
    setBusy(true);
    const Dov3EKeySettings::WriteResult result = settings_.btnSetClick();
    setBusy(false);
    pushValues();
    if (result == Dov3EKeySettings::WriteResult::Written)
        done(QDialog::Accepted);
}

// Replaces the text with its normalised form, so "150" becomes "99" unless it is the value as
// read. The result is then stored as the accepted text that KeepTypedText falls back to.
void T_frmParaSet_Dov3E::txtPrintToStopExit()
{
    QLineEdit *position = edits_.value("txtPrintToStop");
    position->setText(settings_.PrintToStopWhenLeft(position->text()));
    acceptedPosition_ = position->text();
}

// Shows each control the settings hold: a combo at its stored index and an edit with its first
// text. A row that is not offered shows index -1, meaning no selection, or a blank edit. The
// cursor goes to position 0 so a long text shows its start.
void T_frmParaSet_Dov3E::pushValues()
{
    for (auto control = settings_.controls.cbegin(); control != settings_.controls.cend(); ++control) {
        if (QComboBox *combo = combos_.value(control.key()))
            combo->setCurrentIndex(settings_.Offered(control.key()) ? control->index : -1);
        if (QLineEdit *edit = edits_.value(control.key())) {
            edit->setText(settings_.Offered(control.key()) ? control->texts.value(0) : QString());
            edit->setCursorPosition(0);
        }
    }
    // The shown position becomes the accepted text, so later edits fall back to what the printer
    // gave.
    acceptedPosition_ = edits_.value("txtPrintToStop")->text();
    // Each note edit gets its text and a width that fits it, and it is visible only when the
    // settings hold that note.
    for (const KeyField &field : Dov3EKeySettings::Fields()) {
        const QString note = Dov3EKeySettings::NoteOf(field.control);
        if (note.isEmpty())
            continue;
        QLineEdit *edit = edits_.value(note);
        const QString text = settings_.notes.value(note);
        edit->setText(text);
        edit->setMinimumWidth(textWidth(edit, text));
        edit->setVisible(settings_.notes.contains(note));
    }
}

// Copies each combo index and edit text back into the matching settings control; an edit's texts
// become a list of one element.
void T_frmParaSet_Dov3E::pullValues()
{
    for (auto control = settings_.controls.begin(); control != settings_.controls.end(); ++control) {
        if (QComboBox *combo = combos_.value(control.key()))
            control->index = combo->currentIndex();
        if (QLineEdit *edit = edits_.value(control.key()))
            control->texts = {edit->text()};
    }
}

void T_frmParaSet_Dov3E::setBusy(bool busy)
{
    busy_ = busy;
    // Set also needs a read in which some key answered.
    btnSet_->setEnabled(!busy && !settings_.nothingRead);
    btnClose_->setEnabled(!busy);
}

void T_frmParaSet_Dov3E::reject()
{
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}

// The dialog is created with the given parent, which deletes it along with itself as its QObject
// parent.
QDialog *MakeDov3EKeyDialog(QWidget *parent)
{
    return new T_frmParaSet_Dov3E(parent);
}
