/*
 * A raw command console for the current printer. The user writes pages in text or hex, sends the
 * current page once or on a timer, can read a reply, and on a DPL printer can switch control-code
 * sets. Every exchange goes through the TSPL link wrappers, and each result is stored in
 * LastLinkResult. On the first show the dialog creates the printer object and asks for the printer
 * language and control-code set, kept in ppl_ and codeSet_. The port is opened for each exchange,
 * and a running loop keeps it open until StopLoop or FormClose.
 */
#include "CommandTestDialog.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "CommandChannel.h"
#include "ConsoleModelLists.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TestPrintDialogParts.h"
#include "Waits.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

const std::array<const char *, 28> T_frmCommandTest::TextKeys = {
    "FormCommandTest_Caption",         "FormCommandTest_btnLoadFilee",      "FormCommandTest_lblReadData",
    "FormCommandTest_btnReadData",     "FormCommandTest_gpbDataType",       "FormCommandTest_rdoChar",
    "FormCommandTest_rdoHex",          "FormCommandTest_chkRecycle",        "FormCommandTest_lblRecycleTimes",
    "FormCommandTest_lblRecycleTerTime", "FormCommandTest_chkSendAndRead",  "FormCommandTest_lblReadDataLen",
    "FormCommandTest_lblSendTip",      "FormCommandTest_PopMenu_Copy",      "FormCommandTest_PopMenu_Paste",
    "FormCommandTest_btnClearCurTab",  "FormCommandTest_btnClearAllTab",    "FormCommandTest_btnSend1",
    "FormCommandTest_btnSend2",        "FormPrintTextLabel_lblControlCode", "FormPrintTextLabel_lblStandard",
    "FormPrintTextLabel_lblAlternate", "FormPrintTextLabel_lblAlternate2",  "SendTip",
    "SendOkTip",                       "msgSRP",                            "_Close",
    "_Err_WriteData",
};

namespace {
// The pause between a single send and the read of its reply.
constexpr int SendReadWaitMs = 1000;
// The shorter pause between each loop write and its read.
constexpr int LoopReadWaitMs = 100;
// The pause and retry count that the read button passes to TsplReadDataRetry.
constexpr int ReadRetryPauseMs = 100;
constexpr int ReadRetries = 2;
// How long the "sent" label stays visible after a single send.
constexpr int HintShowMs = 3000;
// Kept as the program has always shown it.
const char *const ChooseControlCodeText = "请选择控制字符:";

// The set buttons in the order of ControlCodeSets, with their caption keys.
const char *const SetButtonNames[] = {"btnStandard", "btnAlternate", "btnAlternate2"};
// In the same order as ControlCodeSets, so ShowControlCodeSet can index it by codeSet_'s position
// in that array.
const char *const SetCaptionKeys[] = {"FormPrintTextLabel_lblStandard", "FormPrintTextLabel_lblAlternate",
                                      "FormPrintTextLabel_lblAlternate2"};
// The object names of the code buttons, in ControlCodeButton order, as in ControlCodePlaceholders.
const char *const CodeButtonNames[] = {"SOH", "STX", "CR", "ESC", "CountBy"};

// A file's text: UTF-8 when it reads as UTF-8, otherwise the ANSI code page.
QString fileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // hasError covers the whole buffer, so one invalid UTF-8 sequence anywhere sends the entire
    // file through FromAnsi.
    return utf8.hasError() ? FromAnsi(bytes) : text;
}

// What one read of the TSPL link brought.
QByteArray readReply(int length)
{
    QByteArray buffer(length, '\0');
    int count = 0;
    LastLinkResult = TsplReadData(buffer.data(), length, count);
    // Clamping stops a negative or oversized count from taking bytes that were never read. A
    // failed read gives an empty array, which callers treat as nothing received.
    return LastLinkResult == 0 ? buffer.left(std::clamp(count, 0, length)) : QByteArray();
}

int writeBytes(const QByteArray &bytes)
{
    // The size is narrowed to int for the link call. The result is also kept in LastLinkResult for
    // the error box.
    LastLinkResult = TsplWriteData(bytes.constData(), static_cast<int>(bytes.size()));
    return LastLinkResult;
}
} // namespace

T_frmCommandTest::T_frmCommandTest(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmCommandTest");
    tabCommandPages = MakeNamed<QTabWidget>(this, "tabCommandPages");
    PopMenu = MakeNamed<QMenu>(this, "PopMenu");
    PopMenuCopy = PopMenu->addAction(QString());
    PopMenuPaste = PopMenu->addAction(QString());
    // Each page is an editor on its own tab, named "P1" and "RE1" and so on. The event filter lets
    // eventFilter screen the keys typed in hex mode.
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        const QString number = QString::number(i + 1);
        auto *tab = MakeNamed<QWidget>(tabCommandPages, "P" + number);
        auto *page = MakeNamed<QPlainTextEdit>(tab, "RE" + number);
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        page->installEventFilter(this);
        connect(page, &QPlainTextEdit::customContextMenuRequested, this,
                [this, page](const QPoint &at) { PopMenu->exec(page->mapToGlobal(at)); });
        auto *tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        tabLayout->addWidget(page);
        tabCommandPages->addTab(tab, number);
        Pages[i] = page;
    }

    txtLoadFileName = MakeNamed<QLineEdit>(this, "txtLoadFileName");
    txtLoadFileName->setReadOnly(true);
    btnLoadFile = MakeNamed<QPushButton>(this, "btnLoadFile");

    gpbDataType = MakeNamed<QGroupBox>(this, "gpbDataType");
    rdoChar = MakeNamed<QRadioButton>(gpbDataType, "rdoChar");
    rdoHex = MakeNamed<QRadioButton>(gpbDataType, "rdoHex");
    // Hex is the default mode, so key screening is active from the start.
    rdoHex->setChecked(true);
    auto *typeRow = new QHBoxLayout(gpbDataType);
    typeRow->addWidget(rdoChar);
    typeRow->addWidget(rdoHex);

    gControlCode = MakeNamed<QGroupBox>(this, "gControlCode");
    btnStandard = MakeNamed<QPushButton>(gControlCode, SetButtonNames[0]);
    btnAlternate = MakeNamed<QPushButton>(gControlCode, SetButtonNames[1]);
    btnAlternate2 = MakeNamed<QPushButton>(gControlCode, SetButtonNames[2]);
    auto *setRow = new QHBoxLayout(gControlCode);
    for (QPushButton *button : {btnStandard, btnAlternate, btnAlternate2})
        setRow->addWidget(button);

    gCode = MakeNamed<QGroupBox>(this, "gCode");
    auto *codeRow = new QHBoxLayout(gCode);
    for (int i = 0; i < ControlCodeButtonCount; ++i) {
        QPushButton *button = MakeNamed<QPushButton>(gCode, CodeButtonNames[i]);
        button->setText(QString::fromLatin1(ControlCodePlaceholders[i]));
        CodeButtons[static_cast<std::size_t>(i)] = button;
        codeRow->addWidget(button);
    }

    chkRecycle = MakeNamed<QCheckBox>(this, "chkRecycle");
    lblRecycleTerTime = MakeLabel(this, "lblRecycleTerTime");
    txtSleepTime = MakeNamed<QLineEdit>(this, "txtSleepTime");
    // At most six digits. The box is enabled only while looping is checked and no loop is running.
    txtSleepTime->setValidator(DigitsOnlyValidator(txtSleepTime, 6));
    txtSleepTime->setText("1000");
    txtSleepTime->setEnabled(false);
    Label4 = MakeLabel(this, "Label4", "(>100ms)");
    lblRecycleTimes = MakeLabel(this, "lblRecycleTimes");

    chkSendAndRead = MakeNamed<QCheckBox>(this, "chkSendAndRead");
    lblReadDataLen = MakeLabel(this, "lblReadDataLen");
    txtReadLen = MakeNamed<QLineEdit>(this, "txtReadLen");
    txtReadLen->setValidator(DigitsOnlyValidator(txtReadLen, 3));
    // Starts at the longest read that FitReadLength allows.
    txtReadLen->setText(QString::number(MaxReadLength));
    btnSend = MakeNamed<QPushButton>(this, "btnSend");
    lblSendTip = MakeLabel(this, "lblSendTip");
    lblSendTip->setVisible(false);

    lblReadData = MakeLabel(this, "lblReadData");
    btnReadData = MakeNamed<QPushButton>(this, "btnReadData");
    txtReadData = MakeNamed<QPlainTextEdit>(this, "txtReadData");
    txtReadData->setReadOnly(true);

    btnClearCurTab = MakeNamed<QPushButton>(this, "btnClearCurTab");
    btnClearAllTab = MakeNamed<QPushButton>(this, "btnClearAllTab");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");

    timSend = MakeNamed<QTimer>(this, "timSend");
    timHintTip = MakeNamed<QTimer>(this, "timHintTip");
    // Single-shot: each send restarts it, and its timeout hides lblSendTip.
    timHintTip->setSingleShot(true);
    timHintTip->setInterval(HintShowMs);

    // Number boxes are as wide as their longest number, no wider.
    for (QLineEdit *box : {txtSleepTime, txtReadLen})
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000000") + 12);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtLoadFileName, 1);
    fileRow->addWidget(btnLoadFile);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(gpbDataType);
    groupRow->addWidget(gControlCode);
    groupRow->addStretch();
    auto *codeGroupRow = new QHBoxLayout;
    codeGroupRow->addWidget(gCode);
    codeGroupRow->addStretch();
    auto *loopRow = new QHBoxLayout;
    for (QWidget *control : std::initializer_list<QWidget *>{chkRecycle, lblRecycleTerTime, txtSleepTime, Label4,
                                                             lblRecycleTimes})
        loopRow->addWidget(control);
    loopRow->addStretch();
    auto *sendRow = new QHBoxLayout;
    for (QWidget *control : std::initializer_list<QWidget *>{chkSendAndRead, lblReadDataLen, txtReadLen})
        sendRow->addWidget(control);
    sendRow->addStretch();
    sendRow->addWidget(lblSendTip);
    sendRow->addWidget(btnSend);
    auto *readRow = new QHBoxLayout;
    readRow->addWidget(lblReadData);
    readRow->addStretch();
    readRow->addWidget(btnReadData);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(btnClearCurTab);
    bottomRow->addWidget(btnClearAllTab);
    bottomRow->addStretch();
    bottomRow->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    // The pages get three parts of the spare height and the read box one.
    layout->addWidget(tabCommandPages, 3);
    layout->addLayout(fileRow);
    layout->addLayout(groupRow);
    layout->addLayout(codeGroupRow);
    layout->addLayout(loopRow);
    layout->addLayout(sendRow);
    layout->addLayout(readRow);
    layout->addWidget(txtReadData, 1);
    layout->addLayout(bottomRow);
    setMinimumSize(640, 560);

    connect(PopMenuCopy, &QAction::triggered, this, [this] { CurrentPage()->copy(); });
    connect(PopMenuPaste, &QAction::triggered, this, [this] { CurrentPage()->paste(); });
    connect(btnLoadFile, &QPushButton::clicked, this, &T_frmCommandTest::btnLoadFileClick);
    // toggled fires both when rdoHex is checked and when it is unchecked, so each switch between
    // the two exclusive buttons converts the page once.
    connect(rdoHex, &QRadioButton::toggled, this, &T_frmCommandTest::CommandChange);
    connect(chkRecycle, &QCheckBox::toggled, this, &T_frmCommandTest::chkRecycleClick);
    for (QLineEdit *box : {txtSleepTime, txtReadLen})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { txtNumberExit(box); });
    connect(btnSend, &QPushButton::clicked, this, &T_frmCommandTest::btnSendClick);
    connect(btnReadData, &QPushButton::clicked, this, &T_frmCommandTest::btnReadDataClick);
    connect(btnClearCurTab, &QPushButton::clicked, this, &T_frmCommandTest::btnClearCurTabClick);
    connect(btnClearAllTab, &QPushButton::clicked, this, &T_frmCommandTest::btnClearAllTabClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    const std::array<QPushButton *, 3> setButtons = {btnStandard, btnAlternate, btnAlternate2};
    for (std::size_t i = 0; i < setButtons.size(); ++i)
        connect(setButtons[i], &QPushButton::clicked, this, [this, i] { SetConrolCode(ControlCodeSets[i]); });
    for (int i = 0; i < ControlCodeButtonCount; ++i)
        connect(CodeButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { CodeClick(static_cast<ControlCodeButton>(i)); });
    connect(timSend, &QTimer::timeout, this, &T_frmCommandTest::timSendTimer);
    connect(timHintTip, &QTimer::timeout, this, [this] { lblSendTip->setVisible(false); });

    // btnLoadFileClick gets its path from this function; an empty path means the user cancelled.
    ChooseFile = [this] { return QFileDialog::getOpenFileName(this); };
    // The captions are set now so the dialog is complete before it is shown; FormShow sets them
    // again.
    InitLanguage();
}

QPlainTextEdit *T_frmCommandTest::CurrentPage() const
{
    const int index = tabCommandPages->currentIndex();
    // When no tab is selected (index -1), the first page is used.
    return Pages[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

void T_frmCommandTest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events must not create the printer object or query the printer again.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void T_frmCommandTest::FormShow()
{
    LoadWindowIcon(this);
    loopCount_ = 0;
    InitLanguage();
    ApplyLanguageFont(this);

    // A creation failure is reported, but the query below still goes ahead.
    const int created = TsplPrinterCreate(CatalogueName(CatalogueModel::Kel9));
    if (created != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_CreatePrinter", created));

    // Models outside the DPL list are never asked for codes; their code groups are hidden.
    if (!IsInCommaList(CurrentPrinter.CurrentDisplayName, QString::fromUtf8(ConsoleModelLists.ConsoleDplModels)))
        ShowCodeGroups(false);
    else if (!ReadPrinterCodes())
        return; // stopped with its box
    TsplPortClose();
}

bool T_frmCommandTest::ReadPrinterCodes()
{
    // The window paints while the printer answers; nothing else may start meanwhile.
    EnableExchangeControls(false);
    // ppl_ is read only when the port opened; otherwise it keeps its earlier value.
    const bool opened = OpenPort();
    if (opened)
        CmdGetValPainting(PrinterCMD::Ppl, ppl_);
    QString codes;
    // The control-code set is requested only from a printer whose language answer is "dpl".
    if (opened && ppl_ == "dpl")
        CmdGetValPainting(PrinterCMD::ControlCodes, codes);
    // The controls are re-enabled before any box appears, whatever the outcome.
    EnableExchangeControls(true);
    if (!opened)
        return false;
    if (ppl_ != "dpl") {
        ShowCodeGroups(false);
        return true;
    }
    if (codes.isEmpty()) {
        ShowErrorBox(CommonText("_Err_ReadData"));
        return false;
    }
    // An answer that matches no set leaves codeSet_ null. The caption then names no set, and
    // CodeClick refuses to insert codes.
    codeSet_ = FindControlCodeSet(codes);
    ShowControlCodeSet();
    return true;
}

void T_frmCommandTest::ShowCodeGroups(bool shown)
{
    gControlCode->setVisible(shown);
    gCode->setVisible(shown);
}

void T_frmCommandTest::InitLanguage()
{
    setWindowTitle(UiText("FormCommandTest_Caption"));
    btnLoadFile->setText(UiText("FormCommandTest_btnLoadFilee"));
    lblReadData->setText(UiText("FormCommandTest_lblReadData"));
    btnReadData->setText(UiText("FormCommandTest_btnReadData"));
    gpbDataType->setTitle(UiText("FormCommandTest_gpbDataType"));
    rdoChar->setText(UiText("FormCommandTest_rdoChar"));
    rdoHex->setText(UiText("FormCommandTest_rdoHex"));
    chkRecycle->setText(UiText("FormCommandTest_chkRecycle"));
    // After a loop, the count comes before the caption, for example "12" followed by the caption
    // text.
    lblRecycleTimes->setText(loopCount_ == 0 ? UiText("FormCommandTest_lblRecycleTimes")
                                             : QString::number(loopCount_) + UiText("FormCommandTest_lblRecycleTimes"));
    lblRecycleTerTime->setText(UiText("FormCommandTest_lblRecycleTerTime"));
    chkSendAndRead->setText(UiText("FormCommandTest_chkSendAndRead"));
    lblReadDataLen->setText(UiText("FormCommandTest_lblReadDataLen"));
    lblSendTip->setText(UiText("FormCommandTest_lblSendTip"));
    PopMenuCopy->setText(UiText("FormCommandTest_PopMenu_Copy"));
    PopMenuPaste->setText(UiText("FormCommandTest_PopMenu_Paste"));
    btnClearCurTab->setText(UiText("FormCommandTest_btnClearCurTab"));
    btnClearAllTab->setText(UiText("FormCommandTest_btnClearAllTab"));
    btnClose->setText(CommonText("_Close"));
    // The caption follows looping_, so a language change during a loop keeps the stop caption.
    btnSend->setText(UiText(looping_ ? "FormCommandTest_btnSend2" : "FormCommandTest_btnSend1"));
    btnStandard->setText(UiText(SetCaptionKeys[0]));
    btnAlternate->setText(UiText(SetCaptionKeys[1]));
    btnAlternate2->setText(UiText(SetCaptionKeys[2]));
    ShowControlCodeSet();
}

void T_frmCommandTest::ShowControlCodeSet()
{
    QString caption = UiText("FormPrintTextLabel_lblControlCode") + ":";
    // codeSet_ only ever points into ControlCodeSets, set either by FindControlCodeSet or by a set
    // button, so the difference is 0, 1 or 2.
    if (codeSet_ != nullptr)
        caption += UiText(SetCaptionKeys[codeSet_ - ControlCodeSets.data()]);
    gControlCode->setTitle(caption);
}

bool T_frmCommandTest::SendsDpl() const
{
    // ppl_ stays empty until ReadPrinterCodes fills it, so a model in the DPL list sends plain
    // bytes until then.
    return ppl_ == "dpl" && IsCurrentModelIn(QString::fromUtf8(ConsoleModelLists.ConsoleDplModels));
}

bool T_frmCommandTest::OpenPort()
{
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    // 5 means the printer object already holds another port open; the exchange then goes ahead on
    // that port.
    if (opened == 0 || opened == 5)
        return true;
    ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
    return false;
}

void T_frmCommandTest::EnableExchangeControls(bool enabled)
{
    // Disables only the controls that talk to the printer; the pages and the mode buttons stay
    // usable.
    for (QWidget *control : std::initializer_list<QWidget *>{btnSend, btnReadData, btnStandard, btnAlternate,
                                                             btnAlternate2})
        control->setEnabled(enabled);
}

bool T_frmCommandTest::eventFilter(QObject *watched, QEvent *event)
{
    // Only the pages have this filter installed, and keys are screened only in hex mode.
    if (event->type() == QEvent::KeyPress && rdoHex->isChecked()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (copy, paste, undo) and keys without text pass.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Returning true swallows the key, so the character never reaches the page. Pasted text is
        // not screened; CreateSendByteArray rejects whatever does not parse.
        if (!shortcut && !key->text().isEmpty() && !CheckImportNumber(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool T_frmCommandTest::CheckImportNumber(const QString &typed) const
{
    // Allows backspace, Return, blank, the hex digits and Delete. Commas, tabs and "x" cannot be
    // typed, even though the parser accepts them.
    static const QString allowed = QStringLiteral("\b\r 0123456789ABCDEFabcdef\x7F");
    return std::all_of(typed.begin(), typed.end(), [](QChar c) { return allowed.contains(c); });
}

void T_frmCommandTest::txtNumberExit(QLineEdit *box)
{
    // The box decides the fitter: the interval box uses FitLoopInterval and any other box uses
    // FitReadLength.
    box->setText(box == txtSleepTime ? FitLoopInterval(box->text()) : FitReadLength(box->text()));
}

void T_frmCommandTest::chkRecycleClick()
{
    // The interval cannot change while a loop runs; StopLoop re-enables the box according to the
    // check box.
    txtSleepTime->setEnabled(chkRecycle->isChecked() && !looping_);
}

void T_frmCommandTest::btnSendClick()
{
    // While a loop runs, the send button acts as the stop button.
    if (looping_) {
        StopLoop();
        return;
    }
    const QString text = TypedText(CurrentPage());
    if (text.isEmpty())
        return;
    // Placeholders are expanded only for a DPL printer with a known set; otherwise they are sent
    // as written.
    const ControlCodeSet *dplSet = SendsDpl() ? codeSet_ : nullptr;
    QByteArray buffer;
    if (rdoChar->isChecked()) {
        buffer = ToAnsi(dplSet != nullptr ? ReplaceConrolCode(text, *dplSet) : text);
    } else {
        // A page that does not parse is refused whole: half a command must not reach the printer.
        const SendByteArray parsed = CreateSendByteArray(text, dplSet);
        if (!parsed.Ok) {
            ShowErrorBox(CommandErrorText(parsed));
            return;
        }
        buffer = parsed.Bytes;
    }
    if (buffer.isEmpty())
        return;
    // The read length is fitted first, so readLength_ is between 1 and 256 even if the user never
    // left the box.
    txtNumberExit(txtReadLen);
    readLength_ = txtReadLen->text().toInt();
    // Parsing happens before opening, so a page that fails to parse opens no port.
    if (!OpenPort())
        return;
    sendBuffer_ = buffer;
    if (chkRecycle->isChecked()) {
        // The port stays open for the loop's ticks; StopLoop closes it.
        StartLoop();
        return;
    }

    EnableExchangeControls(false);
    if (writeBytes(sendBuffer_) != 0) {
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", LastLinkResult));
        EnableExchangeControls(true);
        return;
    }
    ShowInfoBox(UiLanguageText("SendTip"));
    lblSendTip->setVisible(true);
    timHintTip->start();
    if (chkSendAndRead->isChecked()) {
        // The reply is read after a fixed pause. An empty read counts as an error only in this
        // single-send path.
        WaitWithMessages(SendReadWaitMs);
        const QByteArray reply = readReply(readLength_);
        if (reply.isEmpty())
            ShowErrorBox(CommonText("_Err_ReadData"));
        else
            AppendReceived(reply);
    }
    EnableExchangeControls(true);
}

void T_frmCommandTest::StartLoop()
{
    looping_ = true;
    btnSend->setText(UiText("FormCommandTest_btnSend2"));
    // Fitting first guarantees an interval of at least 100 ms.
    txtNumberExit(txtSleepTime);
    txtSleepTime->setEnabled(false);
    EnableExchangeControls(false);
    // EnableExchangeControls also disabled the send button, which is re-enabled here because it
    // now stops the loop.
    btnSend->setEnabled(true); // it stops the loop
    timSend->setInterval(txtSleepTime->text().toInt());
    timSend->start();
}

void T_frmCommandTest::StopLoop()
{
    looping_ = false;
    btnSend->setText(UiText("FormCommandTest_btnSend1"));
    timSend->stop();
    txtSleepTime->setEnabled(chkRecycle->isChecked());
    EnableExchangeControls(true);
    // Closes the port that the loop kept open.
    TsplPortClose();
}

void T_frmCommandTest::timSendTimer()
{
    // A tick that comes while the last one waits for its reply is skipped.
    if (!looping_ || ticking_)
        return;
    ticking_ = true;
    // A failed write does not stop the loop; the counter counts ticks, not successful writes.
    writeBytes(sendBuffer_);
    ++loopCount_;
    lblRecycleTimes->setText(QString::number(loopCount_) + UiText("FormCommandTest_lblRecycleTimes"));
    if (chkSendAndRead->isChecked()) {
        WaitWithMessages(LoopReadWaitMs);
        // The loop may have stopped during the wait, closing the port, and then nothing is read.
        if (looping_)
            AppendReceived(readReply(readLength_));
    }
    ticking_ = false;
}

void T_frmCommandTest::btnReadDataClick()
{
    txtNumberExit(txtReadLen);
    const int length = txtReadLen->text().toInt();
    EnableExchangeControls(false);
    if (OpenPort()) {
        QByteArray buffer(length, '\0');
        int count = 0;
        // The result is stored in LastLinkResult but not shown. Only the reported count of bytes,
        // clamped to the buffer, is appended.
        LastLinkResult = TsplReadDataRetry(buffer.data(), length, count, ReadRetryPauseMs, ReadRetries);
        AppendReceived(buffer.left(std::clamp(count, 0, length)));
        TsplPortClose();
    }
    EnableExchangeControls(true);
}

void T_frmCommandTest::AppendReceived(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Moves to the end first, so output is appended wherever the user left the cursor.
    txtReadData->moveCursor(QTextCursor::End);
    txtReadData->insertPlainText(ReceivedAsHex(bytes));
}

void T_frmCommandTest::SetPageText(QPlainTextEdit *page, const QString &text)
{
    QString lines = text;
    // For example, "A\r\nB" from a loaded file becomes "A\nB", so no stray CR shows in the editor.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    page->setPlainText(lines);
}

void T_frmCommandTest::CommandChange()
{
    QPlainTextEdit *page = CurrentPage();
    // A DPL page is cleared rather than converted. Only the current page changes; the other pages
    // keep their former form.
    if (SendsDpl()) {
        page->clear();
        return;
    }
    const QString text = TypedText(page);
    SetPageText(page, rdoHex->isChecked() ? PageTextToHex(text) : PageHexToText(text));
}

void T_frmCommandTest::btnLoadFileClick()
{
    const QString path = ChooseFile();
    if (path.isEmpty())
        return;
    // The path is shown even if the file then fails to open.
    txtLoadFileName->setText(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    // In hex mode the page shows the file's bytes as hex; in text mode it shows the decoded text.
    SetPageText(CurrentPage(), rdoHex->isChecked() ? ReceivedAsHex(bytes) : fileText(bytes));
}

void T_frmCommandTest::btnClearCurTabClick()
{
    CurrentPage()->clear();
    // Also clears the received data.
    txtReadData->clear();
}

void T_frmCommandTest::btnClearAllTabClick()
{
    for (QPlainTextEdit *page : Pages)
        page->clear();
    txtReadData->clear();
}

void T_frmCommandTest::CodeClick(ControlCodeButton button)
{
    if (codeSet_ == nullptr) {
        // Without a known set there is no code to insert; the box also shows the last link result.
        ShowErrorBox(QString::fromUtf8(ChooseControlCodeText) + QString::number(LastLinkResult));
        return;
    }
    QPlainTextEdit *page = CurrentPage();
    QString insert = QString::fromLatin1(ControlCodePlaceholders[static_cast<std::size_t>(button)]);
    if (rdoHex->isChecked()) {
        // A blank on either side keeps the code a token of its own.
        const QString before = page->toPlainText().left(page->textCursor().position());
        // A blank or comma before the cursor already separates the token, so no leading blank is
        // added.
        const bool separated = before.isEmpty() || before.back().isSpace() || before.back() == ',';
        insert = (separated ? QString() : QStringLiteral(" ")) + GetCode(*codeSet_, button) + " ";
    }
    // In text mode the placeholder itself goes in, and ReplaceConrolCode swaps it for the code's
    // character at send time.
    page->insertPlainText(insert);
    page->setFocus();
}

void T_frmCommandTest::SetConrolCode(const ControlCodeSet &chosen)
{
    EnableExchangeControls(false);
    if (!OpenPort()) {
        EnableExchangeControls(true);
        return;
    }
    // Built with the set currently in force, using 00 as STX when no set is known.
    if (writeBytes(SetChangeCommand(codeSet_, chosen)) != 0) {
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", LastLinkResult));
        TsplPortClose();
        EnableExchangeControls(true);
        return;
    }
    // codeSet_ changes only after the printer has taken the command.
    codeSet_ = &chosen;
    ShowControlCodeSet();
    ShowInfoBox(UiLanguageText("SendOkTip") + UiLanguageText("msgSRP"));
    // A reset follows the change, sent on the port that is still open.
    CmdDo(PrinterCMD::ResetPrinter);
    TsplPortClose();
    EnableExchangeControls(true);
}

void T_frmCommandTest::done(int result)
{
    // The close button, Esc and accept all end the dialog through done, so the timer stops and the
    // port closes.
    FormClose();
    QDialog::done(result);
}

void T_frmCommandTest::FormClose()
{
    timSend->stop();
    // Clearing looping_ means a tick still waiting in WaitWithMessages reads nothing afterwards.
    looping_ = false;
    TsplPortClose();
}
