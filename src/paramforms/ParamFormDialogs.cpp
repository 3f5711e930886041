/*
 * Registers one maker per dialog id with the dialog factory. Each block description gets a lambda
 * that builds the generic block dialog for that id. Five further ids get their own dialog classes
 * or makers. Every maker ignores its DialogSetup argument.
 */
#include "ParamFormDialogs.h"

#include "AdvancedSettingsPanel.h"
#include "BlockDialogDescription.h"
#include "BlockParamDialog.h"
#include "DialogFactory.h"
#include "Dov3EKeyDialog.h"
#include "JolmParamDialog.h"
#include "QuvParamDialog.h"
#include "Ral2KeyDialog.h"

void RegisterParamFormDialogs()
{
    // The id is copied into the capture because description is a reference to a temporary list
    // element.
    for (const BlockDialogDescription &description : BlockDialogDescriptions()) {
        const DialogId id = description.id;
        RegisterDialogMaker(id, [id](QWidget *parent, const DialogSetup &) { return MakeBlockParamDialog(id, parent); });
    }
    RegisterDialogMaker(DialogId::ParaSetDov3E, [](QWidget *parent, const DialogSetup &) {
        return MakeDov3EKeyDialog(parent);
    });
    RegisterDialogMaker(DialogId::ParaSetQuv, [](QWidget *parent, const DialogSetup &) { return new T_frmParaSet_Quv(parent); });
    RegisterDialogMaker(DialogId::ParaSetJolm, [](QWidget *parent, const DialogSetup &) { return new T_frmParaSet_Jolm(parent); });
    RegisterDialogMaker(DialogId::AdvancedSettings,
                        [](QWidget *parent, const DialogSetup &) { return new TfrmAdvancedSettings(parent); });
    RegisterDialogMaker(DialogId::ParaSetRal2, [](QWidget *parent, const DialogSetup &) {
        return MakeRal2KeyDialog(parent);
    });
}
