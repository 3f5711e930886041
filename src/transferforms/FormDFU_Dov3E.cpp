/*
 * Dialog that sends a firmware image over the air. Download reads the picked file, up to
 * OtaMaxImageBytes, and hands it to an OtaUpdater. Start on the updater opens the port and enters
 * update mode, and SendAll sends the packets, calling back for progress. The updater reads a stop
 * predicate over stopRequested_, so Stop and Close take effect between steps instead of breaking
 * into the updater. running_ and closeRequested_ defer a Close until runUpdate returns, and reject
 * closes the port whenever the dialog actually closes.
 */
#include "FormDFU_Dov3E.h"

#include "CurrentPrinter.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "ModelFeatureKeys.h"
#include "SmallRoutines.h"
#include "TransferDialogParts.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

TfrmDFU_Dov3E::TfrmDFU_Dov3E(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmDFU_Dov3E");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const FilePickRow fileRow = MakeFilePickRow(this);
    lblSelectFile = fileRow.Label;
    txtFileName = fileRow.Field;
    Button2 = fileRow.Button;

    proDLFont = MakeNamed<QProgressBar>(this, "proDLFont");
    proDLFont->setTextVisible(false);
    lblProgressInfo = MakeNamed<QLabel>(this, "lblProgressInfo");
    lblProgressInfo->setTextFormat(Qt::PlainText);
    btnDownload = MakeNamed<DownloadStopButton>(this, "btnDownload");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblProgressInfo);
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow.Layout);
    layout->addWidget(proDLFont);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &TfrmDFU_Dov3E::Button2Click);
    connect(btnDownload, &QPushButton::clicked, this, &TfrmDFU_Dov3E::btnDownloadClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmDFU_Dov3E::btnCloseClick);
}

// Setup runs only on the first show, and later shows just pass through. Texts are read here, after
// construction, and the language font is applied after them.
void TfrmDFU_Dov3E::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    raise();
    activateWindow();
    LoadWindowIcon(this);
    InitLanguage();
    ApplyLanguageFont(this);
}

void TfrmDFU_Dov3E::InitLanguage()
{
    setWindowTitle(UiText("FormDFU_Dov3E_Caption"));
    lblSelectFile->setText(UiText("FormDFU_Dov3E_lblSelectFile"));
    btnDownload->SetCaptions(UiText("FormDownloadFont_btnDownload"), UiText("FormDownloadFont_btnDownload1"));
    progressTemplate_ = UiText("FormDownloadFont_lblProgressInfo");
    errorText_ = UiText("FormDownloadFont_ErrIO");
    btnClose->setText(CommonText("_Close"));
}

void TfrmDFU_Dov3E::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        PickFile(path);
}

void TfrmDFU_Dov3E::PickFile(const QString &path)
{
    ShowFileName(txtFileName, path);
}

void TfrmDFU_Dov3E::btnDownloadClick()
{
    // With Stop showing but no update running, the last send failed and left the port open; this
    // click ends that state by closing the port.
    if (btnDownload->StopShown()) {
        if (running_) {
            stopRequested_ = true; // the update ends before its next packet
            return;
        }
        btnDownload->ShowDownload();
        TsplPortClose();
        return;
    }
    if (running_)
        return;
    QByteArray image;
    // A file above OtaMaxImageBytes and a file that cannot be read each get their own box, and
    // nothing is sent.
    switch (ReadPickedFile(txtFileName->text(), OtaMaxImageBytes, image)) {
    case PickedFileRead::Read:
        break;
    case PickedFileRead::TooBig:
        ShowErrorBox(UiText("FormDFU_Dov3E_ErrImageTooBig"));
        return;
    case PickedFileRead::Missing:
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return;
    }
    // An empty image has no packet to send; the printer must not be left
    // in update mode for it.
    if (image.isEmpty()) {
        ShowErrorBox(UiText("FormDFU_Dov3E_ErrEmptyImage"));
        return;
    }
    runUpdate(image);
}

void TfrmDFU_Dov3E::setBusy(bool busy)
{
    // While busy, btnDownload stays enabled only when it shows Stop. During Start it still shows
    // Download and is therefore disabled, until sendPackets turns it into an enabled Stop.
    running_ = busy;
    Button2->setEnabled(!busy); // the image must not change under the update
    btnDownload->setEnabled(!busy || btnDownload->StopShown());
}

void TfrmDFU_Dov3E::runUpdate(const QByteArray &image)
{
    stopRequested_ = false;
    setBusy(true);
    const QString model = CurrentPrinter.CurrentModel;
    // Besides the image and port, the updater gets a mode entry chosen from the model, mode_ and a
    // model feature, plus the model's wait for mode bytes. It also gets a wait that keeps the
    // window painting and the predicate through which Stop and Close reach it.
    OtaUpdater updater(image, CurrentPrinter.CurrentPort,
                       ChooseOtaModeEntry(model, mode_, ModelHasFeature("FTNNo_Dfu_Head_BinType1")),
                       OtaModeBytesWaitMs(model), WaitKeepingWindow, [this] { return stopRequested_; });
    const OtaOutcome started = updater.Start();
    // A stop during Start closes the port; any other failure shows its box.
    if (started.Failure == OtaFailure::Stopped)
        TsplPortClose();
    else if (!started.Ok())
        showFailure(started);
    else
        sendPackets(updater);
    // A Close pressed during the update was only recorded. It runs now that running_ is false, so
    // reject closes the port and the dialog.
    setBusy(false);
    if (closeRequested_)
        reject();
}

void TfrmDFU_Dov3E::sendPackets(OtaUpdater &updater)
{
    btnDownload->ShowStop();
    btnDownload->setEnabled(true);
    // QProgressBar takes an int, so the packet count is capped at INT_MAX, and showProgress caps
    // the value to the same maximum.
    proDLFont->setRange(0, static_cast<int>(std::min<qint64>(updater.PacketCount(), INT_MAX)));
    showProgress(updater);
    const OtaOutcome sent = updater.SendAll([&] { showProgress(updater); });
    // After success the port is not closed here; reject closes it when the dialog goes.
    if (sent.Failure == OtaFailure::Stopped) {
        btnDownload->ShowDownload();
        TsplPortClose();
    } else if (!sent.Ok()) {
        showFailure(sent); // the port stays open until Stop or Close
    } else {
        btnDownload->ShowDownload();
        ShowInfoBox(CommonText("_DownloadSuccess"));
    }
}

void TfrmDFU_Dov3E::showFailure(const OtaOutcome &outcome)
{
    // Open-port failures use the _Err_OpenPort text with the code. Mode entry, reopen and write
    // failures add the code to the I/O text. Any other failure shows the I/O text alone.
    switch (outcome.Failure) {
    case OtaFailure::OpenPort:
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", outcome.Code));
        break;
    case OtaFailure::EnterMode:
    case OtaFailure::Reopen:
    case OtaFailure::WriteFailed:
        ShowErrorBox(LinkFailureText(errorText_, outcome.Code));
        break;
    default:
        ShowErrorBox(errorText_);
        break;
    }
}

void TfrmDFU_Dov3E::showProgress(const OtaUpdater &updater)
{
    proDLFont->setValue(static_cast<int>(std::min<qint64>(updater.PacketIndex(), proDLFont->maximum())));
    // {1} takes the image size in the updater's units and {2} the units sent so far.
    lblProgressInfo->setText(ReplaceFirst(ReplaceFirst(progressTemplate_, "{1}", QString::number(updater.ImageUnits())),
                                          "{2}", QString::number(updater.UnitsSent())));
}

void TfrmDFU_Dov3E::btnCloseClick()
{
    reject();
}

void TfrmDFU_Dov3E::reject()
{
    // Esc, the title-bar close and btnClose all end up here. While an update runs, the close is
    // only recorded: the stop flag ends the updater and runUpdate calls reject again.
    if (running_) {
        stopRequested_ = closeRequested_ = true;
        return;
    }
    TsplPortClose();
    QDialog::reject();
}
