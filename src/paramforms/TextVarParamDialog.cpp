/*
 * Builds the widgets of a text-variable dialog and keeps them in step with a TextVarModel. Each
 * add* builder registers its widget by objectName in combos_, edits_ or radios_ and creates the
 * matching model entry. That lets pushValues copy the model into the widgets and pullValues copy
 * the widgets back. Combo, radio and edit handlers pull first, let the model recompute, then push
 * values or reapply the hidden and disabled states. After a read, showReadValues pushes, pulls,
 * snapshots and applies states in that order, and readyToSet checks the PIN and the numeric edits
 * before Set.
 */
#include "TextVarParamDialog.h"

#include "DialogControls.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QValidator>

namespace {
// Pixels added to a text width when sizing the rule-limited edits and the tip.
constexpr int EditPadding = 14;
// Layouts nested in a form: row grid, group, column, page, page stack, tabs, form.
constexpr int LayoutDepth = 7;

// Takes typed and pasted text only when every character passes the filter.
class KeyFilterValidator : public QValidator {
public:
    KeyFilterValidator(KeyFilter filter, QObject *parent) : QValidator(parent), filter_(filter) {}

    State validate(QString &input, int &) const override
    {
        // Never returns Intermediate, so one failing character rejects the whole typed or pasted
        // input; an empty input is Acceptable.
        for (QChar character : input)
            if (!KeyPasses(filter_, character))
                return Invalid;
        return Acceptable;
    }

private:
    KeyFilter filter_;
};
// The tab widget of a page (a page sits in the tab widget's stack); nullptr
// for any other control.
QTabWidget *pagesOf(QWidget *control)
{
    // A page's parent is the tab widget's stack, whose parent is the tab widget; for any other
    // control qobject_cast gives nullptr.
    QWidget *stack = control != nullptr ? control->parentWidget() : nullptr;
    return qobject_cast<QTabWidget *>(stack != nullptr ? stack->parentWidget() : nullptr);
}
} // namespace

void ApplyEditRule(QLineEdit *edit, const TextVarEdit &rule)
{
    // The validator is parented to the edit and is deleted with it.
    edit->setValidator(new KeyFilterValidator(rule.filter, edit));
    if (rule.maxLength > 0) {
        edit->setMaxLength(rule.maxLength);
        // The width of maxLength + 1 'W' characters plus padding: maxLength 3 measures "WWWW" and
        // adds 14.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(rule.maxLength + 1, 'W')) + EditPadding);
    }
}

TextVarParamDialog::TextVarParamDialog(const char *className, const TextVarRules &rules, QWidget *parent)
    : QDialog(parent), rules_(rules), exchange_(model_, rules)
{
    setObjectName(className);
}

TextVarParamDialog::~TextVarParamDialog()
{
    // An edit losing its focus while the form goes would run its exit check.
    for (QLineEdit *edit : std::as_const(edits_))
        edit->disconnect(this);
}

QLabel *TextVarParamDialog::addLabel(const QString &name, QWidget *parent)
{
    return MakeLabel(parent, name);
}

QComboBox *TextVarParamDialog::addCombo(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combos_.insert(name, combo);
    // Creates the model entry so pushValues and pullValues find the combo.
    model_.controls[name];
    // activated fires only on a user's choice, not on setCurrentIndex, so pushing values never
    // runs these handlers again.
    connect(combo, &QComboBox::activated, this, [this, name] {
        // Pulls first, so the handlers see the index just chosen.
        pullValues();
        if (name == "cmbDHCP")
            cmbDHCPChange();
        else if (name == "cmbJudgePaperMode")
            cmbJudgePaperModeChange();
        else if (name == "cmbProtocol" || name == "cmbHeadType" || name == "cmbZPLControlCode")
            cmbProtocolChange();
        else if (name == "cmbReleasePaper")
            cmbReleasePaperChange();
    });
    return combo;
}

QLineEdit *TextVarParamDialog::addEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edits_.insert(name, edit);
    model_.controls[name];
    const auto rule = model_.edits.constFind(name);
    // Only edits with a rule get the validator and the exit check; edits without one are pushed
    // but never pulled.
    if (rule != model_.edits.constEnd()) {
        ApplyEditRule(edit, *rule);
        connect(edit, &QLineEdit::editingFinished, this, [this, name] { CheckValue(name); });
    }
    return edit;
}

QGroupBox *TextVarParamDialog::addRadioGroup(const QString &name, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(name);
    // The layout that pushItems adds the radio buttons to.
    new QHBoxLayout(box);
    auto *buttons = new QButtonGroup(box);
    radios_.insert(name, buttons);
    model_.controls[name];
    return box;
}

QPushButton *TextVarParamDialog::addButton(const QString &name, QWidget *parent)
{
    return MakeNamed<QPushButton>(parent, name);
}

// ("txtIP", 4, ".") gives txtIP1 . txtIP2 . txtIP3 . txtIP4, followed by a stretch.
QWidget *TextVarParamDialog::addPartsRow(const QString &prefix, int count, const QString &separator, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            auto *dot = new QLabel(separator, row);
            // The separator is shown literally, never as rich text.
            dot->setTextFormat(Qt::PlainText);
            line->addWidget(dot);
        }
        line->addWidget(addEdit(prefix + QString::number(i), row));
    }
    line->addStretch();
    return row;
}

QVBoxLayout *TextVarParamDialog::addColumn(QHBoxLayout *columns, QWidget *page)
{
    auto *column = new QWidget(page);
    columns->addWidget(column, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QTabWidget *TextVarParamDialog::startForm(QVBoxLayout *&top)
{
    top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize); // hidden rows and pages shrink the form
    auto *pages = new QTabWidget(this);
    pages->setObjectName("pagecA");
    top->addWidget(pages);
    return pages;
}

QGroupBox *TextVarParamDialog::addBluetoothGroup(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName("gpbBT");
    auto *grid = new QGridLayout(group);
    placeRow(grid, addLabel("lblBTName", group), addEdit("txtBTName", group), addLabel("lblBTNameLen", group));
    QLineEdit *pin = addEdit("txtBTPWD", group);
    pin->setEchoMode(QLineEdit::Password);
    placeRow(grid, addLabel("lblBTPWD", group), pin, addLabel("lblBTPWDLen", group));
    return group;
}

QGroupBox *TextVarParamDialog::addEthernetGroup(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName("gpbEthernetSetting");
    auto *grid = new QGridLayout(group);
    placeRow(grid, addLabel("lblDHCP", group), addCombo("cmbDHCP", group));
    placeRow(grid, addLabel("lblIPAddress", group), addPartsRow("txtIP", 4, ".", group));
    placeRow(grid, addLabel("lblSubnet", group), addPartsRow("txtSubnet", 4, ".", group));
    placeRow(grid, addLabel("lblDefautGateway", group), addPartsRow("txtGateway", 4, ".", group));
    return group;
}

QGroupBox *TextVarParamDialog::addSerialGroup(const QString &name, QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(name);
    auto *grid = new QGridLayout(group);
    for (const char *setting : {"Baudrate", "DataBits", "StopBits", "Parity"})
        placeRow(grid, addLabel(QString("lbl") + setting, group), addCombo(QString("cmb") + setting, group));
    return group;
}

void TextVarParamDialog::addRadioGroups(QVBoxLayout *column, QWidget *page)
{
    for (const char *group : {"gpbReprintWhenError", "g5", "gpbPrintType", "gpbAutoPosition", "RadioGroup1"})
        column->addWidget(addRadioGroup(group, page));
}

QGridLayout *TextVarParamDialog::addOtherRows(QGroupBox *other)
{
    auto *grid = new QGridLayout(other);
    placeRow(grid, addLabel("lblTearOff", other), addEdit("txtTearOff", other), addLabel("Label3", other));
    for (const char *name : {"PrintMode", "JudgePaperMode", "Density", "HeatAdj", "PrintSpeed", "Protocol"})
        placeRow(grid, addLabel(QString("lbl") + name, other), addCombo(QString("cmb") + name, other));
    return grid;
}

QGroupBox *TextVarParamDialog::addLanguageGroup(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName("gpbLanguage");
    auto *grid = new QGridLayout(group);
    placeRow(grid, addLabel("lblCodepage", group), addCombo("cmbCodepage", group));
    return group;
}

QLineEdit *TextVarParamDialog::addNote(const QString &name, QWidget *parent)
{
    QLineEdit *note = addEdit(name, parent);
    note->setReadOnly(true);
    return note;
}

bool TextVarParamDialog::readyToSet()
{
    pullValues();
    // The PIN is checked only when it no longer shows what the read gave.
    const bool pinChanged = !model_.KeptAsRead("txtBTPWD");
    // The trimmed text must be 4 characters long: " 123 " counts as 3 and fails.
    if (model_.flags.bluetooth && pinChanged && model_.Text("txtBTPWD").trimmed().size() != 4) {
        ShowErrorBox(CommonText("_Err_BTPWD_Len"));
        return false;
    }
    return editsHoldNumbers();
}

void TextVarParamDialog::placeRow(QGridLayout *grid, QWidget *label, QWidget *control, QWidget *trailing)
{
    const int row = grid->rowCount();
    if (label != nullptr)
        grid->addWidget(label, row, 0);
    // With no trailing widget, the control spans columns 1 and 2.
    if (trailing == nullptr) {
        grid->addWidget(control, row, 1, 1, 2);
        return;
    }
    grid->addWidget(control, row, 1);
    grid->addWidget(trailing, row, 2);
}

void TextVarParamDialog::setCaption(const QString &control, const QString &text)
{
    // An empty control name sets the window title instead.
    if (control.isEmpty()) {
        setWindowTitle(text);
        return;
    }
    QWidget *widget = findChild<QWidget *>(control);
    // Tried in order: label, group box, button, then a tab page; a widget matching none keeps its
    // text.
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (QTabWidget *pages = pagesOf(widget))
        pages->setTabText(pages->indexOf(widget), text);
}

void TextVarParamDialog::applyCaptions(std::span<const TextVarCaption> captions)
{
    for (const TextVarCaption &caption : captions)
        setCaption(caption.control, CaptionText(caption.key));
    // Computed texts come after the captions, so they win for the same control.
    for (auto text = model_.fixedTexts.cbegin(); text != model_.fixedTexts.cend(); ++text)
        setCaption(text.key(), text.value());
}

void TextVarParamDialog::pushItems()
{
    for (auto combo = combos_.cbegin(); combo != combos_.cend(); ++combo) {
        const QStringList items = model_.controls.value(combo.key()).items;
        QStringList shown;
        for (int i = 0; i < combo.value()->count(); ++i)
            shown << combo.value()->itemText(i);
        // A combo is refilled only when its items differ; clear drops its selection, and
        // pushValues sets it again.
        if (shown != items) {
            combo.value()->clear();
            combo.value()->addItems(items);
        }
    }
    for (auto group = radios_.cbegin(); group != radios_.cend(); ++group) {
        QButtonGroup *buttons = group.value();
        // Radio buttons are created once; a group that already has buttons keeps them.
        if (!buttons->buttons().isEmpty())
            continue;
        auto *box = qobject_cast<QGroupBox *>(buttons->parent());
        const QStringList items = model_.controls.value(group.key()).items;
        for (int i = 0; i < items.size(); ++i) {
            auto *button = new QRadioButton(items.at(i), box);
            button->setObjectName(group.key() + "_Item" + QString::number(i));
            buttons->addButton(button, i);
            box->layout()->addWidget(button);
        }
        // A clicked radio button goes into the model at once.
        connect(buttons, &QButtonGroup::idClicked, this, [this] { pullValues(); });
    }
}

void TextVarParamDialog::pushValues()
{
    pushItems();
    for (auto combo = combos_.cbegin(); combo != combos_.cend(); ++combo) {
        const int index = model_.Index(combo.key());
        // An index past the combo's items shows no selection.
        combo.value()->setCurrentIndex(index < combo.value()->count() ? index : -1);
    }
    for (auto edit = edits_.cbegin(); edit != edits_.cend(); ++edit) {
        edit.value()->setText(model_.Text(edit.key()));
        // Cursor at 0, so a long text shows its start.
        edit.value()->setCursorPosition(0);
    }
    for (auto group = radios_.cbegin(); group != radios_.cend(); ++group) {
        QButtonGroup *buttons = group.value();
        // Non-exclusive for the moment, so every button can be unchecked when the model's index is
        // -1.
        buttons->setExclusive(false);
        for (QAbstractButton *button : buttons->buttons())
            button->setChecked(buttons->id(button) == model_.Index(group.key()));
        buttons->setExclusive(true);
    }
    if (QLineEdit *tip = findChild<QLineEdit *>("txtTip_ReleasePaper")) {
        tip->setText(model_.releasePaperTip);
        tip->setMinimumWidth(tip->fontMetrics().horizontalAdvance(model_.releasePaperTip) + EditPadding);
    }
}

void TextVarParamDialog::pullValues()
{
    for (auto combo = combos_.cbegin(); combo != combos_.cend(); ++combo)
        model_.controls[combo.key()].value.index = combo.value()->currentIndex();
    for (auto edit = edits_.cbegin(); edit != edits_.cend(); ++edit)
        if (model_.edits.contains(edit.key()))
            model_.SetText(edit.key(), edit.value()->text());
    for (auto group = radios_.cbegin(); group != radios_.cend(); ++group)
        model_.controls[group.key()].value.index = group.value()->checkedId();
}

void TextVarParamDialog::applyStates()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        const QString name = control->objectName();
        // Skips unnamed widgets and the Qt internals whose names start with "qt_".
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        // Only hides; no widget is shown again here.
        if (model_.hidden.contains(name))
            hideControl(control);
        // Set, Close and the exchange buttons are left to setBusy.
        if (control != btnSet_ && control != btnClose_ && !exchangeButtons_.contains(control))
            control->setEnabled(!model_.disabled.contains(name));
    }
    // New items, texts and hidden rows resize the form now, not at the next
    // turn of the event loop. Layouts keep the sizes they last asked of their
    // controls, so every control is asked afresh, and each level of nesting
    // passes the request to the next.
    for (QWidget *control : findChildren<QWidget *>())
        control->updateGeometry();
    for (int depth = 0; depth < LayoutDepth; ++depth)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TextVarParamDialog::showReadValues()
{
    pushValues();
    pullValues(); // as the controls show it: an edit holds no more than its maximum length
    // The snapshot comes after the pull, so KeptAsRead compares against what the widgets really
    // show.
    model_.NoteShownAsRead();
    applyStates();
}

void TextVarParamDialog::hideControl(QWidget *control)
{
    if (QTabWidget *pages = pagesOf(control))
        pages->setTabVisible(pages->indexOf(control), false); // a page: its tab goes
    else
        control->hide();
}

void TextVarParamDialog::setBusy(bool busy)
{
    busy_ = busy;
    btnClose_->setEnabled(!busy);
    // Set is usable only when idle and after a complete read.
    btnSet_->setEnabled(!busy && model_.readDone);
    for (QPushButton *button : exchangeButtons_)
        button->setEnabled(!busy);
}

void TextVarParamDialog::reject()
{
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}

void TextVarParamDialog::cmbDHCPChange()
{
    model_.DhcpChanged();
    applyStates();
}

void TextVarParamDialog::cmbJudgePaperModeChange()
{
    model_.PaperModeChanged();
    // The paper mode changes a radio group, so its buttons are pushed again.
    pushValues();
}

void TextVarParamDialog::cmbProtocolChange()
{
    CommandSetChanged(model_, rules_);
    pushValues();
}

void TextVarParamDialog::cmbReleasePaperChange()
{
    model_.UpdateReleasePaperTip();
    pushValues();
}

void TextVarParamDialog::CheckValue(const QString &edit)
{
    pullValues();
    model_.LeaveEdit(edit);
    // Only the edit that was left gets the corrected text.
    edits_.value(edit)->setText(model_.Text(edit));
}

bool TextVarParamDialog::editsHoldNumbers()
{
    pullValues();
    model_.CheckAllEdits();
    // Pushes so that range-corrected texts are shown before the number check.
    pushValues();
    const std::optional<QString> bad = model_.EditWithoutNumber();
    if (!bad)
        return true;
    ShowErrorBox(UiText("FormParaSet_TextVar_ErrNumber"));
    // Focus goes to the first edit that failed.
    if (QLineEdit *edit = edits_.value(*bad))
        edit->setFocus();
    return false;
}
