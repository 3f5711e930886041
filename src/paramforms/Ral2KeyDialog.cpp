/*
 * The Ral2 parameter dialog, with every widget built in code and every value held in settings_,
 * whose controls map is keyed by widget object name. pushValues copies settings into the combos,
 * edits and check box, and pullValues copies them back. Each change handler pulls, lets settings_
 * decide, then updates dependent states. The printing page is laid out by hand: each PrintingRows
 * line becomes one row in rows_, and ArrangeLayout sizes and stacks the rows. The printer is read
 * after the first paint, with the inputs and Close disabled meanwhile. Set writes through
 * settings_.
 */
#include "Ral2KeyDialog.h"

#include "CoreServices.h"
#include "DevNewPrt.h"
#include "DialogControls.h"
#include "EditStates.h"
#include "HiddenModes.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "Ral2HotspotScan.h"
#include "TypedText.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Pixel spacing of the printing page; EditPadding is added to every measured text width.
constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr int EditPadding = 14;
constexpr int PageBottomGap = 25;
// Maximum typed characters per IPv4 octet edit and per MAC byte edit.
constexpr int OctetChars = 3;
constexpr int MacChars = 2;

// The rows of the printing page in their order: label, input, what follows
// it on the line, and the label's caption ("+" joins language texts).
const struct PrintingRow {
    const char *label;
    const char *input;
    const char *extra;
    const char *caption;
} PrintingRows[] = {
    {"lblDensity", "cmbDensity", nullptr, "FormParaSet_Dov3_lblDensity"},
    {"lblDetectMode", "cmbDetectMode", nullptr, "FormParaSet_Ral5_lblDetectMode"},
    {"lblPrintSpeed", "cmbPrintSpeed", nullptr, "FormParaSet_Kz8_lblPrintSpeed"},
    {"lblPrintToStop", "txtPrintToStop", "Label16", "FormParaSet_Dov3_lblPrintToStop"},
    {"lblReleasePaper", "cmbReleasePaper", "txtSupport_ReleasePaper", "FormParaSet_Kz8_lblStopPrint1"},
    {nullptr, "txtTip_ReleasePaper", nullptr, nullptr},
    {"edtlbl_Codepage", "cmbCodepage", nullptr, "Lang_All_00210218_11+Lang_All_00010002_11"},
    {"lblProtocol", "cmbProtocol", nullptr, "FormParaSet_Jolm_lblProtocol"},
    {"lblLanague", "cmbLanague", nullptr, "lblLanague"},
    {"lblRepeatPrint", "cmbRepeatPrint", nullptr, "lblRepeatPrint"},
    {"lblBoxPosition", "cmbBoxPosition", nullptr, "lblBoxPosition"},
    {"finetuneHeatingTime", "cmbFinetuneHeatingTime", "finetunerate", "FormParaSet_Kz8_lblHeatAdj"},
};

// Labels of the other pages and their captions.
const struct {
    // Every label named here must exist as a QLabel, because InitCaptions calls setText on each
    // lookup without a check.
    const char *label;
    const char *caption;
} PageLabels[] = {
    {"lblBTName", "_BTName"},
    {"lblBTPWD", "_BTPWD"},
    {"lblBTNameLen", "FormParaSet_Fyx3_lblBTNameLen"},
    {"lblBTPWDLen", "FormParaSet_Fep6_lblBTPWDLen"},
    {"lblDHCP", "FormParaSet_Kz8_lblDHCP"},
    {"lblIPAddress", "FormParaSet_Kz8_lblIPAddress"},
    {"lblSubnet", "FormParaSet_Kz8_lblSubnet"},
    {"lblGateway", "FormParaSet_Kz8_lblDefautGateway"},
    {"lblNetSwitch", "FormParaSet_Ral2_lblNetSwitch"},
    {"lblMac", "lblMac"},
    {"lblWName", "lblWName"},
    {"lblWPWD", "FormParaSet_Ral2_lblWPWD"},
    {"lblWifiMode", "FormParaSet_Ral2_lblWifiMode"},
    {"lblWifiDhcp", "FormParaSet_Ral2_lblWifiDhcp"},
    {"lblWSwitch", "FormParaSet_Ral2_lblWSwitch"},
    {"lblWifiAP_PwdNeeded", "FormParaSet_Ral2_lblWifiAP_PwdNeeded"},
    {"lblWIP", "FormParaSet_Kz8_lblIPAddress"},
    {"lblWSN", "FormParaSet_Kz8_lblSubnet"},
    {"lblWGate", "FormParaSet_Kz8_lblDefautGateway"},
    {"lblWMAC", "FormParaSet_Ral2_lblWMAC"},
    {"lblWifiVersion", "FormParaSet_Ral2_lblWifiVersion"},
};

// Each name yields four octet edits named with 1 to 4 appended, for example txtIP1 to txtIP4.
const char *const EthernetAddresses[] = {"txtIP", "txtSubnet", "txtGateway"};
const char *const WifiAddresses[] = {"txtWIP", "txtWSN", "txtWGate"};

int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text) + EditPadding;
}

// The width a control of the printing page needs: a read-only edit its text,
// the print stop three digits and a sign, anything else its own size.
int neededWidth(QWidget *control)
{
    // A read-only edit is as wide as its own text. Editable ones (only the print stop here) are
    // sized for "-100".
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->isReadOnly() ? textWidth(edit, edit->text()) : textWidth(edit, "-100");
    int width = control->sizeHint().width();
    if (auto *list = qobject_cast<QComboBox *>(control)) {
        // As wide as the style draws the longest item whole.
        QStyleOptionComboBox option;
        option.initFrom(list);
        for (int i = 0; i < list->count(); ++i) {
            const QSize content(list->fontMetrics().horizontalAdvance(list->itemText(i)), list->fontMetrics().height());
            width = std::max(width, list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, list).width());
        }
    }
    return width;
}

QLabel *newLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so captions from the language texts are never taken as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A read-only edit that shows a note, or serves as a label.
QLineEdit *newNote(QWidget *parent, const char *name, bool asLabel = false)
{
    auto *note = new QLineEdit(parent);
    note->setObjectName(name);
    if (asLabel) {
        note->setReadOnly(true);
        note->setFrame(false);
        note->setStyleSheet("QLineEdit { background: transparent; }");
    } else {
        SetEditReadOnly(note);
    }
    return note;
}

// A label, then the widgets of one line, in a grid row.
void addGridRow(QGridLayout *grid, QWidget *label, const QList<QWidget *> &widgets)
{
    // rowCount() before adding gives the next free row. The stretch keeps the line's widgets to
    // the left.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    auto *line = new QHBoxLayout;
    for (QWidget *widget : widgets)
        line->addWidget(widget);
    line->addStretch();
    grid->addLayout(line, row, 1);
}
} // namespace

T_frmParaSet_Ral2::T_frmParaSet_Ral2(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmParaSet_Ral2");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    build();
}

QComboBox *T_frmParaSet_Ral2::addCombo(const QString &name)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    // Each list grows to fit its longest item.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // pushValues and pullValues go through every list registered here.
    combos_.insert(name, combo);
    return combo;
}

QLineEdit *T_frmParaSet_Ral2::addEdit(const QString &name, KeyFilter filter, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    // The length limits typing only: a longer value from the printer shows whole.
    filterTyping(edit, filter, maxLength);
    // Appends, so the name maps to a list of one edit.
    edits_[name].append(edit);
    return edit;
}

QList<QLineEdit *> T_frmParaSet_Ral2::addEdits(const QString &name, int count, int maxLength)
{
    // Names run name1 to nameN, for example txtMac1 to txtMac6. Each edit is sized for maxLength +
    // 1 wide characters.
    QList<QLineEdit *> edits;
    for (int i = 1; i <= count; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name + QString::number(i));
        edit->setMaxLength(maxLength);
        edit->setFixedWidth(textWidth(edit, QString(maxLength + 1, 'W')));
        edits.append(edit);
    }
    // Replaces any list already stored under the name.
    edits_[name] = edits;
    return edits;
}

void T_frmParaSet_Ral2::build()
{
    auto *top = new QVBoxLayout(this);
    // The dialog's size follows its layout and cannot be resized by the user.
    top->setSizeConstraint(QLayout::SetFixedSize);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PagecA");
    pages_->addTab(buildPrintingPage(), QString());
    // FormShow and InitCaptions address tabs by index 0 to 4, so this order must stay. Tab 1 is an
    // empty page that FormShow always hides.
    auto *unused = new QWidget;
    unused->setObjectName("tabsUserParaB");
    pages_->addTab(unused, QString());
    pages_->addTab(buildBluetoothPage(), QString());
    pages_->addTab(buildEthernetPage(), QString());
    pages_->addTab(buildWifiPage(), QString());
    top->addWidget(pages_);

    auto *tool = new QWidget(this);
    tool->setObjectName("pnlTool");
    auto *buttons = new QHBoxLayout(tool);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btnSet_ = new QPushButton(tool);
    btnSet_->setObjectName("btnSet");
    btnClose_ = new QPushButton(tool);
    btnClose_->setObjectName("btnClose");
    buttons->addWidget(btnSet_);
    buttons->addWidget(btnClose_);
    top->addWidget(tool);
    connect(btnSet_, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnClose_, &QPushButton::clicked, this, [this] { reject(); });
}

QWidget *T_frmParaSet_Ral2::buildPrintingPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsUserParaA");
    auto *layout = new QVBoxLayout(page);
    printingPanel_ = new QWidget(page);
    printingPanel_->setObjectName("pnlUserParaA");
    layout->addWidget(printingPanel_);

    for (const PrintingRow &line : PrintingRows) {
        // RowName is the input's name; ArrangeLayout and settings_.RowVisible look the row up by
        // it.
        auto row = std::make_unique<TObj_Ult_PrtPara>();
        row->RowName = line.input;
        QWidget *label = nullptr;
        if (line.label != nullptr && QString(line.label).startsWith("edtlbl"))
            label = newNote(printingPanel_, line.label, true);
        else if (line.label != nullptr)
            label = newLabel(printingPanel_, line.label);
        QWidget *input = nullptr;
        const QString inputName = line.input;
        // Lists become combos and the print stop a signed edit of up to 3 characters. Any other
        // input (here only the release-paper tip) becomes a read-only note in edits_.
        if (inputName.startsWith("cmb")) {
            input = addCombo(inputName);
        } else if (inputName == "txtPrintToStop") {
            input = addEdit(inputName, KeyFilter::SignedNumber, 3);
        } else {
            input = newNote(printingPanel_, line.input);
            edits_[inputName] = {static_cast<QLineEdit *>(input)};
        }
        // addCombo and addEdit parent the control to the dialog, so it is moved onto the panel
        // here.
        input->setParent(printingPanel_);
        QWidget *extra = nullptr;
        if (line.extra != nullptr && QString(line.extra).startsWith("txt")) {
            extra = newNote(printingPanel_, line.extra);
            edits_[line.extra] = {static_cast<QLineEdit *>(extra)};
        } else if (line.extra != nullptr) {
            extra = newLabel(printingPanel_, line.extra);
        }
        // Controls are added as label, input, extra; ArrangeLayout treats the first control as the
        // label.
        for (QWidget *control : {label, input, extra})
            if (control != nullptr)
                row->AddControl(control);
        // Row height follows the input's own preferred height.
        row->RowHeight = input->sizeHint().height();
        rows_.AddRow(std::move(row));
    }
    // Label16 and finetunerate are the extras of their rows, built above as plain labels.
    printingPanel_->findChild<QLabel *>("Label16")->setText("(-10~10)mm");
    printingPanel_->findChild<QLabel *>("finetunerate")->setText(" %");
    QLineEdit *printStop = edits_.value("txtPrintToStop").first();
    // On leaving the print stop, settings_ normalizes its text. The accepted text is updated so
    // typing checks start from the new value.
    connect(printStop, &QLineEdit::editingFinished, this, [this, printStop] {
        printStop->setText(settings_.PrintStopWhenLeft(printStop->text()));
        acceptedTexts_[printStop] = printStop->text();
    });
    // Pulls first so the tip matches the new choice, then re-arranges because the tip's width
    // changes.
    connect(combos_.value("cmbReleasePaper"), &QComboBox::activated, this, [this] {
        pullValues();
        edits_.value("txtTip_ReleasePaper").first()->setText(settings_.ReleasePaperTip());
        ArrangeLayout();
    });
    return page;
}

QWidget *T_frmParaSet_Ral2::buildBluetoothPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsUserParaBt");
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(page);
    group->setObjectName("gpbBT");
    layout->addWidget(group);
    layout->addStretch();
    auto *grid = new QGridLayout(group);
    // The Bluetooth name allows 10 typed characters and is 11 characters wide; the PIN below
    // allows 4 and is 5 wide.
    QLineEdit *name = addEdit("txtBTName", KeyFilter::None, 10);
    name->setFixedWidth(textWidth(name, QString(11, 'W')));
    addGridRow(grid, newLabel(group, "lblBTName"), {name, newLabel(group, "lblBTNameLen")});
    QLineEdit *pin = addEdit("txtBTPWD", KeyFilter::None, 4);
    pin->setEchoMode(QLineEdit::Password);
    pin->setFixedWidth(textWidth(pin, QString(5, 'W')));
    addGridRow(grid, newLabel(group, "lblBTPWD"), {pin, newLabel(group, "lblBTPWDLen")});
    chkSimplePairing_ = new QCheckBox(group);
    chkSimplePairing_->setObjectName("chkSimplePairing");
    // The check box spans the label and input columns.
    grid->addWidget(chkSimplePairing_, grid->rowCount(), 0, 1, 2);
    return page;
}

QWidget *T_frmParaSet_Ral2::buildEthernetPage()
{
    auto *page = new QWidget;
    page->setObjectName("gpbEthernetSetting");
    auto *grid = new QGridLayout(page);
    addGridRow(grid, newLabel(page, "lblDHCP"), {addCombo("cmbDHCP")});
    const char *const labels[] = {"lblIPAddress", "lblSubnet", "lblGateway"};
    for (int i = 0; i < 3; ++i) {
        const QList<QLineEdit *> octets = addOctets(EthernetAddresses[i]);
        addGridRow(grid, newLabel(page, labels[i]), {octets.begin(), octets.end()});
    }
    addGridRow(grid, newLabel(page, "lblNetSwitch"), {addCombo("cmbNetSwitch")});
    // Six two-character MAC byte edits; FormShow enables them only when settings_ allows the
    // Ethernet MAC to be written.
    const QList<QLineEdit *> mac = addEdits("txtMac", 6, MacChars);
    addGridRow(grid, newLabel(page, "lblMac"), {mac.begin(), mac.end()});
    grid->setRowStretch(grid->rowCount(), 1);
    connect(combos_.value("cmbDHCP"), &QComboBox::activated, this, [this] { cmbDHCPChange(); });
    return page;
}

QWidget *T_frmParaSet_Ral2::buildWifiPage()
{
    auto *page = new QWidget;
    page->setObjectName("gpbWIFISetting");
    auto *grid = new QGridLayout(page);
    QComboBox *ssid = addCombo("cmbWifiSTA_WifiName");
    // Editable so an SSID missing from the scan can be typed; pullValues stores the typed text.
    ssid->setEditable(true);
    ssid->setMinimumContentsLength(16);
    btnScan_ = new QPushButton(page);
    btnScan_->setObjectName("btnWifiSTA_WifiName_Scan");
    addGridRow(grid, newLabel(page, "lblWName"), {ssid, btnScan_});
    QLineEdit *password = addEdit("txtWPWD", KeyFilter::None, 32);
    password->setEchoMode(QLineEdit::Password);
    addGridRow(grid, newLabel(page, "lblWPWD"), {password});
    for (const char *name : {"cmbWifiMode", "cmbWifiDhcp", "cmbWSwitch", "cmbWifiAP_PwdNeeded"})
        addGridRow(grid, newLabel(page, QString(name).replace("cmb", "lbl").toLatin1().constData()),
                   {addCombo(name)});
    const char *const labels[] = {"lblWIP", "lblWSN", "lblWGate"};
    for (int i = 0; i < 3; ++i) {
        const QList<QLineEdit *> octets = addOctets(WifiAddresses[i]);
        addGridRow(grid, newLabel(page, labels[i]), {octets.begin(), octets.end()});
    }
    const QList<QLineEdit *> mac = addEdits("txtWMAC", 6, MacChars);
    for (QLineEdit *byte : mac)
        byte->setEnabled(false); // shown, never written
    addGridRow(grid, newLabel(page, "lblWMAC"), {mac.begin(), mac.end()});
    auto *version = newNote(page, "txtWifiVersion");
    version->setMinimumWidth(textWidth(version, QString(16, 'W')));
    edits_["txtWifiVersion"] = {version};
    addGridRow(grid, newLabel(page, "lblWifiVersion"), {version});
    grid->setRowStretch(grid->rowCount(), 1);

    connect(combos_.value("cmbWifiDhcp"), &QComboBox::activated, this, [this] { cmbWifiDhcpChange(); });
    connect(combos_.value("cmbWifiMode"), &QComboBox::activated, this, [this] { cmbWifiModeChange(); });
    connect(btnScan_, &QPushButton::clicked, this, [this] { btnWifiSTA_WifiName_ScanClick(); });
    return page;
}

void T_frmParaSet_Ral2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows skip setup and reading.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void T_frmParaSet_Ral2::FormShow()
{
    // Brought to the front; the constructor also keeps it on top.
    raise();
    // Runs before InitCaptions and the tab settings, which read antiStickSettable and the feature
    // flags it sets.
    settings_.FormShow();
    InitCaptions();
    ApplyLanguageFont(this);
    pages_->setCurrentIndex(0);
    // Tab 1 is always hidden; the other tabs follow the printer's features.
    pages_->setTabVisible(1, false);
    pages_->setTabVisible(2, settings_.bluetooth);
    pages_->setTabVisible(3, settings_.ethernet);
    pages_->setTabVisible(4, settings_.wifi);
    for (QLineEdit *byte : edits_.value("txtMac"))
        byte->setEnabled(settings_.ethernetMacWritten);
    for (const char *name : {"lblWifiVersion", "txtWifiVersion"})
        findChild<QWidget *>(name)->setVisible(settings_.scanModel);
    // Shows the prepared values before the printer is read.
    pushValues();
    // The printer is read once the form has painted; the inputs and Close wait for it.
    setBusy(true);
    // A zero timer runs the read after this show event returns and the form has painted.
    QTimer::singleShot(0, this, [this] { readPrinter(); });
}

void T_frmParaSet_Ral2::readPrinter()
{
    // The first port that does not open ends the reading: its box is the only one.
    if (settings_.LoadSpeedRange())
        settings_.ReadParam();
    else
        settings_.readError = true;
    // Shows the values read. Set stays disabled when readError is set.
    pushValues();
    setBusy(false);
}

void T_frmParaSet_Ral2::InitCaptions()
{
    setWindowTitle(CommonText("_ParaSet"));
    // Tabs 0 and 1 share the same caption.
    pages_->setTabText(0, LangString("Lang_All_00210091_11"));
    pages_->setTabText(1, LangString("Lang_All_00210091_11"));
    pages_->setTabText(2, LangString("Lang_All_00210129_51"));
    pages_->setTabText(3, UiText("FormParaSet_Kz8_gpbEthernetSetting"));
    pages_->setTabText(4, UiText("FormParaSet_Ral2_gpbWIFISetting"));
    findChild<QGroupBox *>("gpbBT")->setTitle(CommonText("_BTSet"));
    chkSimplePairing_->setText(UiText("FormParaSet_Fyx3_chkSimplePairing"));
    for (const PrintingRow &line : PrintingRows) {
        if (line.label == nullptr)
            continue;
        // "edtlbl" rows are edits, so the lookup tries a label first and then an edit.
        if (auto *label = findChild<QLabel *>(line.label))
            label->setText(Ral2Text(line.caption));
        else if (auto *edit = findChild<QLineEdit *>(line.label))
            edit->setText(Ral2Text(line.caption));
    }
    for (const auto &line : PageLabels)
        findChild<QLabel *>(line.label)->setText(Ral2Text(line.caption));
    btnScan_->setText(UiText("FormDLFile_btnScanPrinter"));
    btnSet_->setText(CommonText("_Set"));
    btnClose_->setText(CommonText("_Close"));
    QLineEdit *note = edits_.value("txtSupport_ReleasePaper").first();
    // The support note shows one of two texts, depending on whether the printer takes the
    // anti-stick setting.
    note->setText(LangString(settings_.antiStickSettable ? "Lang_Pos_00010004_11" : "Lang_Pos_00010003_11"));
}

void T_frmParaSet_Ral2::ArrangeLayout()
{
    // Labels in one column as wide as the widest caption, inputs after them,
    // notes and units after the inputs; the row manager stacks the rows.
    int labelWidth = 0;
    for (const auto &row : rows_.Rows) {
        TObj_Ult_PrtPara &line = *row;
        // Labelled rows have more than one control, except the tip row, whose single control is an
        // input.
        const bool hasLabel = line.Controls.size() > 1 && line.RowName != "txtTip_ReleasePaper";
        line.IsVisible = settings_.RowVisible(line.RowName) ? 1 : 0;
        // Only visible labelled rows count toward the label column's width.
        if (hasLabel && line.IsVisible)
            labelWidth = std::max(labelWidth, neededWidth(line.Controls.first()));
    }
    int right = 0;
    for (const auto &row : rows_.Rows) {
        QList<QPointer<QWidget>> &controls = row->Controls;
        // Each row starts at the margin. For example, with labelWidth 120 the label spans 8 to 128
        // and the input starts at 134.
        int x = Margin;
        const bool tipRow = row->RowName == "txtTip_ReleasePaper";
        for (int i = 0; i < controls.size(); ++i) {
            QWidget *control = controls.at(i);
            const int width = neededWidth(control);
            if (i == 0 && !tipRow) {
                control->setGeometry(x, control->y(), labelWidth, row->RowHeight);
                x += labelWidth + Gap;
            } else {
                // The tip row's only control goes in the input column, at Margin + labelWidth +
                // Gap.
                if (tipRow)
                    x = Margin + labelWidth + Gap;
                control->setGeometry(x, control->y(), width, row->RowHeight);
                x += width + Gap;
            }
        }
        // right is the widest visible row's end, including its trailing gap.
        if (row->IsVisible)
            right = std::max(right, x);
    }
    int bottom = 0;
    // ArrangeRows stacks the rows from the top margin and reports their lowest edge in bottom.
    rows_.ArrangeRows(Margin, bottom);
    // The note says the printer cannot take the anti-stick setting; it goes
    // with a list that cannot be changed.
    if (settings_.antiStickSettable)
        edits_.value("txtSupport_ReleasePaper").first()->hide();
    // The release-paper list can be changed only when the printer takes the setting.
    combos_.value("cmbReleasePaper")->setEnabled(settings_.antiStickSettable);
    // The panel's minimum size covers the widest row plus a margin, and the lowest row plus 25 px.
    printingPanel_->setMinimumSize(right + Margin, bottom + PageBottomGap);
    pages_->setMinimumHeight(settings_.pageHeight);
}

void T_frmParaSet_Ral2::filterTyping(QLineEdit *edit, KeyFilter filter, int maxLength)
{
    // Refused keys are dropped first. After each edit, KeepTypedText checks the text against the
    // filter and length, using the edit's last accepted text.
    DropRefusedKeys(edit, filter);
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit, filter, maxLength] { KeepTypedText(edit, filter, maxLength, acceptedTexts_[edit]); });
}

QList<QLineEdit *> T_frmParaSet_Ral2::addOctets(const QString &name)
{
    // Digits only, held to 0..255 when left; a blank octet stays blank, so
    // that Set leaves its address alone rather than write a 0 in it.
    const QList<QLineEdit *> octets = addEdits(name, 4, OctetChars);
    for (QLineEdit *octet : octets) {
        filterTyping(octet, KeyFilter::Number, OctetChars);
        // The octet is checked when left, and the checked text becomes its new accepted text.
        connect(octet, &QLineEdit::editingFinished, this, [this, octet] {
            octet->setText(OctetAfterExit(octet->text()));
            acceptedTexts_[octet] = octet->text();
        });
    }
    return octets;
}

// All three change handlers do the same thing: pull the values, then re-derive the dependent
// states.
void T_frmParaSet_Ral2::cmbDHCPChange()
{
    pullValues();
    updateDependentStates();
}

void T_frmParaSet_Ral2::cmbWifiDhcpChange()
{
    pullValues();
    updateDependentStates();
}

void T_frmParaSet_Ral2::cmbWifiModeChange()
{
    pullValues();
    updateDependentStates();
}

void T_frmParaSet_Ral2::updateDependentStates()
{
    // Each address's four octets are enabled or disabled together, by the rule settings_ applies
    // for its page.
    for (const char *name : EthernetAddresses)
        for (QLineEdit *octet : edits_.value(name))
            octet->setEnabled(settings_.EthernetAddressesEnabled());
    for (const char *name : WifiAddresses)
        for (QLineEdit *octet : edits_.value(name))
            octet->setEnabled(settings_.WifiAddressesEnabled());
    // The scan button is shown or hidden as settings_ decides.
    btnScan_->setVisible(settings_.ScanButtonVisible());
}

void T_frmParaSet_Ral2::pushValues()
{
    // Each list is refilled: items, then the stored index, where -1 leaves no item selected. An
    // editable list also gets its first stored text.
    for (auto combo = combos_.cbegin(); combo != combos_.cend(); ++combo) {
        const KeyControl control = settings_.controls.value(combo.key());
        combo.value()->clear();
        combo.value()->addItems(settings_.ShownItemsOf(combo.key()));
        combo.value()->setCurrentIndex(control.index);
        FitComboToItems(combo.value());
        if (combo.value()->isEditable())
            combo.value()->setEditText(control.texts.value(0));
    }
    for (auto edits = edits_.cbegin(); edits != edits_.cend(); ++edits) {
        // Edits without a settings entry (notes) are skipped here and filled below or elsewhere.
        if (!settings_.controls.contains(edits.key()))
            continue;
        const QStringList texts = settings_.controls.value(edits.key()).texts;
        for (int i = 0; i < edits.value().size(); ++i) {
            // Texts are placed by position; a missing text blanks its edit.
            edits.value().at(i)->setText(texts.value(i));
            // Moves the cursor to the start so long values show their beginning.
            edits.value().at(i)->setCursorPosition(0);
        }
    }
    chkSimplePairing_->setChecked(settings_.controls.value("chkSimplePairing").index == 1);
    // Accepted texts restart from the values just shown.
    acceptedTexts_.clear();
    for (auto edits = edits_.cbegin(); edits != edits_.cend(); ++edits)
        for (QLineEdit *edit : edits.value())
            acceptedTexts_.insert(edit, edit->text());
    // The Wi-Fi version and the release-paper tip are not in settings_.controls, so they are set
    // directly.
    edits_.value("txtWifiVersion").first()->setText(settings_.wifiVersion);
    edits_.value("txtTip_ReleasePaper").first()->setText(settings_.ReleasePaperTip());
    updateDependentStates();
    ArrangeLayout();
}

void T_frmParaSet_Ral2::pullValues()
{
    for (auto combo = combos_.cbegin(); combo != combos_.cend(); ++combo) {
        // operator[] creates an entry for any list that lacks one, while edits are stored only
        // under existing entries.
        KeyControl &control = settings_.controls[combo.key()];
        control.index = combo.value()->currentIndex();
        if (combo.value()->isEditable())
            control.texts = {combo.value()->currentText()};
    }
    for (auto edits = edits_.cbegin(); edits != edits_.cend(); ++edits) {
        if (!settings_.controls.contains(edits.key()))
            continue;
        QStringList texts;
        for (QLineEdit *edit : edits.value())
            texts.append(edit->text());
        settings_.controls[edits.key()].texts = texts;
    }
    // The check box is stored as index 1 when checked and 0 otherwise.
    settings_.controls["chkSimplePairing"].index = chkSimplePairing_->isChecked() ? 1 : 0;
}

void T_frmParaSet_Ral2::btnSetClick()
{
    pullValues();
    setBusy(true);
    const Ral2KeySettings::WriteResult result = settings_.ReplacePrintSetting();
    setBusy(false);
    // Closes on Written or NotOpened; any other result keeps the dialog open.
    if (result == Ral2KeySettings::WriteResult::Written || result == Ral2KeySettings::WriteResult::NotOpened)
        done(QDialog::Accepted);
}

void T_frmParaSet_Ral2::btnWifiSTA_WifiName_ScanClick()
{
    // Without a printer-port object the scan does nothing.
    TDevNewPrt *port = TarqPrinter();
    if (port == nullptr)
        return;
    // Pulls first so the typed SSID is in settings_ before pushValues redraws every control.
    pullValues();
    setBusy(true);
    BeginWaitCursor(this);
    BeginWaitCursor(btnScan_);
    const std::optional<QByteArray> received = RunHotspotScan(*port);
    EndWaitCursor(btnScan_);
    EndWaitCursor(this);
    setBusy(false);
    if (!received || received->size() < ScanMinimumBytes)
        return; // no list: the SSIDs stay as they are
    // In debug mode an info box shows the answer's length.
    if (IsDebugMode())
        ShowInfoBox("Len____x:" + QString::number(received->size()));
    const std::optional<QStringList> ssids = ScannedSsids(*received);
    if (!ssids)
        return;
    KeyControl &list = settings_.controls["cmbWifiSTA_WifiName"];
    const QString typed = list.texts.value(0);
    // The merged list replaces the items, and the typed SSID stays selected.
    const ScannedSsidList merged = MergeScannedSsids(*ssids, typed);
    list.items = merged.items;
    list.index = merged.selected;
    pushValues();
}

void T_frmParaSet_Ral2::setBusy(bool busy)
{
    busy_ = busy;
    pages_->setEnabled(!busy);
    // Set stays disabled after a read error, even when not busy.
    btnSet_->setEnabled(!busy && !settings_.readError);
    btnClose_->setEnabled(!busy);
}

void T_frmParaSet_Ral2::reject()
{
    // Close, and any other route through reject(), does nothing while the dialog is busy.
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}

QDialog *MakeRal2KeyDialog(QWidget *parent)
{
    return new T_frmParaSet_Ral2(parent);
}
