/*
 * Builds a printer parameter dialog from a block-dialog description and exchanges one parameter
 * block with the printer. The constructor creates every widget, either in columns or as stacked
 * rows, and files each combo, edit, radio group and check box under its object name. The first
 * show prepares the model, fills items and values, hides and disables controls, then queues the
 * read. All later traffic goes through the model's controls map: pullValues copies widget state
 * in, the model reacts, and pushValues and applyStates copy results back. Set and Close are held
 * while a read or write runs.
 */
#include "BlockParamDialog.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "EditStates.h"
#include "HiddenModes.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "ParamBlockExchange.h"
#include "PrinterCmd.h"
#include "PrtParaRows.h"
#include "RowLayout.h"
#include "TypedText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Interval of Timer1, which closes the dialog after a failed read.
constexpr int CloseDelayMs = 100;
// Size of the column array in buildColumns, so each group's column must be 0 or 1.
constexpr int ColumnCount = 2;
// Pixels added to each measured text width, in pushItems and pushValues, when sizing edits.
constexpr int EditPadding = 14;

} // namespace

BlockParamDialog::BlockParamDialog(const BlockDialogDescription &description, QWidget *parent)
    : QDialog(parent), model_(description)
{
    // The family is appended to the name, so family "Mib9" gives "T_frmParaSet_Mib9".
    setObjectName(QString("T_frmParaSet_") + description.family);
    // Only widgets are made here; their items and values wait for showEvent, where the model is
    // prepared.
    build();
}

BlockParamDialog::~BlockParamDialog()
{
    // rows_ is not a QObject child, so it is deleted by hand; in the column form it stays nullptr.
    delete rows_;
}

void BlockParamDialog::build()
{
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize); // hidden groups shrink the form
    if (model_.Description().form == FormKind::StackedRows)
        buildStackedRows(top);
    else
        buildColumns(top);
    // btnSet_ and btnClose_ are created inside buildButtons, which both form builders call, so
    // these connects must come after them.
    connect(btnSet_, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnClose_, &QPushButton::clicked, this, [this] { reject(); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(CloseDelayMs);
    timer1_->setSingleShot(true);
    // The timeout calls done directly, so it closes even though reject refuses while busy; it is
    // started only after setBusy(false).
    connect(timer1_, &QTimer::timeout, this, [this] { done(QDialog::Rejected); });
}

void BlockParamDialog::buildColumns(QVBoxLayout *top)
{
    auto *columnsLayout = new QHBoxLayout;
    top->addLayout(columnsLayout);
    QVBoxLayout *columns[ColumnCount];
    for (QVBoxLayout *&column : columns) {
        column = new QVBoxLayout;
        columnsLayout->addLayout(column);
    }
    for (const FormGroup &group : model_.Description().groups)
        columns[group.column]->addWidget(buildGroup(group, this));
    for (QVBoxLayout *column : columns)
        column->addStretch();
    top->addWidget(buildButtons(this));
}

void BlockParamDialog::buildStackedRows(QVBoxLayout *top)
{
    // Tab A shows pnlA; tab B is hidden and holds the groups of any other column, whose controls
    // still exist and take values but are never seen.
    auto *pagecA = new QTabWidget(this);
    pagecA->setObjectName("pagecA");
    auto *tabsA = new QWidget;
    tabsA->setObjectName("tabsA");
    pnlA_ = new QWidget(tabsA);
    pnlA_->setObjectName("pnlA");
    (new QVBoxLayout(tabsA))->addWidget(pnlA_);
    auto *tabsB = new QWidget;
    tabsB->setObjectName("tabsB");
    auto *hiddenTab = new QVBoxLayout(tabsB);
    pagecA->addTab(tabsA, QString());
    pagecA->addTab(tabsB, QString());
    pagecA->setTabVisible(1, false);
    top->addWidget(pagecA);

    // The rows are placed by hand (the row manager), so pnlA has no layout.
    for (const FormGroup &group : model_.Description().groups) {
        // Only column 0 groups become stacked rows that the row manager can show or leave out.
        if (group.column == 0)
            stackedRows_.push_back({buildGroup(group, pnlA_), &group});
        else
            hiddenTab->addWidget(buildGroup(group, tabsB));
    }
    // The buttons row has no group, so LayoutParameterRows always counts it visible.
    stackedRows_.push_back({buildButtons(pnlA_), nullptr});
    rows_ = new TObj_Ult_PrtParaManage;
}

QWidget *BlockParamDialog::buildButtons(QWidget *parent)
{
    auto *pnlTool = new QWidget(parent);
    pnlTool->setObjectName("pnlTool");
    auto *buttons = new QHBoxLayout(pnlTool);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btnSet_ = new QPushButton(pnlTool);
    btnSet_->setObjectName("btnSet");
    btnSet_->setEnabled(false); // nothing to write before a block was read
    btnClose_ = new QPushButton(pnlTool);
    btnClose_->setObjectName("btnClose");
    buttons->addWidget(btnSet_);
    buttons->addWidget(btnClose_);
    return pnlTool;
}

QWidget *BlockParamDialog::buildGroup(const FormGroup &group, QWidget *parent)
{
    // A radio group starts empty; its buttons are added in pushItems once the model gives its
    // items, under the group's name.
    if (group.kind == GroupKind::Radio) {
        auto *box = new QGroupBox(parent);
        box->setObjectName(group.name);
        new QHBoxLayout(box);
        auto *buttons = new QButtonGroup(box);
        radios_.insert(group.name, buttons);
        return box;
    }
    QWidget *frame = group.kind == GroupKind::Framed ? new QGroupBox(parent) : new QWidget(parent);
    frame->setObjectName(group.name);
    auto *grid = new QGridLayout(frame);
    if (group.kind == GroupKind::Plain)
        grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const FormRow &formRow : group.rows)
        addRow(grid, row++, formRow, frame);
    // Columns 0 to 2 hold the controls; the empty column 3 takes spare width and keeps them to the
    // left.
    grid->setColumnStretch(3, 1);
    return frame;
}

void BlockParamDialog::addRow(QGridLayout *grid, int row, const FormRow &formRow, QWidget *parent)
{
    if (formRow.label != nullptr) {
        QLabel *label = MakeLabel(parent, formRow.label, QString());
        grid->addWidget(label, row, 0);
        // Only the stacked form collects labels, to give them one common width.
        if (model_.Description().form == FormKind::StackedRows)
            rowLabels_.append(label);
    }
    switch (formRow.kind) {
    case RowKind::List:
        grid->addWidget(addCombo(formRow.control, parent), row, 1, 1, 2);
        break;
    case RowKind::ListWithNote: {
        // The note is a read-only italic edit named by formRow.trailing; without a matching field
        // it gets no edit rule, so pushValues sizes it to its text.
        grid->addWidget(addCombo(formRow.control, parent), row, 1);
        QLineEdit *note = addEdit(formRow.trailing, parent);
        SetEditReadOnly(note);
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
        grid->addWidget(note, row, 2);
        break;
    }
    case RowKind::Edit: {
        // The trailing label follows the edit closely, however long the label before it.
        auto *line = new QHBoxLayout;
        line->addWidget(addEdit(formRow.control, parent));
        // trailingText is put in as fixed text; otherwise trailing becomes the label's name, so
        // InitLanguage gives it a caption.
        if (formRow.trailingText != nullptr)
            line->addWidget(MakeLabel(parent, QString(), formRow.trailingText));
        else if (formRow.trailing != nullptr)
            line->addWidget(MakeLabel(parent, formRow.trailing, QString()));
        line->addStretch();
        grid->addLayout(line, row, 1, 1, 2);
        break;
    }
    case RowKind::Octets: {
        auto *octets = new QWidget(parent);
        auto *line = new QHBoxLayout(octets);
        line->setContentsMargins(0, 0, 0, 0);
        // Four edits named control plus "1" to "4", split by "." labels; each is matched to its
        // own field in addEdit.
        for (int i = 1; i <= 4; ++i) {
            if (i > 1)
                line->addWidget(MakeLabel(octets, QString(), "."));
            line->addWidget(addEdit(formRow.control + QString::number(i), octets));
        }
        line->addStretch();
        grid->addWidget(octets, row, 1, 1, 2);
        break;
    }
    case RowKind::Check: {
        auto *check = new QCheckBox(parent);
        check->setObjectName(formRow.control);
        checks_.insert(formRow.control, check);
        grid->addWidget(check, row, 0, 1, 3);
        break;
    }
    }
}

QComboBox *BlockParamDialog::addCombo(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combos_.insert(name, combo);
    // activated fires only on a user's choice, not on setCurrentIndex, so pushValues never
    // triggers listChanged; the name pointer is captured as given.
    connect(combo, &QComboBox::activated, this, [this, name] { listChanged(name); });
    return combo;
}

QLineEdit *BlockParamDialog::addEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edits_.insert(name, edit);
    // The first field whose control equals the edit's name gives its rule; an edit with no
    // matching field gets no filter and no signals.
    for (const BlockField *field : model_.Fields()) {
        if (name != field->control)
            continue;
        // Number-filtered and voltage edits are sized to their digits in pushItems.
        const bool narrow = field->filter == KeyFilter::Number || field->span.encoding == FieldEncoding::Voltage;
        editRules_.insert(edit, {field->filter, field->maxLength, narrow, QString()});
        DropRefusedKeys(edit, field->filter);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { userEdited(edit); });
        // Only the fields HasExitCheck names get the check on leaving the edit.
        if (HasExitCheck(*field))
            connect(edit, &QLineEdit::editingFinished, this, [this, name] { CheckValue(name); });
        break;
    }
    return edit;
}

void BlockParamDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent comes again each time the dialog is re-shown; the setup runs only on the first.
    if (shown_)
        return;
    shown_ = true;
    // Font and captions come before the values and before layout, since LayoutParameterRows
    // measures texts in that font.
    ApplyLanguageFont(this);
    InitLanguage();
    // Prepare fills the model's controls before pushItems reads their items.
    model_.Prepare();
    pushItems();
    pushValues();
    applyStates();
    // Runs after applyStates because it measures the captioned rows and asks the model which rows
    // are hidden.
    if (pnlA_ != nullptr)
        LayoutParameterRows();
    // The read runs once the form has painted.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void BlockParamDialog::InitLanguage()
{
    // Captions are keyed by object name; the empty key holds the window title.
    const QMap<QString, QString> captions = BlockDialogCaptions(model_.Description());
    setWindowTitle(captions.value(""));
    for (auto caption = captions.cbegin(); caption != captions.cend(); ++caption) {
        if (caption.key().isEmpty())
            continue;
        // The first child with that name takes the caption, tried as label, then group box, then
        // button.
        QWidget *control = findChild<QWidget *>(caption.key());
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(caption.value());
        else if (auto *box = qobject_cast<QGroupBox *>(control))
            box->setTitle(caption.value());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(caption.value());
    }
    // Tabs take their captions by their page widget's name, such as "tabsA".
    for (QTabWidget *pages : findChildren<QTabWidget *>())
        for (int i = 0; i < pages->count(); ++i)
            if (captions.contains(pages->widget(i)->objectName()))
                pages->setTabText(i, captions.value(pages->widget(i)->objectName()));
}

// The stacked form: one row per group and the buttons last, each as high as
// its contents and as wide as the widest. The form's own places stack every
// row; unless in debug mode, the row manager then leaves out the rows the
// printer does not have and moves the others up.
void BlockParamDialog::LayoutParameterRows()
{
    // Each row is its own grid, so the first labels get the widest label's width as their minimum,
    // which lines up the controls beside them.
    int labelWidth = 0;
    for (QLabel *label : rowLabels_)
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    for (QLabel *label : rowLabels_)
        label->setMinimumWidth(labelWidth);

    // The texts and widths were set after the rows were built: their layouts
    // measure afresh.
    for (QLayout *layout : pnlA_->findChildren<QLayout *>())
        layout->invalidate();
    int width = 0;
    for (const StackedRow &row : stackedRows_)
        width = qMax(width, row.widget->sizeHint().width());
    rows_->ClearRows();
    int designTop = 0;
    for (const StackedRow &row : stackedRows_) {
        auto entry = std::make_unique<TObj_Ult_PrtPara>();
        entry->AddControl(row.widget);
        entry->RowHeight = row.widget->sizeHint().height();
        // A group row is left out if it or any of its row controls is in rowsHidden; the buttons
        // row always stays.
        entry->IsVisible = row.group == nullptr || rowShown(*row.group) ? 1 : 0;
        // Design places stack every row: with heights 40 and 60 and spacing s, the second starts
        // at 40+s and designTop ends at 100+2s.
        row.widget->setGeometry(0, designTop, width, entry->RowHeight);
        designTop += entry->RowHeight + RowSpacing;
        rows_->AddRow(std::move(entry));
    }
    int bottom = designTop;
    // In debug mode every row keeps its design place and the panel keeps the full stacked height.
    if (!IsDebugMode())
        rows_->ArrangeRows(0, bottom);
    pnlA_->setFixedSize(width, bottom);
}

bool BlockParamDialog::rowShown(const FormGroup &group) const
{
    if (model_.rowsHidden.contains(group.name))
        return false;
    for (const FormRow &row : group.rows)
        if (row.control != nullptr && model_.rowsHidden.contains(row.control))
            return false;
    return true;
}

void BlockParamDialog::FormShow()
{
    // Busy first, so Close and Set wait while the printer is queried and read.
    setBusy(true);
    // The block commands and the link follow the printer's own protocol; the
    // answer stays for the functions after this dialog.
    if (model_.Description().queryProtocolOnShow)
        CurrentPrinter.CurrentProtocolType = QueryProtocolType();
    // A zero-filled buffer of ParamBlockSize bytes for the read to fill.
    QByteArray block(ParamBlockSize, '\0');
    QString result;
    ReadParamBlock(block, result);
    // Controls are spread only on "OK"; otherwise result is the message shown.
    if (result == "OK")
        SplitSetting(block);
    setBusy(false);
    if (result != "OK") {
        ShowErrorBox(result);
        // Set stays disabled after a failed read, since setBusy enables it only for a non-empty
        // model block.
        if (!model_.Description().readFailureKeepsOpen)
            timer1_->start();
    }
}

void BlockParamDialog::SplitSetting(const QByteArray &block)
{
    // Spreading can change values and states, so both are pushed to the widgets again.
    model_.Spread(block);
    pushValues();
    applyStates();
}

void BlockParamDialog::btnSetClick()
{
    pullValues();
    // The model may correct edits; pushing them back shows the user what will be written.
    model_.CheckAllEdits();
    pushValues();
    const QString refusal = model_.RefusalBeforeSet();
    // A non-empty refusal is a text key; nothing is sent and the dialog stays open.
    if (!refusal.isEmpty()) {
        ShowErrorBox(CommonText(refusal));
        return;
    }
    setBusy(true);
    const bool written = WriteParamBlock(model_.BlockToWrite());
    // The reset is sent only after a successful write and only where the description asks for it.
    if (written && model_.Description().restartAfterWrite)
        CmdDo(PrinterCMD::ResetPrinter);
    setBusy(false);
    if (written)
        ShowInfoBox(CommonText("_ParaSet_OK"));
    else
        ShowErrorBox(CommonText("_Err_ParaSet"));
    // The dialog closes after any write attempt, Accepted only when the write succeeded.
    done(written ? QDialog::Accepted : QDialog::Rejected);
}

void BlockParamDialog::listChanged(const QString &list)
{
    // The new index is pulled first so the model reacts to it; only states are applied after, not
    // values.
    pullValues();
    model_.ListChanged(list);
    applyStates();
}

void BlockParamDialog::CheckValue(const QString &edit)
{
    pullValues();
    // The model may correct the left edit's text, which is then pushed back.
    model_.LeaveEdit(edit);
    pushValues();
}

void BlockParamDialog::userEdited(QLineEdit *edit)
{
    EditRule &rule = editRules_[edit];
    // The text accepted before the change goes along with the filter and maximum length.
    KeepTypedText(edit, rule.filter, rule.maxLength, rule.accepted);
}

void BlockParamDialog::pushItems()
{
    // One model key may name a combo, edit, radio group or check box, and each match is served.
    for (auto state = model_.controls.cbegin(); state != model_.controls.cend(); ++state) {
        if (QComboBox *combo = combos_.value(state.key())) {
            combo->clear();
            combo->addItems(state->items);
        }
        if (QButtonGroup *buttons = radios_.value(state.key())) {
            auto *box = qobject_cast<QGroupBox *>(buttons->parent());
            for (int i = 0; i < state->items.size(); ++i) {
                auto *button = new QRadioButton(state->items.at(i), box);
                // Button ids equal item indexes, so checkedId in pullValues is the model's index;
                // names are key plus "_Item" plus the index.
                button->setObjectName(state.key() + "_Item" + QString::number(i));
                buttons->addButton(button, i);
                box->layout()->addWidget(button);
                button->show(); // now, so that the group's size counts it at once
            }
        }
    }
    // Numeric edits are as wide as their digits, text edits at least as wide
    // as the characters they take, in the language's font.
    for (auto rule = editRules_.cbegin(); rule != editRules_.cend(); ++rule) {
        const QFontMetrics metrics = rule.key()->fontMetrics();
        // maxLength plus one zeros: maxLength 3 gives the width of "0000" plus padding; text edits
        // with maxLength 0 keep their default width.
        if (rule->narrow)
            rule.key()->setFixedWidth(metrics.horizontalAdvance(QString(rule->maxLength + 1, '0')) + EditPadding);
        else if (rule->maxLength > 0)
            rule.key()->setMinimumWidth(metrics.horizontalAdvance(QString(rule->maxLength, 'W')) + EditPadding);
    }
}

void BlockParamDialog::pushValues()
{
    for (auto state = model_.controls.cbegin(); state != model_.controls.cend(); ++state) {
        const ControlValue &value = state->value;
        if (QComboBox *combo = combos_.value(state.key()))
            combo->setCurrentIndex(value.index < combo->count() ? value.index : -1);
        if (QLineEdit *edit = edits_.value(state.key())) {
            edit->setText(value.text);
            edit->setCursorPosition(0);
            if (editRules_.contains(edit))
                editRules_[edit].accepted = value.text;
            else // a note: as wide as what it says
                edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(value.text) + EditPadding);
        }
        if (QButtonGroup *buttons = radios_.value(state.key())) {
            // Exclusivity is lifted so every button can be unchecked when the index matches none,
            // such as -1.
            buttons->setExclusive(false);
            for (QAbstractButton *button : buttons->buttons())
                button->setChecked(buttons->id(button) == value.index);
            buttons->setExclusive(true);
        }
        if (QCheckBox *check = checks_.value(state.key()))
            check->setChecked(value.index == 1);
    }
}

void BlockParamDialog::pullValues()
{
    for (auto state = model_.controls.begin(); state != model_.controls.end(); ++state) {
        ControlValue &value = state->value;
        if (QComboBox *combo = combos_.value(state.key()))
            value.index = combo->currentIndex();
        if (QLineEdit *edit = edits_.value(state.key()))
            value.text = edit->text();
        if (QButtonGroup *buttons = radios_.value(state.key()))
            value.index = buttons->checkedId();
        if (QCheckBox *check = checks_.value(state.key()))
            value.index = check->isChecked() ? 1 : 0;
    }
}

void BlockParamDialog::applyStates()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        const QString name = control->objectName();
        // Unnamed widgets and Qt's internal "qt_" children are skipped.
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        // Controls are only ever hidden here, never shown again.
        if (model_.hidden.contains(name))
            control->hide();
        // Set and Close are left to setBusy.
        if (control != btnSet_ && control != btnClose_)
            control->setEnabled(!model_.disabled.contains(name));
    }
}

void BlockParamDialog::setBusy(bool busy)
{
    busy_ = busy;
    btnClose_->setEnabled(!busy);
    // Set needs a block read from the printer as well as no exchange under way.
    btnSet_->setEnabled(!busy && !model_.block.isEmpty());
}

void BlockParamDialog::reject()
{
    // Escape and Close both arrive here and are ignored while busy.
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}

QDialog *MakeBlockParamDialog(DialogId id, QWidget *parent)
{
    const BlockDialogDescription *description = FindBlockDialog(id);
    // Ids without a block-dialog description give nullptr.
    return description != nullptr ? new BlockParamDialog(*description, parent) : nullptr;
}
