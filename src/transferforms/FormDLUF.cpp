/*
 * The user-font download dialog: the user picks a file no larger than MaxUserFontBytes and an
 * encoding, and a download click opens the TSPL port, sends the user-font command with the
 * lowercased encoding and waits for the preamble answer. The file's bytes then go to sender_,
 * whose callbacks move the progress bar and label for each packet, restore the download caption
 * and report success on finish, or show an error on failure. The download button doubles as
 * cancel: its current caption picks the path a click takes. done() refuses to close while the
 * preamble is awaited.
 */
#include "FormDLUF.h"

#include "AppPaths.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PrinterCmd.h"
#include "TransferDialogParts.h"
#include "TransferWidgets.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TransferWidgets;

namespace {
constexpr const char *DownloadKey = "FormDownloadFont_btnDownload";
constexpr const char *CancelKey = "FormDownloadFont_btnDownload1";
constexpr const char *IoErrorKey = "FormDownloadFont_ErrIO";
} // namespace

const QStringList &TfrmDLUF::Encodings()
{
    // Shown in the encoding combo in this order; FormShow selects index 0, so GBK is the default.
    static const QStringList encodings = {"GBK", "BIG5", "JIS", "EUC", "ASCII"};
    return encodings;
}

const QStringList &TfrmDLUF::TextKeys()
{
    // Every key read through UiText here; the common texts come from CommonText instead.
    static const QStringList keys = {"FormDownloadFont_Caption", "FormDownloadFont_lblSelectFile",
                                     "FormParaSet_Mib_lblLanguage", DownloadKey, CancelKey,
                                     "FormDownloadFont_lblProgressInfo", IoErrorKey};
    return keys;
}

TfrmDLUF::TfrmDLUF(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmDLUF");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
    // The callbacks are bound once, for the dialog's whole life; each packet's index drives the
    // bar and the progress text.
    sender_.OnPacketSent = [this](int index) { packetSent(index); };
    sender_.OnFinished = [this] {
        setDownloadCaption(false);
        ShowInfoBox(CommonText("_DownloadSuccess"));
    };
    // The cancel caption stays until the user clicks it.
    sender_.OnFailed = [](SendOutcome outcome) {
        ShowErrorBox(outcome == SendOutcome::ChecksumError ? CommonText("_Err_CheckSum") : UiText(IoErrorKey));
    };
}

void TfrmDLUF::buildControls()
{
    lblSelectFile = MakeLabel(this, "lblSelectFile");
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName("txtFileName");
    txtFileName->setReadOnly(true);
    txtFileName->setMinimumWidth(260);
    Button2 = MakeNamed<QPushButton>(this, "Button2");
    Button2->setText("...");
    lblFontID = MakeLabel(this, "lblFontID");
    cmbFontID = MakeCombo(this, "cmbFontID");
    cmbFontID->addItems(Encodings());
    proDownload = new QProgressBar(this);
    proDownload->setObjectName("proDownload");
    proDownload->setTextVisible(false);
    proDownload->setValue(0);
    lblProgressInfo = MakeLabel(this, "lblProgressInfo");
    btnDownload = MakeNamed<QPushButton>(this, "btnDownload");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");

    auto *grid = new QGridLayout;
    grid->addWidget(lblSelectFile, 0, 0);
    grid->addWidget(txtFileName, 0, 1);
    grid->addWidget(Button2, 0, 2);
    grid->addWidget(lblFontID, 1, 0);
    auto *encodingRow = new QHBoxLayout;
    encodingRow->addWidget(cmbFontID);
    encodingRow->addStretch();
    grid->addLayout(encodingRow, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(proDownload);
    layout->addWidget(lblProgressInfo);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnDownload, &QPushButton::clicked, this, [this] { btnDownloadClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

// FormShow runs on the first show only, so a dialog shown again keeps its texts and its chosen
// encoding.
void TfrmDLUF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TfrmDLUF::FormShow()
{
    raise();
    LoadWindowIcon(this);
    setWindowTitle(UiText("FormDownloadFont_Caption"));
    lblSelectFile->setText(UiText("FormDownloadFont_lblSelectFile"));
    lblFontID->setText(UiText("FormParaSet_Mib_lblLanguage"));
    btnClose->setText(CommonText("_Close"));
    setDownloadCaption(false);
    ApplyLanguageFont(this);
    FitComboToItems(cmbFontID);
    cmbFontID->setCurrentIndex(0);
    adjustSize(); // the window opened before its texts were known
}

void TfrmDLUF::done(int result)
{
    // While starting_ is set, a close does nothing at all, so the dialog cannot go away under the
    // pending answer.
    if (starting_)
        return; // the preamble's answer is awaited; it ends by itself
    // Every other close passes here, so a running send is stopped before the dialog closes.
    cancelDownload();
    QDialog::done(result);
}

void TfrmDLUF::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        AcceptChosenFile(path);
}

void TfrmDLUF::AcceptChosenFile(const QString &path)
{
    // Checked when the file is chosen; a missing file reports size 0 and passes, and
    // readChosenFile checks again at download time.
    if (QFileInfo(path).size() > MaxUserFontBytes) {
        ShowErrorBox(CommonText("_Err_FileToBig"));
        return;
    }
    txtFileName->setText(path);
}

bool TfrmDLUF::readChosenFile(const QString &path, QByteArray &data)
{
    // The file may have grown or gone since it was chosen.
    switch (ReadPickedFile(path, MaxUserFontBytes, data)) {
    case PickedFileRead::Read:
        return true;
    case PickedFileRead::TooBig:
        ShowErrorBox(CommonText("_Err_FileToBig"));
        return false;
    case PickedFileRead::Missing:
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return false;
    }
    // Reached only for a result outside the three cases, which counts as a failed read.
    return false;
}

void TfrmDLUF::setDownloadCaption(bool cancel)
{
    btnDownload->setText(UiText(cancel ? CancelKey : DownloadKey));
}

void TfrmDLUF::btnDownloadClick()
{
    // While the cancel caption shows, a click stops the send instead of starting another.
    if (btnDownload->text() == UiText(CancelKey)) {
        cancelDownload();
        return;
    }
    const QString path = txtFileName->text();
    QByteArray data;
    if (path.isEmpty() || !readChosenFile(path, data))
        return;
    // The flag blocks done() and the disabled button blocks a second click while startDownload
    // waits; both are reset whether it succeeded or not.
    starting_ = true;
    btnDownload->setEnabled(false);
    startDownload(data);
    btnDownload->setEnabled(true);
    starting_ = false;
}

void TfrmDLUF::startDownload(const QByteArray &data)
{
    // A failed create is only reported; opening the port is still tried, and only that failure
    // stops the download.
    CurrentPrinter.LastPortResult = TsplPrinterCreate(CurrentPrinter.SdkModelName);
    if (CurrentPrinter.LastPortResult != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_CreatePrinter", CurrentPrinter.LastPortResult));
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult != 0) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
        return;
    }
    // For example, "GBK" is sent as "gbk".
    const QString encoding = LowerAsciiLetters(cmbFontID->currentText());
    if (CmdDoValue(PrinterCMD::UserfontDownload, encoding) != 0 || !ReadPreambleAnswer()) {
        ShowErrorBox(UiText(IoErrorKey)); // the port stays open
        return;
    }
    // The total shown as {1} in the progress text, from the byte size and BlockPacketSize; the
    // bar's maximum comes from sender_.PacketCount() instead.
    totalKb_ = TimerPacketCount(static_cast<int>(data.size()), BlockPacketSize);
    progressTemplate_ = UiText("FormDownloadFont_lblProgressInfo"); // read once, not at every packet
    sender_.Start(data);
    // Set after Start, so the next click of the same button cancels.
    setDownloadCaption(true);
    proDownload->setMaximum(sender_.PacketCount());
    proDownload->setValue(0);
}

// Used by the cancel click and by done(); the caption goes back to download either way.
void TfrmDLUF::cancelDownload()
{
    sender_.Cancel();
    setDownloadCaption(false);
}

void TfrmDLUF::packetSent(int index)
{
    // With a template of "{2} of {1}", totalKb_ 40 and index 3, the label reads "3 of 40".
    proDownload->setValue(index);
    lblProgressInfo->setText(QString(progressTemplate_)
                                 .replace("{1}", QString::number(totalKb_))
                                 .replace("{2}", QString::number(index)));
}
