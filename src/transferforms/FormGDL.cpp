#include "FormGDL.h"

#include "AppPaths.h"
#include "Clock.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MessageBoxes.h"
#include "PackageSender.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TextRoutines.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
constexpr int MinFileNameWidth = 320;
constexpr int FileNameMargins = 24;

template <typename Widget>
Widget *make(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// Handles the window's events for exactly the wait (WaitWithMessages would
// add a millisecond to every 10 ms tick).
void waitKeepingWindow(int ms)
{
    CurrentClock().pumpEvents(ms);
}
} // namespace

TfrmGDL::TfrmGDL(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmGDL");
    gpbSelectFile = make<QGroupBox>(this, "gpbSelectFile");
    lblSelectFile = make<QLabel>(gpbSelectFile, "lblSelectFile");
    lblSelectFile->setTextFormat(Qt::PlainText);
    txtFileName = make<QLineEdit>(gpbSelectFile, "txtFileName");
    txtFileName->setReadOnly(true); // shows the package in memory; the file is picked with Button2
    txtFileName->setMinimumWidth(MinFileNameWidth);
    Button2 = make<QPushButton>(gpbSelectFile, "Button2");
    Button2->setText("...");
    auto *fileRow = new QHBoxLayout(gpbSelectFile);
    fileRow->addWidget(lblSelectFile);
    fileRow->addWidget(txtFileName, 1);
    fileRow->addWidget(Button2);

    lvDetails = make<QTreeWidget>(this, "lvDetails");
    lvDetails->setColumnCount(4);
    lvDetails->setRootIsDecorated(false);
    lvDetails->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvDetails->setMinimumHeight(120);
    proDLFont = make<QProgressBar>(this, "proDLFont");
    proDLFont->setTextVisible(false);
    lblProgressInfo = make<QLabel>(this, "lblProgressInfo");
    lblProgressInfo->setTextFormat(Qt::PlainText);
    proDLFont->hide();
    lblProgressInfo->hide();
    btnDownload = make<QPushButton>(this, "btnDownload");
    btnClose = make<QPushButton>(this, "btnClose");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblProgressInfo);
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gpbSelectFile);
    layout->addWidget(lvDetails, 1);
    layout->addWidget(proDLFont);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &TfrmGDL::Button2Click);
    connect(btnDownload, &QPushButton::clicked, this, &TfrmGDL::btnDownloadClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmGDL::btnCloseClick);
}

void TfrmGDL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    const QString iconPath = AppPaths.IconsDir + "icon.ico";
    if (QFileInfo::exists(iconPath))
        setWindowIcon(QIcon(iconPath));
    InitLanguage();
    ApplyLanguageFont(this);
}

void TfrmGDL::InitLanguage()
{
    setWindowTitle(UiText("FormDownloadFile_TSPL_Cpation"));
    gpbSelectFile->setTitle(UiText("FormGDL_gpbSelectFile"));
    lblSelectFile->setText(UiText("FormDownloadFile_TSPL_lblImagesList"));
    downloadCaption_ = UiText("FormDownloadFile_TSPL_btnDownload");
    stopCaption_ = UiText("FormDownloadFile_TSPL_btnDownload1");
    progressTemplate_ = UiText("FormGDL_lblProgressInfo");
    writeFailureText_ = UiText("FormGDL_ErrIO");
    lvDetails->setHeaderLabels({UiText("FormGDL_lvDetails_Col1"), UiText("FormGDL_lvDetails_Col2"),
                                UiText("FormGDL_lvDetails_Col3"), UiText("FormGDL_lvDetails_Col4")});
    btnClose->setText(CommonText("_Close"));
    restartNote_ = UiText("msgRP");
    btnDownload->setText(stopShown_ ? stopCaption_ : downloadCaption_);
    // Either caption fits the button, so it keeps its size when it changes.
    btnDownload->setMinimumWidth(std::max(btnDownload->fontMetrics().horizontalAdvance(downloadCaption_),
                                          btnDownload->fontMetrics().horizontalAdvance(stopCaption_)) +
                                 24);
}

void TfrmGDL::setDownloadCaption()
{
    btnDownload->setText(downloadCaption_);
    stopShown_ = false;
}

void TfrmGDL::setStopCaption()
{
    btnDownload->setText(stopCaption_);
    stopShown_ = true;
}

void TfrmGDL::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        PickPackage(path);
}

void TfrmGDL::PickPackage(const QString &path)
{
    txtFileName->setText(path);
    txtFileName->setMinimumWidth(
        std::max(MinFileNameWidth, txtFileName->fontMetrics().horizontalAdvance(path) + FileNameMargins));
    txtFileName->setCursorPosition(0);
    lvDetails->clear();
    if (!ReadFileBytes(path, package_)) {
        txtFileName->clear();
        listing_ = {};
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return;
    }
    listing_ = ListPackage(package_);
    for (const PackageRecord &record : listing_.Records) {
        auto *row = new QTreeWidgetItem(lvDetails);
        row->setText(0, record.Name);
        row->setText(1, QString::number(record.PayloadLength));
        row->setText(2, record.Version);
        row->setText(3, QString::number(record.Type));
    }
    proDLFont->hide();
    lblProgressInfo->hide();
    if (!listing_.Intact)
        ShowErrorBox(UiText("FormGDL_ErrPackage"));
}

void TfrmGDL::btnDownloadClick()
{
    if (stopShown_) {
        if (running_) {
            stopRequested_ = true; // the transfer ends before its next step
            return;
        }
        setDownloadCaption();
        TsplPortClose();
        return;
    }
    if (startDownload())
        runTransfer();
}

bool TfrmGDL::startDownload()
{
    if (txtFileName->text().isEmpty() || !QFileInfo::exists(txtFileName->text())) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return false;
    }
    // A damaged package would put the printer into package mode for nothing.
    if (!listing_.Intact) {
        ShowErrorBox(UiText("FormGDL_ErrPackage"));
        return false;
    }
    CmdDo(PrinterCMD::Dfu);
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult != 0 && CurrentPrinter.LastPortResult != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
        return false;
    }
    proDLFont->show();
    lblProgressInfo->show();
    setStopCaption();
    proDLFont->setRange(0, static_cast<int>(std::min<qint64>(listing_.TotalPieces, INT_MAX)));
    showProgress(0);
    return true;
}

void TfrmGDL::runTransfer()
{
    running_ = true;
    stopRequested_ = false;
    Button2->setEnabled(false); // a new package must not replace the one being sent
    GlobalTsplPackageLink link;
    PackageSender sender(package_, link, waitKeepingWindow);
    bool polling = false;
    const PackageStep last = RunPackageSender(
        sender, waitKeepingWindow, [this] { return stopRequested_; },
        [&] {
            showProgress(sender.PiecesSent());
            if (sender.PollingFinalStatus() && !polling) {
                polling = true;
                setDownloadCaption();
                btnDownload->setEnabled(false); // until the printer's answer is in
            }
        });
    running_ = false;
    Button2->setEnabled(true);
    btnDownload->setEnabled(true);
    finishTransfer(last);
}

void TfrmGDL::finishTransfer(const PackageStep &last)
{
    switch (last.Kind) {
    case PackageStepKind::Stopped:
        setDownloadCaption();
        TsplPortClose();
        if (closeRequested_)
            reject();
        break;
    case PackageStepKind::Succeeded: {
        TsplPortClose();
        QString text = CommonText("_DownloadSuccess");
        if (IsInCommaList(CurrentPrinter.CurrentModel, ParamSetList("UpdateRestart")))
            text += "\r\n" + restartNote_;
        ShowInfoBox(text);
        break;
    }
    default:
        showFailure(last);
        if (closeRequested_)
            reject();
        break;
    }
}

void TfrmGDL::showFailure(const PackageStep &last)
{
    switch (last.Failure) {
    case PackageFailure::WriteFailed:
        ShowErrorBox(LinkFailureText(writeFailureText_, last.Result));
        break;
    case PackageFailure::NoStatus:
        ShowErrorBox(CommonText("_Err_ReadData"));
        break;
    case PackageFailure::Damaged:
        ShowErrorBox(UiText("FormGDL_ErrPackage"));
        break;
    default: {
        const QString key = PackageStatusTextKey(last.Status);
        ShowErrorBox(key.isEmpty() ? QString() : UiText(key));
        break;
    }
    }
}

void TfrmGDL::showProgress(qint64 sent)
{
    proDLFont->setValue(static_cast<int>(std::min<qint64>(sent, proDLFont->maximum())));
    lblProgressInfo->setText(ReplaceFirst(ReplaceFirst(progressTemplate_, "{1}", QString::number(listing_.TotalPieces)),
                                          "{2}", QString::number(sent)));
}

void TfrmGDL::btnCloseClick()
{
    reject();
}

void TfrmGDL::reject()
{
    if (running_) {
        stopRequested_ = closeRequested_ = true;
        return;
    }
    TsplPortClose();
    QDialog::reject();
}
