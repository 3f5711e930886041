/*
 * Registers one maker per test dialog with the dialog factory, keyed by DialogId. Each maker
 * creates its dialog with the given widget as Qt parent.
 */
#include "TestFormDialogs.h"

#include "CommandTestDialog.h"
#include "DialogFactory.h"
#include "FormPrinterInformation.h"
#include "PlainPrintTextDialog.h"
#include "PrintTextDialog.h"
#include "PrintTextLabelDialogs.h"
#include "PrinterStatusDialog.h"
#include "RfidSetDialog.h"
#include "ScanTestDialog.h"

void RegisterTestFormDialogs()
{
    RegisterDialogMaker(DialogId::PrinterInformation,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmPrinterInformation(parent); });
    RegisterDialogMaker(DialogId::PrintTextLabel,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmPrintTextLabel(parent); });
    // Only this maker reads the setup: it passes PaperWidth to the CPCL dialog, while every other
    // maker ignores it.
    RegisterDialogMaker(DialogId::PrintTextLabelCpclRal2bt, [](QWidget *parent, const DialogSetup &setup) {
        return new T_frmPrintTextLabelCpclRal2bt(parent, setup.PaperWidth);
    });
    RegisterDialogMaker(DialogId::PrintText,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmPrintText(parent); });
    RegisterDialogMaker(DialogId::PrintTextForm25,
                        [](QWidget *parent, const DialogSetup &) { return new TForm25(parent); });
    RegisterDialogMaker(DialogId::RfidSet, [](QWidget *parent, const DialogSetup &) { return new TfrmRfidSet(parent); });
    RegisterDialogMaker(DialogId::PrinterStatus,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmPrinterStatus(parent); });
    RegisterDialogMaker(DialogId::ScanTest, [](QWidget *parent, const DialogSetup &) { return new T_frmScanTest(parent); });
    RegisterDialogMaker(DialogId::CommandTest,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmCommandTest(parent); });
}
