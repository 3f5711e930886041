/*
 * Builds a parameter dialog of six tab pages, a note, a button row and a status bar, then reads
 * the printer's settings into it once, after the first show. The first show pushes model values
 * into the controls, applies captions and states, and starts a short single-shot timer that does
 * the read with the port open. Two other timers clear the read's success message after five
 * seconds and bring the window to the front. Set writes the rows back, saves and resets the
 * printer, then accepts the dialog. Load and Save go through checkedFile and move values between
 * the controls, the inherited model_ and an .ini file.
 */
#include "JolmParamDialog.h"

#include "CommandChannel.h"
#include "HiddenModes.h"
#include "JolmTextVars.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "PrinterCmd.h"
#include "TextVarSettingsFile.h"
#include "Waits.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The read runs from a single-shot timer this long after the first show, so showEvent returns
// before the port is opened.
constexpr int ReadDelayMs = 10;
// How long the success text of a read stays in the status bar before timerB_ blanks it.
constexpr int StatusClearMs = 5000;
// Delay before tmA_ raises and activates the window; the debug value is used when IsDebugMode() is
// true.
constexpr int FrontDelayMs = 50;
constexpr int FrontDelayDebugMs = 2000;
// Pause after the save-parameters command, before the port is closed and the reset is sent.
constexpr int SaveParamWaitMs = 1000;
// Extra width added to each MAC octet edit, beyond the width of "WWW" in its font.
constexpr int EditPadding = 14;

// Pairs of an object name and a text key, applied by applyCaptions on the first show. One key can
// serve several controls: lblMac and lblBTMac share one, and so do Label4 and lblDColumnOffset.
constexpr TextVarCaption Captions[] = {
    {"", "_ParaSet"},
    {"tabsUserParaA", "Lang_All_00210091_11"},
    {"tabsUserParaB", "Lang_All_00210091_12"},
    {"tabsUserParaBt", "Lang_All_00210091_14"},
    {"btnSave", "Lang00010027"},
    {"btnLoad", "Lang00010026"},
    {"gpbBT", "_BTSet"},
    {"lblBTNameLen", "FormParaSet_Jolm_lblBTNameLen"},
    {"lblBTName", "_BTName"},
    {"lblBTPWD", "_BTPWD"},
    {"lblBTPWDLen", "FormParaSet_Fep6_lblBTPWDLen"},
    {"gpbReprintWhenError", "FormParaSet_Fep6_gpbReprintWhenError"},
    {"g5", "FormParaSet_Jolm_i9"},
    {"tabsCOM", "FormParaSet_Fep6_gpbCOMPortSet"},
    {"lblDensity", "FormParaSet_Fep6_lblDensity"},
    {"gpbPrintType", "FormParaSet_Fep6_gpbPrintType"},
    {"tabsEthernetSetting", "FormParaSet_Fep6_gpbEthernetSetting"},
    {"lblDHCP", "FormParaSet_Fep6_lblDHCP"},
    {"lblIPAddress", "FormParaSet_Fep6_lblIPAddress"},
    {"lblSubnet", "FormParaSet_Fep6_lblSubnet"},
    {"lblDefautGateway", "FormParaSet_Fep6_lblDefautGateway"},
    {"gpbAutoPosition", "FormParaSet_Fep6_gpbAutoPosition"},
    {"gpbOther", "FormParaSet_Fep6_gpbOther"},
    {"gpbLanguage", "FormParaSet_Fep6_gpbLanguage"},
    {"lblJudgePaperMode", "FormParaSet_Fep6_lblJudgePaperMode"},
    {"lblMac", "lblMac"},
    {"lblBTMac", "lblMac"},
    {"lblHeatAdj", "FormParaSet_Kz8_lblHeatAdj"},
    {"lblPrintSpeed", "FormParaSet_Kz8_lblPrintSpeed"},
    {"lblProtocol", "FormParaSet_Jolm_lblProtocol"},
    {"lblZPrintWidth", "FormPrintTextLabel_lblPrintableWidth"},
    {"lblZPrintHeight", "FormPrintTextLabel_lblPrintableHeight"},
    {"lblDRowOffset", "FormPrintTextLabel_lblDRowOffset"},
    {"lblDColumnOffset", "FormPrintTextLabel_lblDColumnOffset"},
    {"Label4", "FormPrintTextLabel_lblDColumnOffset"},
    {"lblHeadType", "lblHeadType"},
    {"RadioGroup1", "FormParaSet_Quv_SST"},
    {"lblDataBits", "FormParaSet_Jolm_lblDataBits"},
    {"lblBaudrate", "FormParaSet_Jolm_lblBaudRate"},
    {"lblStopBits", "FormParaSet_Jolm_lblStopBits"},
    {"lblParity", "FormParaSet_Jolm_lblParity"},
    {"lblCodepage", "FormParaSet_Jolm_lblCodepage"},
    {"lblTearOff", "FormParaSet_Jolm_lblTearOff"},
    {"lblPrintMode", "FormParaSet_Jolm_lblPrintMode"},
    {"lblReleasePaper", "Lang_All_00210024_11"},
    {"zpl", "FormParaSet_Jolm_zpl"},
    {"lblControlCode", "lblControlCode"},
    {"btnSet", "_Set"},
    {"btnClose", "_Close"},
};

// The unit after each Vesk2 length: the range it is held to.
constexpr struct {
    // The stem from which addLengthRow forms lbl<row>, txt<row> and lbl<row>Unit; for example,
    // "ZPrintWidth" gives txtZPrintWidth.
    const char *row;
    const char *unit;
} LengthRows[] = {
    {"ZPrintWidth", "(0-108)mm"},
    {"ZPrintHeight", "(0-300)mm"},
    {"DRowOffset", "(-15~15)mm"},
    {"DColumnOffset", "(-15~15)mm"},
};

// Save uses a dialog object, so that a name typed without a suffix gets ".ini" added; it returns
// the first selected file, or an empty string on cancel. Load uses the static open dialog, which
// also gives an empty string on cancel.
QString askForFile(T_frmParaSet_Jolm::FileUse use, QWidget *parent)
{
    if (use == T_frmParaSet_Jolm::FileUse::Save) {
        QFileDialog dialog(parent, QString(), QString(), "*.ini");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("ini");
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    return QFileDialog::getOpenFileName(parent, QString(), QString(), "*.ini");
}
} // namespace

// The resolution is asked for before PrepareJolmModel, which stores it in the model. The font is
// applied before build() for the reason given at its call. The timers are created only after the
// controls exist.
T_frmParaSet_Jolm::T_frmParaSet_Jolm(QWidget *parent) : TextVarParamDialog("T_frmParaSet_Jolm", JolmRules(), parent)
{
    QString resolution;
    CmdGetVal(PrinterCMD::Dpi, resolution);
    PrepareJolmModel(model_, resolution);
    // The default file chooser; it can be replaced afterwards through the public chooseFile.
    chooseFile = [this](FileUse use) { return askForFile(use, this); };
    // Sends the exchange's progress texts to the status label while a read or write runs.
    exchange_.status = [this](const QString &text) { SetStatusText(text); };
    ApplyLanguageFont(this); // before the controls exist, so every size is measured in it
    build();

    timerA_ = new QTimer(this);
    timerA_->setObjectName("TimerA");
    timerA_->setSingleShot(true);
    timerA_->setInterval(ReadDelayMs);
    // Single-shot, so the read happens once per start, and showEvent starts it only on the first
    // show.
    connect(timerA_, &QTimer::timeout, this, [this] { ReadAllGuarded(); });
    timerB_ = new QTimer(this);
    timerB_->setObjectName("TimerB");
    timerB_->setSingleShot(true);
    timerB_->setInterval(StatusClearMs);
    connect(timerB_, &QTimer::timeout, this, [this] { SetStatusText(QString()); });
    tmA_ = new QTimer(this);
    tmA_->setObjectName("tmA");
    tmA_->setSingleShot(true);
    // No interval is set here; showEvent passes the delay to start().
    connect(tmA_, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });
}

// The tabs appear in the order of the addTab calls. The note page goes below the tabs, then the
// Set/Load/Save/Close row, then the status bar, each added to the top layout that startForm hands
// back.
void T_frmParaSet_Jolm::build()
{
    QVBoxLayout *top = nullptr;
    QTabWidget *pages = startForm(top);
    pages->addTab(buildPrintingPage(), QString());
    pages->addTab(buildEthernetPage(), QString());
    pages->addTab(buildSerialPage(), QString());
    pages->addTab(buildBluetoothPage(), QString());
    pages->addTab(buildAntiStickPage(), QString());
    pages->addTab(buildZplPage(), QString());

    auto *notePage = new QWidget(this);
    notePage->setObjectName("pagecA_2");
    auto *noteLine = new QHBoxLayout(notePage);
    noteLine->setContentsMargins(0, 0, 0, 0);
    noteLine->addWidget(addNote("txtSupport_ReleasePaper", notePage));
    top->addWidget(notePage);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSet_ = addButton("btnSet", this);
    QPushButton *load = addButton("btnLoad", this);
    QPushButton *save = addButton("btnSave", this);
    btnClose_ = addButton("btnClose", this);
    for (QPushButton *button : {btnSet_, load, save, btnClose_})
        buttons->addWidget(button);
    // Load and Save are recorded as the inherited exchangeButtons_, apart from Set and Close.
    exchangeButtons_ = {load, save};
    top->addLayout(buttons);
    connect(btnSet_, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(load, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    connect(save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    // Close rejects; only btnSetClick accepts the dialog.
    connect(btnClose_, &QPushButton::clicked, this, [this] { reject(); });

    auto *bar = new QStatusBar(this);
    bar->setObjectName("StatusBarA");
    bar->setSizeGripEnabled(false);
    // Given stretch 1, the label takes the whole bar. Plain-text format keeps texts from the
    // printer from being read as rich text.
    status_ = new QLabel(bar);
    status_->setTextFormat(Qt::PlainText);
    bar->addWidget(status_, 1);
    top->addWidget(bar);
}

// The left column holds the radio groups. The right column holds "Other", with the Edit1 row, the
// head-type row and the four length rows in LengthRows order, followed by the language group.
QWidget *T_frmParaSet_Jolm::buildPrintingPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsUserParaA");
    auto *columns = new QHBoxLayout(page);
    QVBoxLayout *left = addColumn(columns, page);
    QVBoxLayout *right = addColumn(columns, page);
    addRadioGroups(left, page);
    left->addStretch();

    auto *other = new QGroupBox(page);
    other->setObjectName("gpbOther");
    QGridLayout *grid = addOtherRows(other);
    // Edit1's label is Label4, which takes the column-offset caption from Captions.
    placeRow(grid, addLabel("Label4", other), addEdit("Edit1", other));
    placeRow(grid, addLabel("lblHeadType", other), addCombo("cmbHeadType", other));
    for (const auto &row : LengthRows)
        addLengthRow(grid, row.row, other);
    right->addWidget(other);
    right->addWidget(addLanguageGroup(page));
    right->addStretch();
    return page;
}

// Adds a label, an edit and a unit label for one length. The unit text goes into fixedTexts, keyed
// by the unit label's name. For example, "DRowOffset" gives lblDRowOffsetUnit with "(-15~15)mm". A
// name missing from LengthRows gets no unit text. These names match Vesk2RowControls, which
// PrepareJolmModel hides for other models.
void T_frmParaSet_Jolm::addLengthRow(QGridLayout *grid, const char *name, QWidget *parent)
{
    const QString row(name);
    QLabel *unit = addLabel("lbl" + row + "Unit", parent);
    for (const auto &length : LengthRows)
        if (row == length.row)
            model_.fixedTexts.insert(unit->objectName(), length.unit);
    placeRow(grid, addLabel("lbl" + row, parent), addEdit("txt" + row, parent), unit);
}

QWidget *T_frmParaSet_Jolm::macRow(const QString &prefix, QWidget *parent)
{
    QWidget *row = addPartsRow(prefix, 6, ":", parent);
    for (QLineEdit *edit : row->findChildren<QLineEdit *>()) {
        edit->setReadOnly(true); // shown only
        // Each edit is just wide enough for three wide characters plus padding.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("WWW") + EditPadding);
    }
    return row;
}

// The MAC row is named pnlMac so that PrepareJolmModel can hide it together with lblMac.
QWidget *T_frmParaSet_Jolm::buildEthernetPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsEthernetSetting");
    auto *frame = new QVBoxLayout(page);
    QGroupBox *group = addEthernetGroup(page); // captioned by its page
    // The static_cast is only sound if addEthernetGroup gives its group a QGridLayout.
    auto *grid = static_cast<QGridLayout *>(group->layout());
    QWidget *mac = macRow("txtMac", group);
    mac->setObjectName("pnlMac");
    placeRow(grid, addLabel("lblMac", group), mac);
    frame->addWidget(group);
    frame->addStretch();
    return page;
}

QWidget *T_frmParaSet_Jolm::buildSerialPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsCOM");
    auto *frame = new QVBoxLayout(page);
    frame->addWidget(addSerialGroup("gpbCOMPortSet", page));
    frame->addStretch();
    return page;
}

QWidget *T_frmParaSet_Jolm::buildBluetoothPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsUserParaBt");
    auto *frame = new QVBoxLayout(page);
    QGroupBox *group = addBluetoothGroup(page);
    // This MAC row keeps its default name, and no hide rule in PrepareJolmModel targets it.
    placeRow(static_cast<QGridLayout *>(group->layout()), addLabel("lblBTMac", group), macRow("txtBTMac", group));
    frame->addWidget(group);
    frame->addStretch();
    return page;
}

// Object name "tabsUserParaB" is the one PrepareJolmModel hides when anti-stick is off outside
// debug mode. The tip spans three columns on the next row, and the stretch row below keeps the
// rows at the top.
QWidget *T_frmParaSet_Jolm::buildAntiStickPage()
{
    auto *page = new QWidget;
    page->setObjectName("tabsUserParaB");
    auto *grid = new QGridLayout(page);
    placeRow(grid, addLabel("lblReleasePaper", page), addCombo("cmbReleasePaper", page));
    grid->addWidget(addNote("txtTip_ReleasePaper", page), grid->rowCount(), 0, 1, 3);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget *T_frmParaSet_Jolm::buildZplPage()
{
    auto *page = new QWidget;
    page->setObjectName("zpl");
    auto *grid = new QGridLayout(page);
    placeRow(grid, addLabel("lblControlCode", page), addCombo("cmbZPLControlCode", page));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// Works only on the first show. Controls are filled before captions and states are applied, and
// busy is cleared before the read timer starts. The ethernet and COM group captions are blanked
// after applyCaptions, which would otherwise set them.
void T_frmParaSet_Jolm::showEvent(QShowEvent *event)
{
    TextVarParamDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    pushValues();
    applyCaptions(Captions);
    setCaption("gpbEthernetSetting", QString()); // the page says it
    setCaption("gpbCOMPortSet", QString());
    applyStates();
    setBusy(false);
    timerA_->start();
    tmA_->start(IsDebugMode() ? FrontDelayDebugMs : FrontDelayMs);
}

// Busy for the whole call. The read, the DHCP update, the printer-language range and the success
// or failure message happen only when the port opens. showReadValues, clearing busy and setting
// readEnded_ run in every case, including when the port fails to open. The port is closed before
// the model is updated.
void T_frmParaSet_Jolm::ReadAllGuarded()
{
    setBusy(true);
    if (CmdOpenPort()) {
        model_.readDone = exchange_.Read(JolmReadRows());
        CmdClosePort();
        model_.DhcpChanged();
        ApplyJolmPrinterLanguage(model_);
        applyCaptions({});
        // A complete read shows a success text that timerB_ blanks later. An incomplete one blanks
        // the status and shows an error box.
        if (model_.readDone) {
            SetStatusText(LangString("Lang_All_00210099_53"));
            timerB_->start();
        } else {
            SetStatusText(QString());
            ShowErrorBox(CommonText("_Err_ReadData"));
        }
    }
    showReadValues();
    setBusy(false);
    readEnded_ = true;
}

// repaint() paints at once, so progress texts appear while a blocking exchange keeps the event
// loop busy.
void T_frmParaSet_Jolm::SetStatusText(const QString &text)
{
    status_->setText(text);
    status_->repaint();
}

// Nothing happens unless readyToSet() allows it. Save-parameters and its wait follow only a
// successful write. Once the port has opened, it is closed and the reset is sent even after a
// failed write. The dialog is accepted whether or not the port opened.
void T_frmParaSet_Jolm::btnSetClick()
{
    if (!readyToSet())
        return;
    setBusy(true);
    if (CmdOpenPort()) {
        if (exchange_.Write(JolmWriteRows())) {
            CmdDo(PrinterCMD::SaveParam);
            WaitWithMessages(SaveParamWaitMs);
        }
        CmdClosePort();
        CmdDo(PrinterCMD::ResetPrinter);
    }
    setBusy(false);
    done(QDialog::Accepted);
}

// Cancelling gives an empty path without a message. The name check uses only the file-name part of
// the trimmed path, and its refusal text is what the box shows. An oversized file is refused with
// the path in the box.
QString T_frmParaSet_Jolm::checkedFile(FileUse use)
{
    const QString path = chooseFile(use);
    if (path.isEmpty())
        return QString();
    const QString refusal = CheckAsciiFileName(QFileInfo(path.trimmed()).fileName());
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return QString();
    }
    if (SettingsFileTooLarge(path)) {
        ShowErrorBox(UiText("FormParaSet_Jolm_ErrFileSize") + "\n" + path);
        return QString();
    }
    return path;
}

void T_frmParaSet_Jolm::btnSaveClick()
{
    const QString path = checkedFile(FileUse::Save);
    if (path.isEmpty())
        return;
    // Takes the current control values into the model so that the file holds what is on screen.
    pullValues();
    if (SaveSettingsFile(model_, path))
        ShowInfoBox(UiText("_ParaSave_OK"));
    else
        ShowErrorBox(UiText("FormParaSet_Jolm_ErrSaveFile") + "\n" + path);
}

void T_frmParaSet_Jolm::btnLoadClick()
{
    const QString path = checkedFile(FileUse::Load);
    if (path.isEmpty())
        return;
    // The model first takes the screen values. Entries the file fails to give are listed in the
    // box, while the rest are still loaded. pushValues and applyStates then run in either case.
    pullValues();
    const QStringList bad = LoadSettingsFile(model_, path);
    if (!bad.isEmpty())
        ShowErrorBox(UiText("FormParaSet_Jolm_ErrLoadFile") + "\n" + bad.join(", "));
    pushValues();
    applyStates();
}
