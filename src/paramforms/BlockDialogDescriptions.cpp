#include "BlockDialogDescription.h"
#include "BlockDialogFamilies.h"

const std::vector<BlockDialogDescription> &BlockDialogDescriptions()
{
    static const std::vector<BlockDialogDescription> all = [] {
        std::vector<BlockDialogDescription> dialogs = LabelBlockDialogs();
        for (BlockDialogDescription &dialog : Kz8BlockDialogs())
            dialogs.push_back(std::move(dialog));
        return dialogs;
    }();
    return all;
}

const BlockDialogDescription *FindBlockDialog(DialogId id)
{
    for (const BlockDialogDescription &dialog : BlockDialogDescriptions())
        if (dialog.id == id)
            return &dialog;
    return nullptr;
}
