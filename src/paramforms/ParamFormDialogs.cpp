#include "ParamFormDialogs.h"

#include "BlockDialogDescription.h"
#include "BlockParamDialog.h"
#include "DialogFactory.h"
#include "Dov3EKeyDialog.h"

void RegisterParamFormDialogs()
{
    for (const BlockDialogDescription &description : BlockDialogDescriptions()) {
        const DialogId id = description.id;
        RegisterDialogMaker(id, [id](QWidget *parent, const DialogSetup &) { return MakeBlockParamDialog(id, parent); });
    }
    RegisterDialogMaker(DialogId::ParaSetDov3E, [](QWidget *parent, const DialogSetup &) {
        return MakeDov3EKeyDialog(parent);
    });
}
