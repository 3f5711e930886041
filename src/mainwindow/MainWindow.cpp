/*
 * Builds and runs the label tool's main window. It has a printer list with its buttons, a function
 * page and a system page sharing one place, and a bottom row of buttons. The constructor builds
 * widgets with fixed geometry, keeps the function buttons hidden, wires handlers and calls
 * FormCreate, which loads the libraries. On the first show only, FormShow loads paths, lists,
 * texts and the printer list, then fits every control to its text. Selecting a row through
 * SelectPrinter resolves the model into CurrentPrinter, recreates the TSPL printer and reruns the
 * gating, which places the function buttons and lays the window out again.
 */
#include "MainWindow.h"

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePageSetting.h"
#include "ComboBoxes.h"
#include "ConstLangVar.h"
#include "ConstVar.h"
#include "CoreServices.h"
#include "CurrentPrinter.h"
#include "DebugLog.h"
#include "DevNewPrt.h"
#include "DialogControls.h"
#include "DialogOpeners.h"
#include "DiscoveryDialog.h"
#include "FirmwareHandOver.h"
#include "EditStates.h"
#include "GlobalVar.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "LanguageFont.h"
#include "LanguageOffer.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "Lookups.h"
#include "MainFunctions.h"
#include "MainWindowDialogs.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "OptionalLibraries.h"
#include "ParamBlockExchange.h"
#include "PrinterSelection.h"
#include "QtTranslations.h"
#include "TarqVar.h"
#include "UsbModelResolution.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {
// The window's frame: the list with its buttons on the right, the page
// buttons under it, the two pages in one place, the bottom buttons.
constexpr int Margin = 12;
// Starting layout in pixels, chained from top to bottom. PageButtonsTop = 30 + 150 + 6 = 186,
// PageTop = 186 + 28 + 6 = 220, BottomTop = 220 + 250 + 10 = 480, WindowHeight = 480 + 28 + 12 =
// 520. PageWidth = 456 + 8 + 120 = 584. fitToTexts and LayoutWindow later replace most of these
// positions.
constexpr int ButtonHeight = 28;
constexpr int ListTop = 30;
constexpr int ListWidth = 456;
constexpr int ListHeight = 150;
constexpr int SideButtonWidth = 120;
constexpr int PageWidth = ListWidth + 8 + SideButtonWidth;
constexpr int PageButtonsTop = ListTop + ListHeight + 6;
constexpr int PageTop = PageButtonsTop + ButtonHeight + 6;
constexpr int PageHeight = 250;
constexpr int BottomTop = PageTop + PageHeight + 10;
constexpr int WindowHeight = BottomTop + ButtonHeight + Margin;

// System page: labels at the memo's left edge, values at the combo's.
constexpr int LabelLeft = 6;
constexpr int LabelWidth = 150;
// ValueLeft = 6 + 150 + 6 = 162; fitSystemPage recomputes the value column from the widest label.
constexpr int ValueLeft = LabelLeft + LabelWidth + 6;
constexpr int ValueWidth = 260;
constexpr int EditHeight = 24;
constexpr int InfoTop = 6;
constexpr int ColumnGap = 6;
constexpr int ButtonGap = 8;

// The widest size hint among the widgets, and at least the given width: a
// control is never narrower than its text in the current language and font.
int widestHint(const QList<QWidget *> &widgets, int atLeast)
{
    // Starts at the floor, so an empty list returns atLeast. For example, hints of 100 and 140
    // with a floor of 120 give 140.
    int width = atLeast;
    for (const QWidget *widget : widgets)
        width = std::max(width, widget->sizeHint().width());
    return width;
}

// A button as wide as its caption needs, and at least the usual width.
void fitButton(QAbstractButton *button)
{
    button->resize(widestHint({button}, SideButtonWidth), ButtonHeight);
}

// Column order of a printer-list row. ToolVersionColumn (4) also counts the leading fields copied
// into each row by fillPrinterRows.
enum PrinterColumn { ModelColumn, PortTypeColumn, PortStringColumn, NotesColumn, ToolVersionColumn };

const char *const StartLogLabel = "运行时间:";
const char *const CheckLabelSdkTag = "(ERRNO:20200628_101601)";

// For example, the type's name + ",InitProtocolType".
QString protocolText(int protocolType, const char *tag)
{
    QString name;
    ProtocolTypeName(protocolType, name);
    return name + "," + tag;
}

// A protocol's model list: the file's, the edition's, or both, by the
// edition's mode for that protocol.
QString joinProtocolList(const QString &fileList, int mode, const QString &editionList)
{
    // Mode 2 uses only the edition list, mode 3 joins the file list and then the edition list with
    // a comma, and any other mode uses only the file list. For example, "A,B", mode 3 and "C" give
    // "A,B,C".
    if (mode == 2)
        return editionList;
    if (mode == 3)
        return fileList + "," + editionList;
    return fileList;
}
} // namespace

T_frmMain_Label::T_frmMain_Label(const QStringList &arguments, QWidget *parent)
    : QWidget(parent), arguments_(arguments)
{
    // The builders run before connectHandlers, which connects the widgets they create. FormCreate
    // runs last because showPage needs both pages and their buttons.
    setObjectName("T_frmMain_Label");
    buildPrinterListArea();
    buildFunctionPage();
    buildSystemPage();
    connectHandlers();
    resize(2 * Margin + PageWidth, WindowHeight);
    FormCreate();
}

T_frmMain_Label::~T_frmMain_Label()
{
    // Frees the shared program objects, then unloads the optional libraries.
    FormDestroy();
}

QPushButton *T_frmMain_Label::makeButton(QWidget *parent, const char *name)
{
    // Every button starts at the side-button size, and fitToTexts widens it later.
    QPushButton *button = MakeNamed<QPushButton>(parent, name);
    button->resize(SideButtonWidth, ButtonHeight);
    return button;
}

void T_frmMain_Label::buildPrinterListArea()
{
    lblPrinterList = MakeNamed<QLabel>(this, "lblPrinterList");
    lblPrinterList->setTextFormat(Qt::PlainText);
    lblPrinterList->setGeometry(Margin, 8, ListWidth, 18);

    lvPrinterList = MakeNamed<QTreeWidget>(this, "lvPrinterList");
    lvPrinterList->setGeometry(Margin, ListTop, ListWidth, ListHeight);
    lvPrinterList->setColumnCount(5);
    lvPrinterList->setHeaderHidden(true);
    lvPrinterList->setRootIsDecorated(false);
    lvPrinterList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPrinterList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPrinterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPrinterList->setStyleSheet("QTreeView::item { color: black; background: white; }"
                                 "QTreeView::item:selected { color: white; background: navy; }");
    // Both the list and its viewport are filtered: key events arrive at the list, mouse events at
    // the viewport.
    lvPrinterList->installEventFilter(this);
    lvPrinterList->viewport()->installEventFilter(this);

    // Pointers to the members let one loop create, name and stack the four buttons 34 pixels apart
    // (28 + 6).
    QPushButton **listButtons[] = {&btnAddPrinter, &btnModifyPrinter, &btnDeletePrinter, &btnConnectTest};
    const char *const listButtonNames[] = {"btnAddPrinter", "btnModifyPrinter", "btnDeletePrinter",
                                           "btnConnectTest"};
    for (std::size_t i = 0; i < std::size(listButtons); ++i) {
        *listButtons[i] = makeButton(this, listButtonNames[i]);
        (*listButtons[i])->move(Margin + ListWidth + 8, ListTop + static_cast<int>(i) * (ButtonHeight + 6));
    }
}

void T_frmMain_Label::buildFunctionPage()
{
    scrollboxA = MakeNamed<QFrame>(this, "scrollboxA");
    scrollboxA->setGeometry(Margin, PageButtonsTop, PageWidth, ButtonHeight);
    sbtnFunction = MakeNamed<QToolButton>(scrollboxA, "sbtnFunction");
    sbtnSysPara = MakeNamed<QToolButton>(scrollboxA, "sbtnSysPara");
    int left = 0;
    // The two page buttons sit 124 pixels apart. They are checkable so that showPage can mark the
    // current page.
    for (QToolButton *button : {sbtnFunction, sbtnSysPara}) {
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setGeometry(left, 0, SideButtonWidth, ButtonHeight);
        left += SideButtonWidth + 4;
    }

    gpbFunction = MakeNamed<QGroupBox>(this, "gpbFunction");
    gpbFunction->setGeometry(Margin, PageTop, PageWidth, PageHeight);
    // Function buttons are placed by the gating of the selected model;
    // until then none is shown.
    QPushButton **functionButtons[] = {
        &btnPrinterInformation, &btnPrintText,   &btnPrintConfigInfo,   &btnStartLearn,          &btnParameterSetting,
        &btnFactorySetting,     &btnModelTest,   &Button1,              &Button2,                &Button3,
        &Button4,               &btnCommandTest, &btnScanTest,          &btnFrontLearn,          &btnAdvancedSettings,
        &btnRfidSet,            &btnIPMessage,   &btnNoPaperLightLearn, &btnHavePaperLightLearn, &btnContinueLenrn,
        &btnWifiFirewateDownload};
    const char *const functionNames[] = {
        "btnPrinterInformation", "btnPrintText",   "btnPrintConfigInfo",   "btnStartLearn",
        "btnParameterSetting",   "btnFactorySetting", "btnModelTest",      "Button1",
        "Button2",               "Button3",        "Button4",              "btnCommandTest",
        "btnScanTest",           "btnFrontLearn",  "btnAdvancedSettings",  "btnRfidSet",
        "btnIPMessage",          "btnNoPaperLightLearn", "btnHavePaperLightLearn", "btnContinueLenrn",
        "btnWifiFirewateDownload"};
    // The two arrays must keep the same length and order. Each name is the object name
    // FunctionButtonWidget later looks up through FunctionButtonName, so it must match that name.
    // Every button starts hidden until GateFunctionButtons places it.
    for (std::size_t i = 0; i < std::size(functionButtons); ++i) {
        *functionButtons[i] = makeButton(gpbFunction, functionNames[i]);
        (*functionButtons[i])->hide();
    }

    QPushButton **bottomButtons[] = {&btnDFU, &btnDFU2, &btnFWAllUpdate, &btnLabelSensorPrintImage, &btnQuit,
                                     &btnMore};
    const char *const bottomNames[] = {"btnDFU", "btnDFU2", "btnFWAllUpdate", "btnLabelSensorPrintImage",
                                       "btnQuit", "btnMore"};
    // All six buttons start at the bottom row's left edge, hidden. Only Quit and More are then
    // moved, and only Quit is always shown.
    for (std::size_t i = 0; i < std::size(bottomButtons); ++i) {
        *bottomButtons[i] = makeButton(this, bottomNames[i]);
        (*bottomButtons[i])->move(Margin, BottomTop);
        (*bottomButtons[i])->hide();
    }
    btnQuit->move(Margin + PageWidth - SideButtonWidth, BottomTop);
    btnQuit->show();
    btnMore->setText("...");
    btnMore->move(btnQuit->x() - SideButtonWidth - 8, BottomTop);
    // More appears only in developer mode; its menu holds the Test submenu with GetPrtBasName.
    btnMore->setVisible(IsDebugMode());

    PMenuMore = MakeNamed<QMenu>(this, "PMenuMore");
    mitemTest = PMenuMore->addMenu("Test");
    mitemTest->setObjectName("mitemTest");
    mitemGetPrtBasName = mitemTest->addAction("GetPrtBasName");
    mitemGetPrtBasName->setObjectName("mitemGetPrtBasName");
}

void T_frmMain_Label::buildSystemPage()
{
    sboxSysPara = MakeNamed<QScrollArea>(this, "sboxSysPara");
    // The system page takes the function page's place, and showPage keeps only one of the two
    // visible.
    sboxSysPara->setGeometry(gpbFunction->geometry());
    auto *rows = new QWidget;
    rows->setObjectName("sboxSysParaRows");
    sboxSysPara->setWidgetResizable(true); // the rows fill the page; it scrolls when they are taller
    sboxSysPara->setWidget(rows);

    // Each row control is created at y 0; StackInfoRows puts the rows in their vertical places
    // later.
    auto label = [&](const char *name) {
        QLabel *control = MakeNamed<QLabel>(rows, name);
        control->setTextFormat(Qt::PlainText);
        control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        control->setGeometry(LabelLeft, 0, LabelWidth, EditHeight);
        return control;
    };
    auto edit = [&](const char *name, int left, int width) {
        QLineEdit *control = MakeNamed<QLineEdit>(rows, name);
        control->setGeometry(left, 0, width, EditHeight);
        return control;
    };
    mmoInfo = MakeNamed<QPlainTextEdit>(rows, "mmoInfo");
    mmoInfo->setGeometry(LabelLeft, InfoTop, PageWidth - 12, 60);
    edtInfo_PrtName = edit("edtInfo_PrtName", LabelLeft, ValueLeft + ValueWidth - LabelLeft);
    edtInfo_PrtVpid = edit("edtInfo_PrtVpid", LabelLeft, ValueLeft + ValueWidth - LabelLeft);
    txtlbl_ToolLang = label("txtlbl_ToolLang");
    cmbToolLang = MakeNamed<QComboBox>(rows, "cmbToolLang");
    cmbToolLang->setGeometry(ValueLeft, 0, ValueWidth, EditHeight);
    txtlbl_LangID = label("txtlbl_LangID");
    txtLangID = edit("txtLangID", ValueLeft, ValueWidth);
    txtlbl_Map = label("txtlbl_Map");
    txtMap = edit("txtMap", ValueLeft, ValueWidth);
    txtlbl_ProtocolType = label("txtlbl_ProtocolType");
    // The protocol field leaves room for its button on the same line, 260 − 120 − 6 = 134 wide.
    txtProtocolType = edit("txtProtocolType", ValueLeft, ValueWidth - SideButtonWidth - 6);
    btnGetProtocolType = makeButton(rows, "btnGetProtocolType");
    btnGetProtocolType->move(ValueLeft + ValueWidth - SideButtonWidth, 0);
    txtlbl_PrtBasName = label("txtlbl_PrtBasName");
    edtPrtBasName = edit("edtPrtBasName", ValueLeft, ValueWidth);
    btnVpidMg = makeButton(rows, "btnVpidMg");
    btnVpidMg->move(ValueLeft, 0);
    txtLbl_PrtVpidS = label("txtLbl_PrtVpidS");
    txtPrtVpidS = edit("txtPrtVpidS", ValueLeft, ValueWidth);
    txtLbl_PrtVpidTemp = label("txtLbl_PrtVpidTemp");
    txtPrtVpidTemp = edit("txtPrtVpidTemp", ValueLeft, ValueWidth);
    pnlSetOrOther = MakeNamed<QFrame>(rows, "pnlSetOrOther");
    pnlSetOrOther->setGeometry(ValueLeft, 0, ValueWidth, ButtonHeight + 8);
    btnSetToolLangOrOther = makeButton(pnlSetOrOther, "btnSetToolLangOrOther");
    btnSetToolLangOrOther->move(0, 4);
    btnGetToolLangOrOther = makeButton(pnlSetOrOther, "btnGetToolLangOrOther");
    btnGetToolLangOrOther->move(SideButtonWidth + 8, 4);
    sboxSysPara->hide();
}

// Every caption of the window is at least as wide as its text in the
// current language and font: columns widen to their widest control, the
// list's buttons, the grid and the system page's rows keep their order and
// gaps, and the window widens around them. Runs after the texts or the font
// changed; then the function buttons are laid out again.
void T_frmMain_Label::fitToTexts()
{
    const QList<QWidget *> listButtons = {btnAddPrinter, btnModifyPrinter, btnDeletePrinter, btnConnectTest};
    // Each group gets the widest hint, with a floor of 120. All function buttons share one width,
    // so the two grid columns line up.
    const int listButtonWidth = widestHint(listButtons, SideButtonWidth);
    QList<QWidget *> functionButtons;
    // Only direct children of the group box count, which are the function buttons.
    for (QPushButton *button : gpbFunction->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        functionButtons.append(button);
    const int functionButtonWidth = widestHint(functionButtons, SideButtonWidth);
    for (QWidget *button : functionButtons)
        button->resize(functionButtonWidth, ButtonHeight);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             sbtnFunction, sbtnSysPara, btnDFU, btnDFU2, btnFWAllUpdate, btnLabelSensorPrintImage, btnQuit, btnMore,
             btnGetProtocolType, btnVpidMg, btnSetToolLangOrOther, btnGetToolLangOrOther})
        fitButton(button);

    const int systemPageWidth = fitSystemPage();
    const int bottomRowWidth = btnDFU->width() + btnFWAllUpdate->width() + btnMore->width() + btnQuit->width() +
                               3 * ButtonGap;
    // The page width is the largest of several needs. These are the list plus its buttons, the
    // grid, the system page, the bottom row, and the two page buttons with their 4-pixel gap. The
    // grid needs three margins of 33 plus two columns, e.g. 99 + 2 × 120 = 339.
    const int pageWidth = std::max({ListWidth + ButtonGap + listButtonWidth,
                                    3 * GridLeft + 2 * functionButtonWidth, systemPageWidth, bottomRowWidth,
                                    sbtnFunction->width() + sbtnSysPara->width() + 4});

    lblPrinterList->setGeometry(Margin, 8, std::max(pageWidth, lblPrinterList->sizeHint().width()), 18);
    // The list takes whatever the buttons leave. For example, a 584 page with 120-wide buttons
    // leaves 584 − 8 − 120 = 456.
    const int listWidth = pageWidth - ButtonGap - listButtonWidth;
    lvPrinterList->setGeometry(Margin, ListTop, listWidth, ListHeight);
    for (int i = 0; i < listButtons.size(); ++i)
        listButtons[i]->setGeometry(Margin + listWidth + ButtonGap, ListTop + i * (ButtonHeight + 6), listButtonWidth,
                                    ButtonHeight);
    scrollboxA->resize(pageWidth, ButtonHeight);
    sbtnSysPara->move(sbtnFunction->width() + 4, 0);
    gpbFunction->resize(pageWidth, gpbFunction->height());
    btnQuit->move(Margin + pageWidth - btnQuit->width(), btnQuit->y());
    btnMore->move(btnQuit->x() - btnMore->width() - ButtonGap, btnMore->y());
    // The grid is laid out last, since the cell positions depend on the new button width.
    GateFunctionButtons();
}

// The system page's rows: the labels in one column as wide as the widest,
// the values in a column after it as wide as the widest value control.
// Returns the page width the rows need.
int T_frmMain_Label::fitSystemPage()
{
    const QList<QWidget *> labels = {txtlbl_ToolLang, txtlbl_LangID, txtlbl_Map,       txtlbl_ProtocolType,
                                     txtlbl_PrtBasName, txtLbl_PrtVpidS, txtLbl_PrtVpidTemp};
    // Labels have a floor of 150, and the value column starts 6 after them. For example, a
    // 180-wide label puts the values at 6 + 180 + 6 = 192.
    const int labelWidth = widestHint(labels, LabelWidth);
    const int valueLeft = LabelLeft + labelWidth + ColumnGap;
    const int buttonsWidth = btnSetToolLangOrOther->width() + ButtonGap + btnGetToolLangOrOther->width();
    // The value column must fit the combo's hint, the VPID button, both language buttons with
    // their gap, and the protocol button beside a 120-wide field.
    const int valueWidth = std::max({ValueWidth, cmbToolLang->sizeHint().width(), btnVpidMg->width(), buttonsWidth,
                                     btnGetProtocolType->width() + ColumnGap + SideButtonWidth});
    for (QWidget *label : labels)
        label->setGeometry(LabelLeft, label->y(), labelWidth, EditHeight);
    for (QWidget *value : std::initializer_list<QWidget *>{cmbToolLang, txtLangID, txtMap, edtPrtBasName, txtPrtVpidS,
                                                           txtPrtVpidTemp})
        value->setGeometry(valueLeft, value->y(), valueWidth, EditHeight);
    // The name and VPID fields span both the label column and the value column.
    for (QWidget *wide : std::initializer_list<QWidget *>{edtInfo_PrtName, edtInfo_PrtVpid})
        wide->setGeometry(LabelLeft, wide->y(), valueLeft + valueWidth - LabelLeft, EditHeight);
    txtProtocolType->setGeometry(valueLeft, txtProtocolType->y(), valueWidth - btnGetProtocolType->width() - ColumnGap,
                                 EditHeight);
    btnGetProtocolType->move(valueLeft + valueWidth - btnGetProtocolType->width(), btnGetProtocolType->y());
    btnVpidMg->move(valueLeft, btnVpidMg->y());
    pnlSetOrOther->setGeometry(valueLeft, pnlSetOrOther->y(), valueWidth, ButtonHeight + 8);
    btnGetToolLangOrOther->move(btnSetToolLangOrOther->width() + ButtonGap, 4);

    // The rows need the end of the value column plus the left margin again on the right.
    const int rowsWidth = valueLeft + valueWidth + LabelLeft;
    sboxSysPara->widget()->setMinimumWidth(rowsWidth);
    // Room for the page's frame and a vertical scroll bar.
    return rowsWidth + 2 * sboxSysPara->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void T_frmMain_Label::connectHandlers()
{
    connect(btnAddPrinter, &QPushButton::clicked, this, &T_frmMain_Label::btnAddPrinterClick);
    connect(btnModifyPrinter, &QPushButton::clicked, this, &T_frmMain_Label::btnModifyPrinterClick);
    connect(btnDeletePrinter, &QPushButton::clicked, this, &T_frmMain_Label::btnDeletePrinterClick);
    connect(btnConnectTest, &QPushButton::clicked, this, &T_frmMain_Label::btnConnectTestClick);
    connect(btnIPMessage, &QPushButton::clicked, this, &T_frmMain_Label::btnIPMessageClick);
    connect(sbtnFunction, &QToolButton::clicked, this, &T_frmMain_Label::sbtnFunctionClick);
    connect(sbtnSysPara, &QToolButton::clicked, this, &T_frmMain_Label::sbtnSysParaClick);
    connect(cmbToolLang, &QComboBox::activated, this, &T_frmMain_Label::cmbToolLangChange);
    connect(btnSetToolLangOrOther, &QPushButton::clicked, this, &T_frmMain_Label::btnSetToolLangOrOtherClick);
    connect(btnGetToolLangOrOther, &QPushButton::clicked, this, &T_frmMain_Label::btnGetToolLangOrOtherClick);
    // The buttons of the shared handler, then those with openers of their own.
    for (FunctionButton sender :
         {FunctionButton::btnPrintConfigInfo, FunctionButton::btnStartLearn, FunctionButton::btnContinueLenrn,
          FunctionButton::btnNoPaperLightLearn, FunctionButton::btnHavePaperLightLearn, FunctionButton::btnFrontLearn,
          FunctionButton::btnModelTest, FunctionButton::btnFactorySetting, FunctionButton::btnPrinterInformation,
          FunctionButton::btnPrintText, FunctionButton::Button1, FunctionButton::Button2, FunctionButton::Button3})
        connect(FunctionButtonWidget(sender), &QPushButton::clicked, this, [this, sender] { MouseClick(sender, Hooks()); });
    // These buttons have their own openers, and both protocol buttons share ReadProtocolTypeClick.
    // Every click builds Hooks() anew, so it carries the Kept texts of that moment.
    const struct {
        QPushButton *button;
        void (*open)(const FunctionHooks &hooks);
    } openers[] = {
        {btnParameterSetting, OpenParameterSettings}, {btnCommandTest, OpenCommandConsole},
        {btnRfidSet, OpenRfidSettings},               {btnScanTest, OpenScanTest},
        {Button4, OpenPrinterStatus},                 {btnAdvancedSettings, OpenAdvancedSettings},
        {btnGetProtocolType, ReadProtocolTypeClick},  {btnVpidMg, ReadProtocolTypeClick},
        {btnDFU, btnDFUClick},                        {btnWifiFirewateDownload, btnWifiFirewateDownloadClick},
        {btnFWAllUpdate, btnFWAllUpdateClick},
    };
    for (const auto &opener : openers)
        connect(opener.button, &QPushButton::clicked, this, [this, open = opener.open] { open(Hooks()); });
    connect(mitemGetPrtBasName, &QAction::triggered, this, &T_frmMain_Label::mitemGetPrtBasNameClick);
    connect(btnQuit, &QPushButton::clicked, qApp, &QApplication::quit);
    // The menu opens 10 pixels below the cursor.
    connect(btnMore, &QPushButton::clicked, this, [this] { PMenuMore->popup(QCursor::pos() + QPoint(0, 10)); });
}

bool T_frmMain_Label::eventFilter(QObject *watched, QEvent *event)
{
    // A press on an empty area would take the selection away: the printer
    // stays selected instead.
    if (watched == lvPrinterList->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        lvPrinterList->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) == nullptr)
        return true;
    // A click anywhere in the list and a key released in it run the selection.
    const bool click = watched == lvPrinterList->viewport() && event->type() == QEvent::MouseButtonRelease;
    const bool key = watched == lvPrinterList && event->type() == QEvent::KeyRelease;
    // The selection has already moved on the press, so the release that runs SelectPrinter sees
    // the new row. The base filter returns false, so the event still reaches the list.
    const bool handled = QWidget::eventFilter(watched, event);
    if (click || key)
        SelectPrinter();
    return handled;
}

void T_frmMain_Label::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs only on the first show; later shows skip it.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void T_frmMain_Label::FormCreate()
{
    // PageButtons must be filled before showPage marks the checked page button.
    PageButtons = {sbtnFunction, sbtnSysPara};
    showPage(gpbFunction, sbtnFunction);
    mmoInfo->clear();
    SetEditReadOnly(txtLangID);
    txtLangID->setText(GetSystemLangIdText());

    DebugLog(QString());
    // Writes a blank line, then the start label with the time to the millisecond, to the debug
    // log.
    DebugLog(StartLogLabel + QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss-zzz"));

    // Each library is loaded before its init call.
    LoadLangLibrary();
    Lumesk().LangInit();
    LoadCmdsLibrary();
    Cordask().CmdsInit();

    // The language switch counts only as the first argument.
    static const char *const switches[][2] = {{"-CN", "2052"}, {"-EN", "1033"}, {"-TW", "1028"}, {"-JP", "1041"},
                                              {"-RU", "1049"}, {"-PT", "1046"}, {"-ES", "1034"}, {"-KR", "1042"}};
    // Only arguments_[1] is compared, and only exactly. For example, "-EN" sets UiLcid to "1033",
    // while "-en" or the switch in a later position is ignored. Developer mode then overrides any
    // switch.
    if (arguments_.size() > 1)
        for (const auto &entry : switches)
            if (arguments_[1] == entry[0])
                AppPaths.UiLcid = entry[1];
    if (IsDebugMode())
        AppPaths.UiLcid = "1028";
}

void T_frmMain_Label::FormShow()
{
    // Paths come first, since the feature lists, the language file, the edition and the model list
    // are all reached through AppPaths.
    InitAppPaths();
    TarqVarInstance->FeatureVars.LoadMobileFeatureLists();
    Lumesk().LangSetLanguageID(AppPaths.UiLcid);
    const QString languageFile = AppPaths.FilesDir + AppPaths.LanguageIniName;
    if (QFile::exists(languageFile))
        Lumesk().LangSetLanguageFN_FullName(languageFile);
    TarqVarInstance->SelectEdition(AppPaths.ToolType, AppPaths.OemCo);
    FillPrinterModelList(AppPaths.PrinterModelList);
    LoadWindowIcon(this);

    // Every printer starts at protocol type 1 until a function reads its type.
    CurrentPrinter.CurrentProtocolType = 1;
    txtProtocolType->setText(protocolText(CurrentPrinter.CurrentProtocolType, "InitProtocolType"));
    loadProtocolModelLists();
    LoadLabelFeatureLists();
    LoadLanguageStrings();
    LoadCommonTexts();
    BuildInfoRows();
    LoadCaptionsAndLists();

    // ListLoading stays −1 while the list loads, which keeps SelectPrinter from storing its row in
    // RememberedIndex.
    ListLoading = -1;
    tellCommandLibraryStartUp();
    LoadPrinterList();
    updateDeleteButton();
    ListLoading = 0;

    // The font and texts are final at this point, so the fitting measures the real captions.
    // Applying the saved tool language fits the window again.
    ApplyLanguageFont(this);
    fitToTexts();
    applySavedToolLanguage();

    QString sdkError;
    // An SDK check failure shows only when it brings a text, which is followed by
    // CheckLabelSdkTag.
    if (!CheckLabelSdk(sdkError) && !sdkError.isEmpty())
        ShowInfoBox(sdkError + CheckLabelSdkTag);
    ShowHiddenModelNote();
}

void T_frmMain_Label::FormDestroy()
{
    FreeTarqVar();
    FreeGlobalVar();
    FreeConstLangV();
    FreeConstVar();
    UnloadOptionalLibraries();
}

void T_frmMain_Label::loadProtocolModelLists()
{
    // Each protocol's list is the [Protocol] key of the protocol-type file, combined with the
    // edition's own list according to the edition's mode.
    const TOemClass &edition = RunningEdition();
    auto fileList = [](const char *key) { return ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", key); };
    ProtocolModelLists.Tspl = joinProtocolList(fileList("TSPL"), edition.TsplListMode, edition.TsplModels);
    ProtocolModelLists.Cpcl = joinProtocolList(fileList("CPCL"), edition.CpclListMode, edition.CpclModels);
    ProtocolModelLists.Esc = joinProtocolList(fileList("ESC"), edition.EscListMode, edition.EscModels);
    ProtocolModelLists.Zpl = joinProtocolList(fileList("ZPL"), edition.ZplListMode, edition.ZplModels);
}

void T_frmMain_Label::tellCommandLibraryStartUp()
{
    CordaskLibrary &commands = Cordask();
    // The command library receives the debug state, the log places, the tool type and the OEM code
    // before it is asked to become ready.
    commands.Cmds_SetIsDebug(IsDebugMode());
    // Outside developer mode both are the no-folder text.
    commands.Cmds_SetBaseDbgPath(GetDebugLogDir());
    commands.Cmds_SetLogFile(IsDebugMode() ? GetDebugLogFile() : GetDebugLogDir());
    commands.Cmds_SetToolType(AppPaths.ToolType);
    commands.Cmds_SetOemCo(AppPaths.OemCo);
    commands.Cmds_TrySetAppToReady();
    commands.Cmds_GetAppIsReady();
    // The name, VPID and base-name fields start empty. These, the map field and the VPID-list
    // field are made read-only.
    for (QLineEdit *edit : {edtInfo_PrtName, edtInfo_PrtVpid, edtPrtBasName})
        edit->clear();
    for (QLineEdit *edit : {edtInfo_PrtName, edtInfo_PrtVpid, edtPrtBasName, txtPrtVpidS, txtMap})
        SetEditReadOnly(edit);
}

void T_frmMain_Label::applySavedToolLanguage()
{
    // The saved tool language wins, and an empty one falls back to the interface language. An id
    // missing from ToolLangList leaves the combo and the language as they are.
    QString languageId = TarqVarInstance->ToolLang;
    if (languageId.isEmpty())
        languageId = AppPaths.UiLcid;
    QString name;
    if (!NameValueLookup(languageId, ToolLangList, name))
        return;
    ComboSelect(cmbToolLang, name);
    txtLangID->setText(languageId);
    ApplyToolLanguage();
}

// ---- Texts and the language -------------------------------------------------

void T_frmMain_Label::LoadCommonTexts()
{
    ::LoadCommonTexts();
    // LoadCaptionsAndLists replaces Kept as a whole and carries only this field across, so it is
    // set here.
    Kept.FrontLearnDone = LangString("Lang_All_00210379_11");
}

void T_frmMain_Label::BuildInfoRows()
{
    const TOemClass &edition = RunningEdition();
    // The real-test marker shows the base-name, VPID-button, map and protocol rows. The edition
    // decides the tool-language and language-id rows. Five rows are always hidden, and the set/get
    // row is always shown.
    const bool realTest = HasRealTestMarker();
    InfoRows.ClearRows();
    auto addRow = [&](const char *name, std::initializer_list<QWidget *> controls, bool visible) {
        auto row = std::make_unique<TObj_Ult_PrtPara>();
        row->RowName = name;
        for (QWidget *control : controls)
            row->AddControl(control);
        // The row takes the last control's height. For example, the protocol row takes its
        // button's 28 rather than the 24 of its label and field.
        row->RowHeight = (*std::prev(controls.end()))->height(); // the value control's height
        row->IsVisible = visible ? 1 : 0;
        InfoRows.AddRow(std::move(row));
    };
    addRow("PrtBasName", {txtlbl_PrtBasName, edtPrtBasName}, realTest);
    addRow("Info", {mmoInfo}, false);
    addRow("PrtName", {edtInfo_PrtName}, false);
    addRow("ToolLang", {txtlbl_ToolLang, cmbToolLang}, edition.ShowToolLangRow == 1);
    addRow("LangID", {txtlbl_LangID, txtLangID}, edition.ShowLangIdRow == 1);
    addRow("PrtVpid", {edtInfo_PrtVpid}, false);
    addRow("PrtVpidS", {txtLbl_PrtVpidS, txtPrtVpidS}, false);
    addRow("PrtVpidTemp", {txtLbl_PrtVpidTemp, txtPrtVpidTemp}, false);
    addRow("VpidMg", {btnVpidMg}, realTest);
    addRow("Map", {txtlbl_Map, txtMap}, realTest);
    addRow("ProtocolType", {txtlbl_ProtocolType, txtProtocolType, btnGetProtocolType}, realTest);
    addRow("SetOrOther", {pnlSetOrOther}, true);
    // In developer mode the rows are not stacked here; LayoutWindow stacks them at every gating.
    if (!IsDebugMode())
        StackInfoRows();
}

void T_frmMain_Label::StackInfoRows()
{
    int bottom = 0;
    // ArrangeRows starts at InfoTop and reports the bottom edge. That bottom becomes the rows'
    // minimum height, so the page scrolls when it is shorter.
    InfoRows.ArrangeRows(InfoTop, bottom);
    sboxSysPara->widget()->setMinimumHeight(bottom);
    // The window width becomes the page plus equal margins, e.g. 2 × 12 + 584 = 608.
    if (!IsDebugMode())
        resize(2 * gpbFunction->x() + gpbFunction->width(), height());
}

void T_frmMain_Label::LoadCaptionsAndLists()
{
    BuildRfidModelLists("Label");
    setWindowTitle(MainWindowTitle());
    // Captions are matched by object name. A control that is not found, or is not a button, label
    // or group box, keeps its text.
    for (const ControlCaption &caption : MainWindowCaptions()) {
        QWidget *control = findChild<QWidget *>(caption.Control);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(caption.Text);
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(caption.Text);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            group->setTitle(caption.Text);
    }
    // Kept is reloaded as a whole, but FrontLearnDone is not part of that load, so it is saved and
    // put back. LoadCommonTexts refreshes it after a language switch.
    const QString frontLearnDone = Kept.FrontLearnDone;
    Kept = LoadMainWindowKeptTexts();
    Kept.FrontLearnDone = frontLearnDone;
    LoadUiFontTexts();
    LoadParamSetLists();
    LoadMainWindowLangStrings();
    pnlSetOrOther->setFrameShape(QFrame::NoFrame);
    mmoInfo->setReadOnly(true);
    refillToolLangList();
}

void T_frmMain_Label::refillToolLangList()
{
    // The shown name, and whether it was in the old list, are noted before the list is refilled in
    // the current interface language.
    const QString shownName = cmbToolLang->currentIndex() >= 0 ? cmbToolLang->currentText() : QString();
    QString unused;
    const bool wasListed = !shownName.isEmpty() && ValueNameLookup(shownName, ToolLangList, unused);
    FillLanguageList(&ToolLangList);
    ComboFillValues(cmbToolLang, ToolLangList);
    // The selection is cleared first, so nothing stays selected when neither lookup succeeds.
    cmbToolLang->setCurrentIndex(-1);
    if (wasListed && ComboSelect(cmbToolLang, shownName))
        return;
    // The names are in the interface language: after a switch the chosen
    // language has a new name, found by its id.
    QString name;
    // Falls back to the name for UiLcid only when a listed language had been chosen, so an empty
    // combo stays empty.
    if (NameValueLookup(AppPaths.UiLcid, ToolLangList, name) && wasListed)
        ComboSelect(cmbToolLang, name);
}

void T_frmMain_Label::ApplyToolLanguage()
{
    QString languageId;
    // A name not in the list leaves the id empty, and nothing changes. Otherwise the id reaches
    // the code page, the Qt translations, the language library, the strings and the shared
    // language object if one exists. Every caption is then reloaded and the window fitted again.
    ValueNameLookup(cmbToolLang->currentText(), ToolLangList, languageId);
    if (languageId.isEmpty())
        return;
    AppPaths.UiLcid = languageId;
    ApplyAnsiCodePageSetting();
    ApplyQtTranslations();
    Lumesk().LangSetLanguageID(languageId);
    LoadLanguageStrings();
    if (ConstLangVInstance != nullptr) {
        ConstLangVInstance->LangId = languageId;
        ConstLangVInstance->ReloadWords();
    }
    LoadCaptionsAndLists();
    LoadCommonTexts();
    fitToTexts();
}

void T_frmMain_Label::cmbToolLangChange()
{
    QString languageId;
    // Only shows the id; nothing is applied until the set button.
    if (ValueNameLookup(cmbToolLang->currentText(), ToolLangList, languageId))
        txtLangID->setText(languageId);
}

void T_frmMain_Label::btnSetToolLangOrOtherClick()
{
    QString languageId;
    ValueNameLookup(cmbToolLang->currentText(), ToolLangList, languageId);
    // No language chosen (an edition without the language row): the saved
    // one must not be replaced by nothing.
    if (languageId.isEmpty())
        return;
    // The id is kept in memory and written to SysPm before it is applied.
    TarqVarInstance->ToolLang = languageId;
    TarqVarInstance->WriteSysPm("SysPm", "ToolLang", languageId);
    ApplyToolLanguage();
}

void T_frmMain_Label::btnGetToolLangOrOtherClick()
{
    // Reloads the saved id into ToolLang without applying it. The combo follows only when the id
    // is listed.
    TarqVarInstance->ToolLang = TarqVarInstance->ReadSysPm("SysPm", "ToolLang");
    QString name;
    if (NameValueLookup(TarqVarInstance->ToolLang, ToolLangList, name))
        ComboSelect(cmbToolLang, name);
}

void T_frmMain_Label::sbtnFunctionClick()
{
    showPage(gpbFunction, sbtnFunction);
}

void T_frmMain_Label::sbtnSysParaClick()
{
    showPage(sboxSysPara, sbtnSysPara);
}

void T_frmMain_Label::showPage(QWidget *page, QToolButton *button)
{
    // Exactly one page is visible, and only its button is checked.
    gpbFunction->setVisible(page == gpbFunction);
    sboxSysPara->setVisible(page == sboxSysPara);
    page->raise();
    for (QToolButton *pageButton : PageButtons)
        pageButton->setChecked(pageButton == button);
}

// ---- Printer list ------------------------------------------------------------

void T_frmMain_Label::fillPrinterRows()
{
    // Rebuilds the view from the file into Records. The view's rows and Records share indices, and
    // SelectPrinter relies on that.
    lvPrinterList->clear();
    QString error;
    if (!LoadPrinterListFile(PrinterListPath(), Records, error)) {
        ShowErrorBox(error); // the list stays empty and the file as it is
    } else if (Records.isEmpty() && !AppPaths.PrinterModelList.isEmpty()) {
        const PrinterListRecord first = MakePrinterListRecord(AppPaths.PrinterModelList.first(), "USB", "USB",
                                                              QString(), QString());
        savePrinterList({first}, PrinterListLayout::AsStored);
        Records = {first};
    }
    for (const PrinterListRecord &record : Records) {
        // A line that is no record shows its fields as far as they go; the
        // last column holds whatever follows the fifth separator.
        QStringList columns = record.Fields.mid(0, ToolVersionColumn);
        columns.append(record.Fields.mid(ToolVersionColumn).join('|'));
        new QTreeWidgetItem(lvPrinterList, columns);
    }
    if (!Records.isEmpty()) {
        // Column widths are set only when there are rows; the model column is wider with the
        // real-test marker.
        lvPrinterList->setColumnWidth(ModelColumn, HasRealTestMarker() ? 300 : 120);
        lvPrinterList->setColumnWidth(PortTypeColumn, 40);
        lvPrinterList->setColumnWidth(PortStringColumn, 140);
        lvPrinterList->setColumnWidth(NotesColumn, 140);
    }
}

void T_frmMain_Label::LoadPrinterList()
{
    fillPrinterRows();
    // Selects the remembered row, clamped to the list, then resolves that printer.
    selectRow(RememberedIndex);
    SelectPrinter();
}

int T_frmMain_Label::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = lvPrinterList->selectedItems();
    // Returns −1 when nothing is selected.
    return selected.isEmpty() ? -1 : lvPrinterList->indexOfTopLevelItem(selected.first());
}

void T_frmMain_Label::selectRow(int index)
{
    const int count = lvPrinterList->topLevelItemCount();
    // An empty list leaves the selection alone. Otherwise the index is clamped, e.g. index 7 with
    // 3 rows selects row 2 and a negative index selects row 0.
    if (count == 0)
        return;
    // A remembered row beyond the end (the file was shortened outside the
    // program) falls back to the last one.
    lvPrinterList->setCurrentItem(lvPrinterList->topLevelItem(std::clamp(index, 0, count - 1)));
}

void T_frmMain_Label::updateDeleteButton()
{
    // Deleting needs at least two rows, so this button never removes the last printer.
    btnDeletePrinter->setEnabled(lvPrinterList->topLevelItemCount() > 1);
}

bool T_frmMain_Label::savePrinterList(const QList<PrinterListRecord> &records, PrinterListLayout layout)
{
    QString error;
    if (SavePrinterListFile(PrinterListPath(), records, layout, error))
        return true;
    ShowErrorBox(error);
    return false;
}

void T_frmMain_Label::SelectPrinter()
{
    // With no row selected, the remembered row is selected again without resolving it. The printer
    // values stay as before until the next click or key in the list.
    const int row = selectedRow();
    if (row < 0) {
        selectRow(RememberedIndex);
        return;
    }
    // The row is remembered only outside list loading, when ListLoading is 0.
    if (ListLoading == 0)
        RememberedIndex = row;
    const PrinterListRecord &record = Records[row];
    ShownModelName = record.Value(PrinterListRecord::Model);

    // The model, the tool-version id and the temporary VPID field give the shown and base names,
    // which the system page then displays.
    const BaseModelResolution resolution = SelectPrinterModel(
        {ShownModelName, record.Value(PrinterListRecord::ToolVersionId), txtPrtVpidTemp->text()});
    txtPrtVpidS->setText(resolution.FeatureVidPidText);
    // Shows "VPID:" with the id when there is one, a bare "VPID:" with the debug marker, and
    // nothing otherwise.
    if (!CurrentPrinter.CurrentVidPid.isEmpty())
        edtInfo_PrtVpid->setText("VPID:" + CurrentPrinter.CurrentVidPid);
    else
        edtInfo_PrtVpid->setText(HasDebugMarker() ? "VPID:" : QString());
    edtInfo_PrtName->setText(resolution.Shown);
    edtPrtBasName->setText(resolution.Base);

    CurrentPrinter.CurrentPort = record.Value(PrinterListRecord::PortString);
    TDevNewPrt *port = TarqPrinter();
    if (port != nullptr) {
        port->PortTypeText = record.Value(PrinterListRecord::PortType);
        port->PortTypeCode = TDevNewPrt::GetPortTypeCode(port->PortTypeText);
    }
    // The TSPL object is made for the fixed model name, whatever the model.
    CurrentPrinter.LastPortResult = TsplPrinterCreate(CatalogueName(CatalogueModel::Kel5));
    txtMap->setText(CurrentPrinter.SdkModelName);
    // A nonzero create result is reported, and the selection still goes on to the gating.
    if (CurrentPrinter.LastPortResult != 0)
        ShowErrorBox(LinkFailureText(CommonText("_Err_CreatePrinter"), CurrentPrinter.LastPortResult));

    // The gating runs after the resolution, so it sees the new model, name and port.
    GateFunctionButtons();

    // The port object receives the protocol, the names, the port text and the handle after the
    // create and the gating.
    if (port != nullptr) {
        port->SetProtocol(CurrentPrinter.CurrentProtocolType);
        port->PortObject()->BaseModel = CurrentPrinter.CurrentModel;
        port->PortObject()->SdkModelName = CurrentPrinter.SdkModelName;
        port->PortString = CurrentPrinter.CurrentPort;
        port->PortObject()->SetHandle(GetPrinterHandle());
    }
}

// ---- Functions ----------------------------------------------------------------

QPushButton *T_frmMain_Label::FunctionButtonWidget(FunctionButton button) const
{
    // Finds the widget by object name among the function page's direct children. A name with no
    // widget gives null.
    return gpbFunction->findChild<QPushButton *>(FunctionButtonName(button), Qt::FindDirectChildrenOnly);
}

void T_frmMain_Label::GateFunctionButtons()
{
    const FunctionGating gating = ::GateFunctionButtons(CurrentGatingInput());
    for (const GatedButton &gated : gating.Buttons) {
        QPushButton *button = FunctionButtonWidget(gated.Button);
        // Only visible buttons move, so a hidden button keeps its last position. The cell position
        // uses the button's own width, which fitToTexts has made the same for all of them.
        if (gated.Visible)
            button->move(GridCellPosition(gated.Cell, button->width(), button->height()));
        button->setVisible(gated.Visible);
    }
    sbtnSysPara->setVisible(gating.SystemPageVisible);
    LayoutWindow(gating.GridCount);
}

// The pages sized to the grid, the buttons under them, and the window around.
void T_frmMain_Label::LayoutWindow(int gridCount)
{
    // Button4's height serves as the row height for the whole grid.
    const int gridHeight = GridHeight(gridCount, Button4->height());
    // The page-button strip goes 6 below the list and the function page 6 below the strip. The
    // page is the grid plus 30, and the system page takes the same rectangle.
    scrollboxA->move(lvPrinterList->x(), lvPrinterList->y() + lvPrinterList->height() + 6);
    scrollboxA->show();
    gpbFunction->setGeometry(gpbFunction->x(), scrollboxA->y() + scrollboxA->height() + 6, gpbFunction->width(),
                             gridHeight + 30);
    sboxSysPara->setGeometry(gpbFunction->geometry());
    mmoInfo->resize(sboxSysPara->width() - 12, mmoInfo->height());

    const WindowButtons buttons = DecideWindowButtons(CurrentGatingInput());
    const int bottomTop = gpbFunction->y() + gpbFunction->height() + 10;
    btnDFU->move(btnDFU->x(), bottomTop);
    // Right of the firmware button with the gap the other button there has.
    btnFWAllUpdate->move(btnDFU->x() + btnDFU->width() + ButtonGap, bottomTop);
    btnFWAllUpdate->setVisible(buttons.FwAllUpdateVisible);
    for (QPushButton *button : {btnLabelSensorPrintImage, btnQuit, btnMore})
        button->move(button->x(), bottomTop);
    // DFU2 takes the same place as the batch-update button.
    btnDFU2->move(btnDFU->x() + btnDFU->width() + ButtonGap, bottomTop);
    btnMore->setVisible(buttons.MoreVisible);
    // Window height = page top + grid + a button + 80. For example, 220 + 200 + 28 + 80 = 528 for
    // a 200-pixel grid.
    resize(width(), gpbFunction->y() + gridHeight + btnQuit->height() + 80);
    // The rows are stacked again at every gating, which outside developer mode also resets the
    // window width.
    StackInfoRows();
    mitemTest->menuAction()->setVisible(buttons.TestMenuVisible);
    btnDFU->setVisible(buttons.DfuVisible);
}

PreCheckResult T_frmMain_Label::CheckBeforeFunction()
{
    // The reselection runs SelectPrinter, so the CurrentPrinter values and the gating are fresh
    // before each function.
    return ::CheckBeforeFunction([this] { SelectPrinter(); });
}

FunctionHooks T_frmMain_Label::Hooks()
{
    FunctionHooks hooks;
    // Hooks holds the Kept of this moment, so texts loaded later reach only later clicks. The
    // lambdas capture this window.
    hooks.PreCheck = [this] { return CheckBeforeFunction(); };
    hooks.ShowProtocolText = [this](const QString &text) { txtProtocolType->setText(text); };
    hooks.DialogParent = this;
    hooks.Texts = Kept;
    return hooks;
}

void T_frmMain_Label::mitemGetPrtBasNameClick()
{
    // Does nothing while no row is selected.
    const int row = selectedRow();
    if (row < 0)
        return;
    const PrinterListRecord &record = Records[row];
    ShowResolvedBaseModel({record.Value(PrinterListRecord::Model), record.Value(PrinterListRecord::ToolVersionId),
                           txtPrtVpidTemp->text()});
}

void T_frmMain_Label::btnAddPrinterClick()
{
    // With nothing selected, the remembered row is selected first.
    if (selectedRow() < 0)
        selectRow(RememberedIndex);
    PrinterManageRequest request;
    request.DialogMode = PrinterManageRequest::Add;
    // Only an accepted dialog reloads the list, and the new printer is taken to be the last row.
    if (CurrentMainWindowDialogs().ShowPrinterManage(this, request)) {
        fillPrinterRows();
        selectRow(lvPrinterList->topLevelItemCount() - 1);
        SelectPrinter();
    }
    updateDeleteButton();
}

void T_frmMain_Label::btnModifyPrinterClick()
{
    if (selectedRow() < 0)
        selectRow(RememberedIndex);
    // The request is built from RememberedIndex, not from the view. QList::value gives an empty
    // record when the index is out of range.
    const PrinterListRecord record = Records.value(RememberedIndex);
    PrinterManageRequest request;
    request.DialogMode = PrinterManageRequest::Modify;
    request.RowIndex = RememberedIndex;
    request.ShownName = ShownModelName;
    request.PortType = record.Value(PrinterListRecord::PortType);
    request.PortString = record.Value(PrinterListRecord::PortString);
    // A network port is passed without its "NET," prefix, so "NET,host" becomes "host".
    if (request.PortString.contains("NET"))
        request.PortString.remove("NET,");
    request.Notes = record.Value(PrinterListRecord::Notes);
    request.ToolVersionId = record.Value(PrinterListRecord::ToolVersionId);
    if (CurrentMainWindowDialogs().ShowPrinterManage(this, request)) {
        fillPrinterRows();
        selectRow(RememberedIndex);
        SelectPrinter();
    }
    updateDeleteButton();
}

void T_frmMain_Label::btnDeletePrinterClick()
{
    if (selectedRow() < 0)
        selectRow(RememberedIndex);
    const int row = selectedRow();
    // No row or a cancelled confirm changes nothing.
    if (row < 0 || !AskOkCancel(Kept.DeletePrinterConfirm))
        return;
    QList<PrinterListRecord> remaining = Records;
    remaining.removeAt(row);
    // The file is saved first, in the five-field layout. Records and the view lose the row only
    // when the save succeeds.
    if (!savePrinterList(remaining, PrinterListLayout::FiveFields))
        return; // the list stays as the file still has it
    Records = remaining;
    delete lvPrinterList->takeTopLevelItem(row);
    // The next row takes the deleted row's place, or the new last row when the last one was
    // deleted.
    selectRow(std::min(row, lvPrinterList->topLevelItemCount() - 1));
    SelectPrinter();
    updateDeleteButton();
}

void T_frmMain_Label::btnIPMessageClick()
{
    // Cleared so that a cancelled or empty discovery changes nothing.
    ChosenIp.clear();
    if (!CurrentMainWindowDialogs().ShowDiscovery(this) || ChosenIp.isEmpty())
        return;
    QList<PrinterListRecord> records;
    QString error;
    // The file is read again rather than taken from Records. Only the remembered row's port string
    // is replaced, with "NET," followed by the chosen address.
    if (!LoadPrinterListFile(PrinterListPath(), records, error)) {
        ShowErrorBox(error);
        return;
    }
    if (RememberedIndex >= records.size())
        return; // the file lost the line meanwhile: nothing to change
    records[RememberedIndex].SetValue(PrinterListRecord::PortString, "NET," + ChosenIp);
    if (!savePrinterList(records, PrinterListLayout::AsStored))
        return;
    fillPrinterRows();
    selectRow(RememberedIndex);
    SelectPrinter();
}

void T_frmMain_Label::btnConnectTestClick()
{
    if (selectedRow() < 0)
        selectRow(RememberedIndex);
    // Unlike OpenSelectedPort, only a result of 0 counts as connected here. The port-specific
    // close runs either way.
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult != 0)
        ShowErrorBox(LinkFailureText(CommonText("_Err_OpenPort"), CurrentPrinter.LastPortResult));
    else
        ShowInfoBox(CommonText("_ConnectOK"));
    TsplPortCloseFor(CurrentPrinter.CurrentPort);
}
