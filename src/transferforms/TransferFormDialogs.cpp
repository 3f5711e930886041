#include "TransferFormDialogs.h"

#include "DialogFactory.h"
#include "FormDLFile.h"

void RegisterTransferFormDialogs()
{
    RegisterDialogMaker(DialogId::FileManager, [](QWidget *parent, const DialogSetup &) { return new TfrmDLFile(parent); });
    RegisterDialogMaker(DialogId::FileManagerJolm,
                        [](QWidget *parent, const DialogSetup &) { return new TfrmDLFile_Jolm(parent); });
}
