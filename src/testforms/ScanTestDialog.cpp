/*
 * Runs the scanner test dialog. The button checks the two size boxes, opens the current port and
 * starts the timer. Each tick is one attempt: it triggers the scanner, polls for a reply and, once
 * bytes come, prints them with ScanPrintJob. The click, the tick and finish() share running_ and
 * attempts_; while running_ is set, the button stays disabled and reject() keeps the dialog open.
 */
#include "ScanTestDialog.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "ScanTestJob.h"
#include "TestPrintDialogParts.h"
#include "Waits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = MakeNamed<QLineEdit>(parent, name);
    edit->setText(text);
    return edit;
}

// Reads until at least one byte came, waiting before each read.
QByteArray awaitScan()
{
    // At most ScanReadsPerAttempt reads, each after a ScanReadWaitMs wait. With 10 and 100 that is
    // about one second per attempt before it returns an empty array.
    for (int read = 0; read < ScanReadsPerAttempt; ++read) {
        WaitWithMessages(ScanReadWaitMs);
        QByteArray buffer(ScanReadSize, '\0');
        int count = 0;
        TsplReadData(buffer.data(), ScanReadSize, count);
        // The first read that brings any byte ends the wait; min() keeps left() within the buffer
        // even if count comes back larger.
        if (count > 0)
            return buffer.left(std::min(count, ScanReadSize));
    }
    return QByteArray();
}

void write(const QByteArray &bytes)
{
    // The link call takes a raw pointer and an int length, hence the cast.
    TsplWriteData(bytes.constData(), static_cast<int>(bytes.size()));
}
} // namespace

T_frmScanTest::T_frmScanTest(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmScanTest");
    setWindowTitle(UiText("FormScanTest_Caption"));
    grpTestParam = MakeNamed<QGroupBox>(this, "grpTestParam");
    grpTestParam->setTitle(UiText("FormScanTest_grpTestParam"));
    lblPrintWidth = MakeLabel(grpTestParam, "lblPrintWidth", UiText("FormScanTest_lblPrintWidth"));
    // The boxes start at 50 x 30 mm; the width unit label shows the 108 mm bound.
    edtPrintWidth = makeEdit(grpTestParam, "edtPrintWidth", "50");
    lblPrintWidthUnit = MakeLabel(grpTestParam, "lblPrintWidthUnit", "(<=108mm)");
    lblPrintHeight = MakeLabel(grpTestParam, "lblPrintHeight", UiText("FormScanTest_lblPrintHeight"));
    edtPrintHeight = makeEdit(grpTestParam, "edtPrintHeight", "30");
    lblPrintHeightUnit = MakeLabel(grpTestParam, "lblPrintHeightUnit", "mm");
    btnScanTest = MakeNamed<QPushButton>(this, "btnScanTest");
    btnScanTest->setText(UiText("FormScanTest_btnScanTest"));
    tmrScanTest = MakeNamed<QTimer>(this, "tmrScanTest");
    tmrScanTest->setInterval(ScanTimerMs);

    auto *grid = new QGridLayout(grpTestParam);
    grid->addWidget(lblPrintWidth, 0, 0);
    grid->addWidget(edtPrintWidth, 0, 1);
    grid->addWidget(lblPrintWidthUnit, 0, 2);
    grid->addWidget(lblPrintHeight, 1, 0);
    grid->addWidget(edtPrintHeight, 1, 1);
    grid->addWidget(lblPrintHeightUnit, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpTestParam);
    layout->addLayout(RightAlignedRow({btnScanTest}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnScanTest, &QPushButton::clicked, this, &T_frmScanTest::btnScanTestClick);
    connect(tmrScanTest, &QTimer::timeout, this, &T_frmScanTest::tmrScanTestTimer);
}

void T_frmScanTest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The icon and the language font are applied on the first show only.
    if (shown_)
        return;
    shown_ = true;
    LoadWindowIcon(this);
    ApplyLanguageFont(this);
}

void T_frmScanTest::btnScanTestClick()
{
    // Both boxes are checked before the port is opened, so a bad size never opens the link.
    const ScanSizeCheck check = CheckScanPrintSize(edtPrintWidth->text(), edtPrintHeight->text());
    if (check != ScanSizeCheck::Accepted) {
        ShowErrorBox(ScanSizeErrorText(check));
        return;
    }
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    // Results 0 and 5 both let the test go on; any other code is shown as an open-port error and
    // the button stays enabled.
    if (opened != 0 && opened != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        return;
    }
    btnScanTest->setEnabled(false);
    running_ = true;
    attempts_ = 0;
    tmrScanTest->start();
}

void T_frmScanTest::tmrScanTestTimer()
{
    // Stopping first keeps a further tick from starting a second attempt while this one is still
    // waiting for the scanner.
    tmrScanTest->stop();
    ++attempts_;
    // Ticks 1 to ScanMaxAttempts each trigger once; the next tick only ends the test, so with 10
    // there are at most ten triggers.
    if (attempts_ > ScanMaxAttempts) {
        finish();
        return;
    }
    TsplPortOpen(CurrentPrinter.CurrentPort); // as every attempt: the result is not checked
    write(ScanTriggerFrame());
    const QByteArray scanned = awaitScan();
    if (scanned.isEmpty()) {
        tmrScanTest->start();
    } else {
        write(ScanPrintJob(edtPrintWidth->text(), edtPrintHeight->text(), scanned));
        finish();
    }
    // Reached on both branches, so every attempt that triggered closes the port.
    TsplPortClose();
}

void T_frmScanTest::finish()
{
    running_ = false;
    btnScanTest->setEnabled(true);
}

void T_frmScanTest::reject()
{
    if (running_)
        return; // the test ends by itself after its last attempt
    QDialog::reject();
}
