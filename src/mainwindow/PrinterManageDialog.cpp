/*
 * A modal dialog that adds a printer to the printer list or changes one row of it. The constructor
 * builds every control once, and each show refills them from Request: defaults in Add mode,
 * otherwise the stored row's model, port type, port string, notes and firmware kind. The port-type
 * choice shows one of four panels, and the model choice refills the firmware kinds and decides
 * whether the discovery button appears. OK needs a chosen firmware kind, then builds a five-field
 * record and appends it or replaces the row, setting Saved only on success.
 */
#include "PrinterManageDialog.h"

#include "ComboBoxes.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "DiscoveryDialog.h"
#include "EditStates.h"
#include "FeatureSets.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "PortEnumeration.h"
#include "PrinterListFile.h"
#include "SmallRoutines.h"
#include "TarqVar.h"
#include "UsbModelResolution.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The edit refuses longer input, and it also truncates a longer stored note set through setText.
constexpr int NotesMaxLength = 64;
// Default panel width and button size; placeToolButtons widens buttons and panel when the captions
// need more room.
constexpr int ToolPanelWidth = 400;
constexpr int ToolButtonWidth = 110;
constexpr int ToolButtonHeight = 28;
constexpr int ToolButtonGap = 8;
// Put into the address edit each time the user picks NET.
const char *const DefaultIpAddress = "192.168.0.33";
// Index 0, USB, is the port type that InitControls selects first.
const QStringList PortTypes = {"USB", "COM", "LPT", "NET"};
// Choosing COM selects the last and highest rate.
const QStringList BaudRates = {"4800", "9600", "19200", "38400", "57600", "115200"};

// "COM3:" gives "COM3"; only the first colon is removed.
QString withoutFirstColon(const QString &name)
{
    QString text = name;
    const qsizetype colon = text.indexOf(':');
    if (colon >= 0)
        text.remove(colon, 1);
    return text;
}

// Selects the item equal to the text ignoring case; the selection stays
// when there is none.
void selectNoCase(QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *widget = named(new QLabel(parent), name);
    // Plain text, so a language text containing markup characters is shown as written.
    widget->setTextFormat(Qt::PlainText);
    return widget;
}

QComboBox *dropDownList(QWidget *parent, const char *name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(false);
    return combo;
}

// The firmware kinds of a model, from a scratch feature set.
void fillToolVersions(const QString &model, QStringList &items, TObj_Ult_PrtVerOfToolMg &entries, bool &selectFirst)
{
    // A fresh feature set for each call, so flags applied for an earlier model do not carry over;
    // without ASetFtnAInstance the kinds come from the unflagged set.
    TFtnA_TheTempA scratch;
    if (ASetFtnAInstance != nullptr) {
        ASetFtnAInstance->ApplyExtraFlag(scratch, model);
        ASetFtnAInstance->ApplyPrtVerKindFlags(scratch, model);
    }
    scratch.FillPrtVerOfToolList(&items, &entries);
    selectFirst = scratch.SelectFirstKind;
}

// A firmware kind's text, or the language file's words where the kind has
// none of its own: no text at all, or only its bare code.
QString kindText(const QString &text, const QString &code, const char *noTextKey, const char *bareCodeKey)
{
    if (text.isEmpty())
        return UiLanguageText(noTextKey);
    // A text equal to the code adds nothing, so the language text is used with the code put in for
    // "{0}".
    if (text == code)
        return ReplaceFirst(UiLanguageText(bareCodeKey), "{0}", code);
    return text;
}
} // namespace

QString ToolVersionCaption(const TObj_Ult_PrtVerOfToolA &kind)
{
    return kindText(kind.Caption, kind.Code, ToolVersionStandardKey, ToolVersionKindKey);
}

QString ToolVersionDescription(const TObj_Ult_PrtVerOfToolA &kind)
{
    return kindText(kind.Description, kind.Code, ToolVersionStandardInfoKey, ToolVersionKindInfoKey);
}

QString MakePortString(const QString &portType, const QString &serialPort, const QString &baudRate,
                       const QString &parallelPort, const QString &ipAddress)
{
    // Examples: COM with "COM3:" and "9600" gives "COM3,BAUDRATE_9600"; LPT with "LPT1:" gives
    // "LPT1"; NET gives "NET," followed by the address; any other type gives empty text.
    if (portType == "COM")
        return withoutFirstColon(serialPort) + ",BAUDRATE_" + baudRate;
    if (portType == "LPT")
        return withoutFirstColon(parallelPort);
    if (portType == "USB")
        return "USB";
    if (portType == "NET")
        return "NET," + ipAddress;
    return QString();
}

T_frmPrinterManage_Label::T_frmPrinterManage_Label(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("T_frmPrinterManage_Label");
    setModal(true);

    lblPrinterName = label(this, "lblPrinterName");
    cmbPrinterName = dropDownList(this, "cmbPrinterName");

    gpbPortInformation = named(new QGroupBox(this), "gpbPortInformation");
    lblPortType = label(gpbPortInformation, "lblPortType");
    cmbPortType = dropDownList(gpbPortInformation, "cmbPortType");
    cmbPortType->addItems(PortTypes);

    pnlUSB = named(new QFrame(gpbPortInformation), "pnlUSB");
    lblUSB = label(pnlUSB, "lblUSB");
    auto *usbLayout = new QHBoxLayout(pnlUSB);
    usbLayout->addWidget(lblUSB);

    pnlSerial = named(new QFrame(gpbPortInformation), "pnlSerial");
    lblSerial = label(pnlSerial, "lblSerial");
    cmbSerialList = dropDownList(pnlSerial, "cmbSerialList");
    lblBaudrate = label(pnlSerial, "lblBaudrate");
    cmbBaudrate = dropDownList(pnlSerial, "cmbBaudrate");
    cmbBaudrate->addItems(BaudRates);
    auto *serialLayout = new QGridLayout(pnlSerial);
    serialLayout->addWidget(lblSerial, 0, 0);
    serialLayout->addWidget(cmbSerialList, 0, 1);
    serialLayout->addWidget(lblBaudrate, 1, 0);
    serialLayout->addWidget(cmbBaudrate, 1, 1);

    pnlParallel = named(new QFrame(gpbPortInformation), "pnlParallel");
    lblParallelList = label(pnlParallel, "lblParallelList");
    cmbParallel = dropDownList(pnlParallel, "cmbParallel");
    auto *parallelLayout = new QHBoxLayout(pnlParallel);
    parallelLayout->addWidget(lblParallelList);
    parallelLayout->addWidget(cmbParallel);

    pnlTCPIP = named(new QFrame(gpbPortInformation), "pnlTCPIP");
    lblIPAddress = label(pnlTCPIP, "lblIPAddress");
    txtIPAddress = named(new QLineEdit(pnlTCPIP), "txtIPAddress");
    btnIP = named(new QPushButton(pnlTCPIP), "btnIP");
    auto *ipLayout = new QHBoxLayout(pnlTCPIP);
    ipLayout->addWidget(lblIPAddress);
    ipLayout->addWidget(txtIPAddress);
    ipLayout->addWidget(btnIP);

    // The four panels share one place; one of them is visible.
    auto *portLayout = new QGridLayout(gpbPortInformation);
    portLayout->addWidget(lblPortType, 0, 0);
    portLayout->addWidget(cmbPortType, 0, 1);
    for (QFrame *panel : {pnlUSB, pnlSerial, pnlParallel, pnlTCPIP})
        portLayout->addWidget(panel, 1, 0, 1, 2);

    lblNotes = label(this, "lblNotes");
    edtNotes = named(new QLineEdit(this), "edtNotes");
    edtNotes->setMaxLength(NotesMaxLength);
    edtlbl_PrtVerOfTool = named(new QLineEdit(this), "edtlbl_PrtVerOfTool");
    SetEditReadOnly(edtlbl_PrtVerOfTool);
    cmbPrtVerOfTool = dropDownList(this, "cmbPrtVerOfTool");
    mmolPrtVerOfTool = named(new QPlainTextEdit(this), "mmolPrtVerOfTool");
    mmolPrtVerOfTool->setReadOnly(true);

    pnlTool = named(new QFrame(this), "pnlTool");
    pnlTool->setFrameShape(QFrame::NoFrame);
    pnlTool->setFixedSize(ToolPanelWidth, 40);
    btnConnectTest = named(new QPushButton(pnlTool), "btnConnectTest");
    btnOK = named(new QPushButton(pnlTool), "btnOK");
    btnClose = named(new QPushButton(pnlTool), "btnClose");

    auto *form = new QGridLayout(this);
    form->addWidget(lblPrinterName, 0, 0);
    form->addWidget(cmbPrinterName, 0, 1);
    form->addWidget(gpbPortInformation, 1, 0, 1, 2);
    form->addWidget(lblNotes, 2, 0);
    form->addWidget(edtNotes, 2, 1);
    form->addWidget(edtlbl_PrtVerOfTool, 3, 0);
    form->addWidget(cmbPrtVerOfTool, 3, 1);
    form->addWidget(mmolPrtVerOfTool, 4, 0, 1, 2);
    form->addWidget(pnlTool, 5, 0, 1, 2, Qt::AlignHCenter);
    setMinimumWidth(420);

    // activated fires only on a user's choice, not on setCurrentIndex, so InitControls fills the
    // panels itself instead of relying on these handlers.
    connect(cmbPortType, &QComboBox::activated, this, [this] { cmbPortTypeChange(); });
    connect(cmbPrinterName, &QComboBox::activated, this, [this] { cmbPrinterNameChange(); });
    connect(cmbPrtVerOfTool, &QComboBox::activated, this, [this] { cmbPrtVerOfToolChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnConnectTest, &QPushButton::clicked, this, [this] { btnConnectTestClick(); });
    connect(btnIP, &QPushButton::clicked, this, [this] { btnIPClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    // Return in the address or note edit must not save the printer.
    DisarmDefaultButtons(this);
}

void T_frmPrinterManage_Label::showEvent(QShowEvent *event)
{
    // Runs on every show, so a dialog shown again is refilled from the Request it holds then.
    QDialog::showEvent(event);
    FormShow();
}

void T_frmPrinterManage_Label::FormShow()
{
    InitLanguage();
    InitControls();
    // Saved starts false on each show, and only a successful OK sets it.
    Saved = false;
    ApplyLanguageFont(this);
    placeToolButtons(); // sized to their captions in this language and font
    // The list is sorted; the chosen model stays chosen.
    const QString chosen = cmbPrinterName->currentText();
    // Sorting moves the items, so the chosen model is found again by its text.
    cmbPrinterName->model()->sort(0);
    ComboSelect(cmbPrinterName, chosen);
}

// The buttons of pnlTool at their places: three, or, when the edition hides
// the connection test, the other two spread evenly. Each is at least as wide
// as its caption, and the panel widens when they need more room.
void T_frmPrinterManage_Label::placeToolButtons()
{
    int buttonsWidth = 0;
    for (QPushButton *button : {btnConnectTest, btnOK, btnClose}) {
        button->setFixedSize(std::max(ToolButtonWidth, button->sizeHint().width()), ToolButtonHeight);
        buttonsWidth += button->width();
    }
    pnlTool->setFixedWidth(std::max(ToolPanelWidth, buttonsWidth + 4 * ToolButtonGap));
    const int width = pnlTool->width();
    // The panel keeps its fixed height of 40, so 28-pixel buttons sit at y 6.
    const int top = (pnlTool->height() - btnOK->height()) / 2;
    if (RunningEdition().ConnectTestMode == 2) {
        btnConnectTest->hide();
        // With two 110-pixel buttons in a 400-pixel panel the gap is (400 - 220) / 3 = 60, which
        // puts them at x 60 and 230.
        const int gap = (width - btnOK->width() - btnClose->width()) / 3;
        btnOK->move(gap, top);
        // geometry().right() + 1 is the button's x plus its width, so the next button starts one
        // gap after it.
        btnClose->move(btnOK->geometry().right() + 1 + gap, top);
        return;
    }
    btnConnectTest->show();
    // With three 110-pixel buttons the width sum is 330, and 330 + 32 stays under 400, so the
    // panel keeps 400 and the gap is (400 - 330) / 4 = 17: the buttons go at x 17, 144 and 271.
    const int gap = (width - btnConnectTest->width() - btnOK->width() - btnClose->width()) / 4;
    btnConnectTest->move(gap, top);
    btnOK->move(btnConnectTest->geometry().right() + 1 + gap, top);
    btnClose->move(btnOK->geometry().right() + 1 + gap, top);
}

void T_frmPrinterManage_Label::InitLanguage()
{
    setWindowTitle(UiLanguageText("FormPrinterManage_Caption"));
    lblPrinterName->setText(UiLanguageText("FormPrinterManage_lblPrinterName"));
    gpbPortInformation->setTitle(UiLanguageText("FormPrinterManage_gpbPortInformation"));
    lblPortType->setText(UiLanguageText("FormPrinterManage_lblPortType"));
    lblUSB->setText(UiLanguageText("FormPrinterManage_lblUSB"));
    lblSerial->setText(UiLanguageText("FormPrinterManage_lblSerial"));
    lblBaudrate->setText(UiLanguageText("FormPrinterManage_lblBaudrate"));
    lblParallelList->setText(UiLanguageText("FormPrinterManage_lblParallelList"));
    lblIPAddress->setText(UiLanguageText("FormPrinterManage_lblIPAddress"));
    // The notes label joins two language texts.
    lblNotes->setText(LangString("Lang_All_00210250_11") + LangString("Lang_All_00010002_11"));
    edtlbl_PrtVerOfTool->setText(LangString("Lang_All_00210372_11"));
    btnConnectTest->setText(UiLanguageText("FormPrinterManage_btnConnectTest"));
    btnIP->setText(UiLanguageText("FormDLFile_btnIPMessage"));
    btnOK->setText(UiLanguageText("FormPrinterManage_btnOK"));
    btnClose->setText(CommonText("_Close"));
}

void T_frmPrinterManage_Label::InitControls()
{
    QStringList models;
    FillPrinterModelList(models);
    cmbPrinterName->clear();
    cmbPrinterName->addItems(models);
    // Index -1 leaves nothing chosen when no model is offered; toolVersionModel then falls back to
    // the current printer's name.
    cmbPrinterName->setCurrentIndex(models.isEmpty() ? -1 : 0);
    cmbPortType->setCurrentIndex(0); // USB

    if (Request.DialogMode == PrinterManageRequest::Add) {
        // The notes of the previous use stay, to be edited or kept.
        FillToolVersionCombo();
        // With USB selected, this only shows the USB panel and hides the discovery button.
        cmbPortTypeChange();
        return;
    }

    // A stored model that is no longer offered stays the record's model: it is
    // shown as an extra item, not replaced by the first offered one.
    if (!Request.ShownName.isEmpty() && cmbPrinterName->findText(Request.ShownName) < 0)
        cmbPrinterName->addItem(Request.ShownName);
    // The stored name is now in the list, so it can be selected even when it is no longer offered.
    ComboSelectOrFirst(cmbPrinterName, Request.ShownName);
    // The kinds must be filled for the selected model before selectToolVersion below can find the
    // stored code.
    FillToolVersionCombo();
    ComboSelectNoCase(cmbPortType, Request.PortType);
    const QString type = cmbPortType->currentText();
    if (type == "COM") {
        showPanel(pnlSerial);
        cmbSerialList->clear();
        // addItems into the emptied combo selects its first port, and that port stays selected
        // when the stored one is no longer present.
        cmbSerialList->addItems(EnumPrinterPorts(PrinterPortKind::Com));
        // A stored "COM3,BAUDRATE_9600" gives "COM3:" for the port list and "9600" (the text after
        // the first '_') for the rate.
        const QStringList parts = Request.PortString.split(',');
        selectNoCase(cmbSerialList, parts.value(0) + ":");
        ComboSelect(cmbBaudrate, parts.value(1).section('_', 1));
    } else if (type == "LPT") {
        showPanel(pnlParallel);
        cmbParallel->clear();
        cmbParallel->addItems(EnumPrinterPorts(PrinterPortKind::Lpt));
        // Stored without the colon the port names carry.
        selectNoCase(cmbParallel, Request.PortString + ":");
    } else if (type == "NET") {
        showPanel(pnlTCPIP);
        txtIPAddress->setText(Request.PortString);
    } else {
        showPanel(pnlUSB);
    }
    // Called after both the port type and the model are set, since the button depends on both.
    updateIpButton();
    edtNotes->setText(Request.Notes);
    // A stored kind that the model no longer offers leaves the default chosen by
    // FillToolVersionCombo.
    selectToolVersion(Request.ToolVersionId);
    UpdateToolVersionInfo();
}

void T_frmPrinterManage_Label::showPanel(QFrame *panel)
{
    for (QFrame *each : {pnlUSB, pnlSerial, pnlParallel, pnlTCPIP})
        each->setVisible(each == panel);
}

// The discovery button belongs to the one network model on a network port.
void T_frmPrinterManage_Label::updateIpButton()
{
    btnIP->setVisible(cmbPortType->currentText() == "NET" &&
                      IsInCommaList(cmbPrinterName->currentText(), QString::fromUtf8(MainWindowModelLists.IpMessageModels)));
}

void T_frmPrinterManage_Label::cmbPortTypeChange()
{
    // Hidden for every type; only the NET branch can show it again.
    btnIP->hide();
    const QString type = cmbPortType->currentText();
    if (type == "COM") {
        showPanel(pnlSerial);
        cmbSerialList->clear();
        cmbSerialList->addItems(EnumPrinterPorts(PrinterPortKind::Com));
        // Without ports nothing is selected, and the baud rate keeps its earlier selection.
        if (cmbSerialList->count() > 0) {
            cmbSerialList->setCurrentIndex(0);
            cmbBaudrate->setCurrentIndex(cmbBaudrate->count() - 1);
        }
    } else if (type == "LPT") {
        showPanel(pnlParallel);
        cmbParallel->clear();
        cmbParallel->addItems(EnumPrinterPorts(PrinterPortKind::Lpt));
    } else if (type == "NET") {
        showPanel(pnlTCPIP);
        // Each user choice of NET replaces the typed address with the default.
        txtIPAddress->setText(DefaultIpAddress);
        updateIpButton();
    } else {
        showPanel(pnlUSB);
    }
}

void T_frmPrinterManage_Label::cmbPrinterNameChange()
{
    // A model change can show or hide the discovery button, and it replaces the kinds offered, so
    // the earlier kind choice is dropped.
    updateIpButton();
    FillToolVersionCombo();
}

void T_frmPrinterManage_Label::cmbPrtVerOfToolChange()
{
    UpdateToolVersionInfo();
}

QString T_frmPrinterManage_Label::toolVersionModel() const
{
    // With no model chosen (an empty model list), the firmware kinds are those of the current
    // printer's display name.
    return cmbPrinterName->currentIndex() >= 0 ? cmbPrinterName->currentText() : CurrentPrinter.CurrentDisplayName;
}

void T_frmPrinterManage_Label::FillToolVersionCombo()
{
    bool selectFirst = false;
    fillToolVersions(toolVersionModel(), ToolVersionList, ToolVersionEntries, selectFirst);
    cmbPrtVerOfTool->clear();
    for (const TObj_Ult_PrtVerOfToolA &kind : ToolVersionEntries.Items)
        cmbPrtVerOfTool->addItem(ToolVersionCaption(kind));
    // Starts with no kind chosen. The default code is selected only when the model offers it;
    // otherwise the index stays -1 and OK refuses until the user picks a kind.
    cmbPrtVerOfTool->setCurrentIndex(-1);
    if (selectFirst)
        cmbPrtVerOfTool->setCurrentIndex(cmbPrtVerOfTool->count() > 0 ? 0 : -1);
    else
        selectToolVersion(TFtnABase().GetDefaultPrtVerOfTool());
    UpdateToolVersionInfo();
}

void T_frmPrinterManage_Label::UpdateToolVersionInfo()
{
    const int index = cmbPrtVerOfTool->currentIndex();
    // value gives an empty kind for an index the entries do not have.
    mmolPrtVerOfTool->setPlainText(index >= 0 ? ToolVersionDescription(ToolVersionEntries.Items.value(index))
                                              : QString());
}

// Selects the firmware kind of a code; none when the model offers no such kind.
void T_frmPrinterManage_Label::selectToolVersion(const QString &code)
{
    // The first kind with the code wins; no match leaves the current selection untouched.
    const QList<TObj_Ult_PrtVerOfToolA> &kinds = ToolVersionEntries.Items;
    for (int i = 0; i < kinds.size(); ++i) {
        if (kinds[i].Code == code) {
            cmbPrtVerOfTool->setCurrentIndex(i);
            return;
        }
    }
}

bool T_frmPrinterManage_Label::CheckToolVersion()
{
    if (cmbPrtVerOfTool->currentIndex() >= 0)
        return true;
    // The message names the firmware-kind label in place of "{0}".
    ShowInfoBox(ReplaceFirst(LangString("Lang_All_00010014_11"), "{0}", LangString("Lang_All_00210372_11")));
    return false;
}

QString T_frmPrinterManage_Label::ChosenPortString() const
{
    // Every panel's controls are read, but MakePortString uses only those of the chosen type, so
    // values left in hidden panels do not matter.
    return MakePortString(cmbPortType->currentText(), cmbSerialList->currentText(), cmbBaudrate->currentText(),
                          cmbParallel->currentText(), txtIPAddress->text());
}

void T_frmPrinterManage_Label::btnOKClick()
{
    if (!CheckToolVersion())
        return;
    // The fallback code "0" applies only to an index beyond the entries; CheckToolVersion has
    // already made sure some index is chosen.
    const QString toolVersionId = ToolVersionEntries.Items.value(cmbPrtVerOfTool->currentIndex(), {"0", {}, {}}).Code;
    const PrinterListRecord record = MakePrinterListRecord(cmbPrinterName->currentText(), cmbPortType->currentText(),
                                                           ChosenPortString(), edtNotes->text(), toolVersionId);
    // A failed save keeps the dialog open with Saved still false.
    if (!saveRecord(record))
        return;
    Saved = true;
    accept();
}

// Appends the record, or puts it in place of the row modified with every
// other record written back as it was read. A failure is shown and the
// dialog stays open.
bool T_frmPrinterManage_Label::saveRecord(const PrinterListRecord &record)
{
    const QString path = PrinterListPath();
    QString error;
    if (Request.DialogMode == PrinterManageRequest::Add) {
        if (AppendPrinterListRecord(path, record, error))
            return true;
        ShowErrorBox(error);
        return false;
    }
    QList<PrinterListRecord> records;
    // When the list cannot be loaded, its error is shown and nothing is written, so an unreadable
    // list is never replaced.
    if (LoadPrinterListFile(path, records, error)) {
        if (Request.RowIndex >= 0 && Request.RowIndex < records.size())
            records[Request.RowIndex] = record;
        else
            records.append(record); // the row went from the file meanwhile: nothing is lost
        // The AsStored layout writes every other record's raw bytes back unchanged.
        if (SavePrinterListFile(path, records, PrinterListLayout::AsStored, error))
            return true;
    }
    ShowErrorBox(error);
    return false;
}

void T_frmPrinterManage_Label::btnConnectTestClick()
{
    const QString portString = ChosenPortString();
    // A printer object must exist before the port can be opened; the result of creating it is kept
    // in LastLinkResult.
    LastLinkResult = TsplPrinterCreate(CatalogueName(CatalogueModel::Kel5));
    if (LastLinkResult != 0) {
        ShowErrorBox(LinkFailureTextOf("_Err_CreatePrinter", LastLinkResult));
        return;
    }
    const int result = TsplPortOpen(portString);
    if (result != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", result));
    else
        ShowInfoBox(CommonText("_ConnectOK"));
    // The port is closed whether or not it opened; a failed create returns earlier, before any
    // open.
    TsplPortCloseFor(portString);
}

void T_frmPrinterManage_Label::btnIPClick()
{
    // Cleared first, so an address left from an earlier discovery is never copied into the edit.
    ChosenIp.clear();
    if (CurrentMainWindowDialogs().ShowDiscovery(this) && !ChosenIp.isEmpty())
        txtIPAddress->setText(ChosenIp);
}

void T_frmPrinterManage_Label::btnCloseClick()
{
    // Closing leaves Saved false, so the caller sees nothing stored.
    reject();
}
