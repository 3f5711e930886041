#include "TransferFormDialogs.h"

#include "DialogFactory.h"
#include "FormDLF.h"
#include "FormDLFile.h"
#include "FormDLUF.h"
#include "FormDownFirmwareSelType.h"
#include "FormGDL.h"

void RegisterTransferFormDialogs()
{
    RegisterDialogMaker(DialogId::FileManager, [](QWidget *parent, const DialogSetup &) { return new TfrmDLFile(parent); });
    RegisterDialogMaker(DialogId::FileManagerJolm,
                        [](QWidget *parent, const DialogSetup &) { return new TfrmDLFile_Jolm(parent); });
    RegisterDialogMaker(DialogId::FontManager, [](QWidget *parent, const DialogSetup &) { return new TfrmDLF(parent); });
    RegisterDialogMaker(DialogId::DownloadUserFont,
                        [](QWidget *parent, const DialogSetup &) { return new TfrmDLUF(parent); });
    RegisterDialogMaker(DialogId::PackageDownload,
                        [](QWidget *parent, const DialogSetup &) { return new TfrmGDL(parent); });
    RegisterDialogMaker(DialogId::DownFirmwareSelType, [](QWidget *parent, const DialogSetup &setup) {
        auto *dialog = new TfrmDownFirmwareSelType(parent);
        if (!setup.PresetMethod.isEmpty())
            dialog->PresetMethod(setup.PresetMethod, false);
        return dialog;
    });
}
