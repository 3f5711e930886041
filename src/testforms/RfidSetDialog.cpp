/*
 * A dialog for the RFID unit. It writes hex tag data, reads a tag of a given byte length, does
 * both in one go, reads the power, RSSI level and version, writes the power and RSSI level, and
 * calibrates. Each button checks its inputs and then runs one exchange from RfidTagExchange inside
 * runExchange, which keeps the form disabled for the whole synchronous exchange. showOutcome turns
 * the result into the read box, a log line and a message box. cpclModel_ is set once in FormCreate
 * and decides which frames are sent and whether the version box is editable. In developer mode a
 * side panel with a numbered log and a version note is always shown; a double click on the main
 * panel toggles the log.
 */
#include "RfidSetDialog.h"

#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "ModelLists.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TestPrintDialogParts.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

// The order here is the order of the language texts the dialog uses, not the order of the
// controls.
const std::array<const char *, 27> TfrmRfidSet::TextKeys = {
    "Lang00010001", "Lang00010002", "Lang00010003", "Lang00010004", "Lang00010005", "Lang00010006",
    "Lang00010007", "Lang00010008", "Lang00010009", "Lang00010010", "Lang00010011", "Lang00010012",
    "Lang00010014", "Lang00010015", "Lang00010016", "Lang00010017", "Lang00010018", "Lang00010019",
    "Lang00010020", "Lang00010021", "Lang00010022", "Lang00010023", "Lang00010025",
    "Lang_All_00210121_12", "Lang_All_00010024_11", "Lang_All_00010023_11", "FormRfidSet_ErrWriteData",
};

namespace {
// Allowed transmit power, 0 to MaxPower. The hint label beside the box shows the same range.
constexpr int MaxPower = 150;
constexpr int MaxRssi = 255;
// Once the log holds more than this many lines, the next line clears it and numbering starts again
// at 001.
constexpr int MaxLogLines = 1000;
// In developer mode the write box starts with a pattern of every kind of digit.
const char *const TestPattern = "ABcd0123000043212222DCBA";

// As wide as the hex text of a whole tag (12 bytes, 24 digits) in the widest
// hex digit of the box's font, so a read or a write shows whole.
int wholeTagWidth(const QLineEdit *box)
{
    // The widest of the sixteen hex digits is measured because proportional fonts give digits
    // different widths.
    int widest = 0;
    for (QChar digit : QStringLiteral("0123456789ABCDEF"))
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(QString(2 * RfidMaxBytes, digit)));
    const QMargins margins = box->textMargins() + box->contentsMargins();
    return widest + margins.left() + margins.right() + 8;
}

// A text with each "%s" in turn replaced by the next value, literally.
QString filled(const QString &text, const QStringList &values)
{
    QString result = text;
    // The values fill the placeholders from left to right. For example, a text "%s to %s" with
    // {"0", "150"} becomes "0 to 150". Surplus values are ignored.
    for (const QString &value : values)
        result = ReplaceFirst(result, "%s", value);
    return result;
}
} // namespace

TfrmRfidSet::TfrmRfidSet(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmRfidSet");
    pnlC = new QWidget(this);
    pnlC->setObjectName("pnlC");
    lblRfidW = MakeLabel(pnlC, "lblRfidW");
    edtRfidW = MakeNamed<QLineEdit>(pnlC, "edtRfidW");
    // The validator accepts only hex digits, up to 24 of them, in either case; edtRfidWChange
    // upper-cases them.
    edtRfidW->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,24}"), edtRfidW));
    lblRfidIpnutLen = MakeLabel(pnlC, "lblRfidIpnutLen");
    chkWR = new QCheckBox(pnlC);
    chkWR->setObjectName("chkWR");
    btnRfidW = MakeNamed<QPushButton>(pnlC, "btnRfidW");
    lblRfidRLen = MakeLabel(pnlC, "lblRfidRLen");
    edtRfidRLen = MakeNamed<QLineEdit>(pnlC, "edtRfidRLen");
    // Digits only, at most 3. CheckReadLength still checks the range.
    edtRfidRLen->setValidator(DigitsOnlyValidator(edtRfidRLen, 3));
    lblRfidR = MakeLabel(pnlC, "lblRfidR");
    edtRfidR = MakeNamed<QLineEdit>(pnlC, "edtRfidR");
    edtRfidR->setReadOnly(true); // what the tag held; it can still be selected and copied
    btnRfidR = MakeNamed<QPushButton>(pnlC, "btnRfidR");
    lblTranPower = MakeLabel(pnlC, "lblTranPower");
    edtTranPower = MakeNamed<QLineEdit>(pnlC, "edtTranPower");
    Label1 = MakeLabel(pnlC, "Label1", "0-150");
    btnWTranPower = MakeNamed<QPushButton>(pnlC, "btnWTranPower");
    lblRssiStrength = MakeLabel(pnlC, "lblRssiStrength");
    edtRssiStrength = MakeNamed<QLineEdit>(pnlC, "edtRssiStrength");
    Label2 = MakeLabel(pnlC, "Label2", "0-255");
    btnWRssiStrength = MakeNamed<QPushButton>(pnlC, "btnWRssiStrength");
    lblRfidVersion = MakeLabel(pnlC, "lblRfidVersion");
    edtRfidVersion = MakeNamed<QLineEdit>(pnlC, "edtRfidVersion");
    btnReadPara = MakeNamed<QPushButton>(pnlC, "btnReadPara");
    btnRfidLearn = MakeNamed<QPushButton>(pnlC, "btnRfidLearn");
    pnlB = new QWidget(this);
    pnlB->setObjectName("pnlB");
    btnClose = MakeNamed<QPushButton>(pnlB, "btnClose");
    pnlSide = new QWidget(this);
    pnlSide->setObjectName("pnlSide");
    mmoInfo = new QPlainTextEdit(pnlSide);
    mmoInfo->setObjectName("mmoInfo");
    mmoInfo->setReadOnly(true);
    mmoInfo->setVisible(false);
    txtSupport_RfidVersion = MakeNamed<QLineEdit>(pnlSide, "txtSupport_RfidVersion");

    // Column 4 holds the action buttons. Columns 1 and 3 take the spare width, and the tag boxes
    // get their minimum width in FormCreate.
    auto *grid = new QGridLayout(pnlC);
    // Row, column and column span of each control.
    const struct {
        QWidget *Control;
        int Row, Column, Span;
    } places[] = {
        {lblRfidW, 0, 0, 1},        {edtRfidW, 0, 1, 3},        {btnRfidW, 0, 4, 1},
        {lblRfidIpnutLen, 1, 1, 1}, {chkWR, 1, 2, 2},
        {lblRfidRLen, 2, 0, 1},     {edtRfidRLen, 2, 1, 1},     {lblRfidR, 2, 2, 1},
        {edtRfidR, 2, 3, 1},        {btnRfidR, 2, 4, 1},
        {lblTranPower, 3, 0, 1},    {edtTranPower, 3, 1, 1},    {Label1, 3, 2, 1},
        {btnWTranPower, 3, 4, 1},
        {lblRssiStrength, 4, 0, 1}, {edtRssiStrength, 4, 1, 1}, {Label2, 4, 2, 1},
        {btnWRssiStrength, 4, 4, 1},
        {lblRfidVersion, 5, 0, 1},  {edtRfidVersion, 5, 1, 1},  {btnReadPara, 5, 3, 1},
        {btnRfidLearn, 5, 4, 1},
    };
    for (const auto &place : places)
        grid->addWidget(place.Control, place.Row, place.Column, 1, place.Span);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *closeRow = new QHBoxLayout(pnlB);
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    closeRow->addStretch();
    auto *side = new QVBoxLayout(pnlSide);
    side->addWidget(mmoInfo, 1);
    side->addWidget(txtSupport_RfidVersion);
    auto *panels = new QVBoxLayout;
    panels->addWidget(pnlC);
    panels->addStretch();
    panels->addWidget(pnlB);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addWidget(pnlSide);
    setMinimumSize(591, 359);

    // QWidget has no double-click signal, so double clicks on pnlC are caught in eventFilter.
    pnlC->installEventFilter(this);
    connect(edtRfidW, &QLineEdit::textChanged, this, &TfrmRfidSet::edtRfidWChange);
    connect(btnRfidR, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidRClick);
    connect(btnRfidW, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidWClick);
    connect(btnReadPara, &QPushButton::clicked, this, &TfrmRfidSet::btnReadParaClick);
    connect(btnWTranPower, &QPushButton::clicked, this, &TfrmRfidSet::btnWTranPowerClick);
    connect(btnWRssiStrength, &QPushButton::clicked, this, &TfrmRfidSet::btnWRssiStrengthClick);
    connect(btnRfidLearn, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidLearnClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it sets texts and measures widths on the widgets created above.
    FormCreate();
}

void TfrmRfidSet::FormCreate()
{
    // Outside developer mode the log and the version note stay out of sight.
    pnlSide->setVisible(IsDebugMode());
    // The model is looked up by name in the comma-separated RFID CPCL model list. The result
    // decides the frames RfidTagExchange sends and whether the version can be read or edited.
    cpclModel_ = IsInCommaList(CurrentPrinter.CurrentModel, QString::fromUtf8(ModelLists.RfidCpclModels));

    setWindowTitle(LangString("Lang00010014"));
    lblRfidW->setText(LangString("Lang00010015"));
    chkWR->setText(LangString("Lang00010016"));
    lblRfidRLen->setText(LangString("Lang00010017"));
    lblRfidR->setText(LangString("Lang00010018"));
    lblTranPower->setText(LangString("Lang00010019"));
    lblRssiStrength->setText(LangString("Lang00010020"));
    for (QPushButton *write : {btnRfidW, btnWTranPower, btnWRssiStrength})
        write->setText(LangString("Lang00010021"));
    for (QPushButton *read : {btnRfidR, btnReadPara})
        read->setText(LangString("Lang00010022"));
    btnClose->setText(LangString("Lang00010023"));
    btnRfidLearn->setText(LangString("Lang00010025"));
    lblRfidVersion->setText(LangString("Lang_All_00210121_12"));

    txtSupport_RfidVersion->setReadOnly(true);
    // The note differs for CPCL and other models. In developer mode it is prefixed with the
    // version caption.
    QString note = LangString(cpclModel_ ? "Lang_All_00010024_11" : "Lang_All_00010023_11");
    if (IsDebugMode())
        note = LangString("Lang_All_00210121_12") + ":" + note;
    txtSupport_RfidVersion->setText(note);
    // The note box is sized to its text plus a small margin so the note shows in full.
    txtSupport_RfidVersion->setMinimumWidth(txtSupport_RfidVersion->fontMetrics().horizontalAdvance(note) + 16);
    edtRfidVersion->setReadOnly(!cpclModel_);

    // The read length starts at 12 bytes.
    edtRfidRLen->setText("12");
    edtRfidW->setMaxLength(2 * RfidMaxBytes);
    if (IsDebugMode())
        edtRfidW->setText(QString::fromLatin1(TestPattern));
    // This clears any byte count that the test pattern's change wrote, so the label starts empty.
    lblRfidIpnutLen->clear();
    // The font has to be applied before the tag boxes are measured, because wholeTagWidth measures
    // with the box's current font.
    ApplyLanguageFont(this);
    for (QLineEdit *tagData : {edtRfidW, edtRfidR})
        tagData->setMinimumWidth(wholeTagWidth(tagData));
    // Captions keep their whole width however narrow the window gets.
    for (QWidget *control : pnlC->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(control) == nullptr)
            control->setSizePolicy(QSizePolicy::Minimum, control->sizePolicy().verticalPolicy());
}

bool TfrmRfidSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlC && event->type() == QEvent::MouseButtonDblClick)
        pnlCDblClick();
    // The event is still handed to the base class and not consumed.
    return QDialog::eventFilter(watched, event);
}

void TfrmRfidSet::pnlCDblClick()
{
    // Each double click flips the log's visibility.
    mmoInfo->setHidden(!mmoInfo->isHidden());
    // Outside developer mode the side panel follows the log, so a double click also reveals or
    // hides the version note.
    pnlSide->setVisible(IsDebugMode() || !mmoInfo->isHidden());
}

void TfrmRfidSet::edtRfidWChange()
{
    // Tag data are hex digits; letters are shown and sent in upper case.
    const QString upper = edtRfidW->text().toUpper();
    // setText fires textChanged again and re-enters this method. On that second pass the text is
    // already upper case, so the branch is skipped and there is no loop.
    if (upper != edtRfidW->text()) {
        const int cursor = edtRfidW->cursorPosition();
        edtRfidW->setText(upper);
        // setText moves the cursor to the end, so the cursor's old position is put back.
        edtRfidW->setCursorPosition(cursor);
    }
    ShowInputLength();
}

void TfrmRfidSet::ShowInputLength()
{
    const int digits = static_cast<int>(edtRfidW->text().size());
    // An odd digit count is not a whole number of bytes, so the label stays blank. For example, 24
    // digits show 12 bytes, and an empty box shows 0.
    if (digits % 2 != 0)
        lblRfidIpnutLen->clear();
    else
        lblRfidIpnutLen->setText(filled(LangString("Lang00010007"), {QString::number(digits / 2)}));
}

void TfrmRfidSet::AddLogLine(const QString &text)
{
    // An empty document still reports one block, so an empty log counts as 0 lines.
    int lines = mmoInfo->toPlainText().isEmpty() ? 0 : mmoInfo->blockCount();
    if (lines > MaxLogLines) {
        mmoInfo->clear();
        lines = 0;
    }
    // Lines are numbered from 1 and padded to at least 3 digits, so the first line reads "001:"
    // and the thousandth reads "1000:".
    mmoInfo->appendPlainText(QString("%1").arg(lines + 1, 3, 10, QChar('0')) + ":" + text);
}

void TfrmRfidSet::ShowInfo(const QString &text)
{
    ShowInfoBox(text);
}

bool TfrmRfidSet::CheckReadLength()
{
    // The text must be a whole number from 1 to RfidMaxBytes after trimming; empty or non-numeric
    // text fails.
    if (IsNumberInRange(edtRfidRLen->text(), 1, RfidMaxBytes))
        return true;
    ShowErrorBox(filled(LangString("Lang00010001"), {QString::number(RfidMaxBytes)}));
    return false;
}

bool TfrmRfidSet::CheckTranPower()
{
    if (IsNumberInRange(edtTranPower->text(), 0, MaxPower))
        return true;
    // An out-of-range power shows an information box, not an error box.
    ShowInfo(filled(LangString("Lang00010011"), {"0", QString::number(MaxPower)}));
    return false;
}

bool TfrmRfidSet::CheckRssiStrength()
{
    if (IsNumberInRange(edtRssiStrength->text(), 0, MaxRssi))
        return true;
    ShowInfo(filled(LangString("Lang00010012"), {"0", QString::number(MaxRssi)}));
    return false;
}

template <typename Exchange> void TfrmRfidSet::runExchange(QPushButton *button, Exchange exchange)
{
    // Disabling the dialog also disables all its children. This matters because waits inside the
    // exchange keep processing events, and further clicks must not start a second exchange.
    button->setEnabled(false);
    setEnabled(false);
    BeginWaitCursor(this);
    exchange();
    EndWaitCursor(this);
    // Re-enabling happens in the reverse order of disabling.
    setEnabled(true);
    button->setEnabled(true);
}

void TfrmRfidSet::showOutcome(const RfidOutcome &outcome)
{
    // Received tag data is shown and logged before the message box, so it is visible while the box
    // is open.
    if (outcome.ShowsData) {
        edtRfidR->setText(outcome.Data);
        AddLogLine(outcome.Data);
    }
    if (outcome.Kind == RfidOutcome::Box::Error)
        ShowErrorBox(LangString(outcome.TextKey));
    else if (outcome.Kind == RfidOutcome::Box::Information)
        ShowInfo(LangString(outcome.TextKey));
}

void TfrmRfidSet::tagOperation(RfidOperation operation)
{
    QPushButton *button = operation == RfidOperation::Read ? btnRfidR : btnRfidW;
    // The read length is trimmed and converted without a check here. A Write sends no read frame;
    // Read and WriteAndRead have already passed CheckReadLength.
    const int readLength = edtRfidRLen->text().trimmed().toInt();
    const QString hex = edtRfidW->text();
    // The lambda captures by reference; this works because runExchange calls it before returning.
    runExchange(button, [&] { showOutcome(RunRfidTagOperation(operation, readLength, hex, cpclModel_)); });
}

void TfrmRfidSet::btnRfidRClick()
{
    if (!CheckReadLength())
        return;
    edtRfidR->clear();
    tagOperation(RfidOperation::Read);
}

void TfrmRfidSet::btnRfidWClick()
{
    // This refreshes the byte count so the label matches the text being sent.
    ShowInputLength();
    // Only whole bytes of hex digits can be written; refuse before sending.
    if (!IsWritableHex(edtRfidW->text())) {
        ShowErrorBox(UiText("FormRfidSet_ErrWriteData"));
        return;
    }
    // A plain write needs no read length, so the length check is skipped.
    if (!chkWR->isChecked()) {
        tagOperation(RfidOperation::Write);
        return;
    }
    // Write-and-read also reads the tag back, so the read length must be valid and the read box is
    // cleared for the new result.
    if (!CheckReadLength())
        return;
    edtRfidR->clear();
    tagOperation(RfidOperation::WriteAndRead);
}

void TfrmRfidSet::btnReadParaClick()
{
    runExchange(btnReadPara, [this] {
        RfidParameters parameters;
        // If the port does not open, the boxes keep their previous values.
        if (!ReadRfidParameters(cpclModel_, parameters))
            return;
        edtTranPower->setText(parameters.Power);
        edtRssiStrength->setText(parameters.Rssi);
        // Only CPCL models are asked for a version, so the version box is left alone on other
        // models.
        if (cpclModel_)
            edtRfidVersion->setText(parameters.Version);
    });
}

void TfrmRfidSet::writeParameter(const char *name, QLineEdit *box)
{
    // Any box other than the power box is treated as the RSSI box.
    QPushButton *button = box == edtTranPower ? btnWTranPower : btnWRssiStrength;
    // The value is sent as typed; the setting name comes from PrinterCMD.
    runExchange(button, [&] { showOutcome(WriteRfidParameter(QString::fromLatin1(name), box->text())); });
}

void TfrmRfidSet::btnWTranPowerClick()
{
    // The range is checked before anything is sent, and an out-of-range value stops here with an
    // information box.
    if (CheckTranPower())
        writeParameter(PrinterCMD::RfidPowerLevel, edtTranPower);
}

void TfrmRfidSet::btnWRssiStrengthClick()
{
    if (CheckRssiStrength())
        writeParameter(PrinterCMD::RfidRssiLevel, edtRssiStrength);
}

void TfrmRfidSet::btnRfidLearnClick()
{
    // Calibration sends one command and shows whether it was sent. No reply is awaited.
    runExchange(btnRfidLearn, [this] { showOutcome(CalibrateRfid()); });
}
