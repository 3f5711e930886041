#include "TestFormDialogs.h"

#include "DialogFactory.h"
#include "FormPrinterInformation.h"

void RegisterTestFormDialogs()
{
    RegisterDialogMaker(DialogId::PrinterInformation,
                        [](QWidget *parent, const DialogSetup &) { return new T_frmPrinterInformation(parent); });
}
