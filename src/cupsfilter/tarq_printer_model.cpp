#include "tarq_printer_model.h"

#include "tarq_error.h"

#include <cstring>
#include <new>

namespace {

// ---------------------------------------------------------------------------
// MODEL TABLE: the supported models.
//
// The model names, ids, widths and USB ids below are placeholders invented for
// this project; they stand for no real product. Each model name must equal
// the *ShortNickName of its PPD file in ppd/ (ppd/tarq.drv generates them).
// No USB ids are assigned to these placeholders, so they are 0.
// ---------------------------------------------------------------------------
const TarqPrinterModelBrief kModelBriefTable[] = {
    {0x9101, "Tarq", "TQL 2-203", "Tarq TQL 2-203", "Tarq TQL 2-203 Label Printer", 0x2, 384, 0, 0},
    {0x9102, "Tarq", "TQL 4-203", "Tarq TQL 4-203", "Tarq TQL 4-203 Label Printer", 0x4, 848, 0, 0},
    {0x9103, "Tarq", "TQL 3-300", "Tarq TQL 3-300", "Tarq TQL 3-300 Label Printer", 0x4, 864, 0, 0},
    {0x9104, "Tarq", "TQL 8-203", "Tarq TQL 8-203", "Tarq TQL 8-203 Label Printer", 0x6, 1680, 0, 0},
    // Closing row: ends the table and matches no name.
    {-1, "Unknown", "unknown", "", "", -1, 0, 0, 0},
};
// ---------------------------------------------------------------------------

} // namespace

std::span<const TarqPrinterModelBrief> model_brief_table()
{
    return kModelBriefTable;
}

const TarqPrinterModelBrief* tarq_printer_model_brief_find_by_name(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const TarqPrinterModelBrief& row : kModelBriefTable) {
        if (row.id == -1)
            break;
        if (std::strcmp(row.model, name) == 0)
            return &row;
    }
    return nullptr;
}

int tarq_printer_model_creator2(const char* name, std::unique_ptr<TarqPrinterModel>& model)
{
    const TarqPrinterModelBrief* row = tarq_printer_model_brief_find_by_name(name);
    if (row == nullptr)
        return kErrorUnknownModel;
    model.reset(new (std::nothrow) TarqPrinterModel{
        row->id, row->maker, row->model, row->identity, row->description,
        row->type | ((row->id & 0xFF) << 16), row->dotWidth, row->usbVendorId, row->usbProductId});
    if (!model)
        return kErrorOutOfMemory;
    return 0;
}
