/*
 * Registers a maker for each transfer dialog id, so a caller asks the dialog factory for a
 * DialogId and gets a new form parented to the given widget. Most makers ignore the DialogSetup
 * they are passed. Two of them read it before returning the new form.
 */
#include "TransferFormDialogs.h"

#include "DialogFactory.h"
#include "FormDFU_Dov3E.h"
#include "FormDLF.h"
#include "FormDLFile.h"
#include "FormDLUF.h"
#include "FormDownFirmwareSelType.h"
#include "FormFWAllUpdate.h"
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
        // Only a non-empty PresetMethod is applied, so an empty one leaves the form's own starting
        // choice untouched.
        if (!setup.PresetMethod.isEmpty())
            dialog->PresetMethod(setup.PresetMethod, false);
        return dialog;
    });
    RegisterDialogMaker(DialogId::OtaUpdate, [](QWidget *parent, const DialogSetup &setup) {
        auto *dialog = new TfrmDFU_Dov3E(parent);
        // SetMode is called on every OTA dialog, whatever mode the setup carries, before the form
        // is returned.
        dialog->SetMode(setup.Mode);
        return dialog;
    });
    RegisterDialogMaker(DialogId::BatchFirmwareUpdate,
                        [](QWidget *parent, const DialogSetup &) { return new TForm11(parent); });
}
