/*
 * Collects the descriptions of the four families once, in family order. FindBlockDialog returns
 * the first one with the id, or nullptr.
 */
#include "BlockDialogDescription.h"
#include "BlockDialogFamilies.h"

const std::vector<BlockDialogDescription> &BlockDialogDescriptions()
{
    // The list is built on the first call and never changed, so the pointers FindBlockDialog
    // returns stay valid.
    static const std::vector<BlockDialogDescription> all = [] {
        std::vector<BlockDialogDescription> dialogs;
        for (auto family : {LabelBlockDialogs, Kz8BlockDialogs, MibAndHax4BlockDialogs, MobileBlockDialogs})
            for (BlockDialogDescription &dialog : family())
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
