/*
 * Holds the table of supported models and looks a model up by its exact model name. A lookup walks
 * the rows in order and stops at the closing row, so the first row with a given name wins and the
 * closing row's "unknown" never matches. tarq_printer_model_creator2 builds a model object from
 * the found row, folding the low byte of the family id into the type, and answers 0, or the
 * filter's error codes for an unknown name or an allocation that failed.
 */
#include "tarq_printer_model.h"

#include "tarq_error.h"

#include <cstring>
#include <new>

namespace {

// ---------------------------------------------------------------------------
// MODEL TABLE: the supported models, in lookup order.
//
// PLACEHOLDER PRODUCT DATA. The makers, model names, ids, widths and USB ids
// below are invented for this project and stand for no real product. What
// the data keeps is the table's shape: 81 models in 43 families (rows of one
// family share an id), the kinds with their type bits and counts, the dot
// widths, and one USB vendor id per brand: 0xFFF0 for "Tarq" and the
// customer brands it builds for, 0xFFF1 for its second brand "Brand-T2".
// The short nickname of every PPD file in ppd/ (ppd/tarq.drv generates them)
// must be a model name here. "TQL 4-203" is also sold under the second brand;
// a lookup finds the first row, so its PPD prints as the Tarq model.
// Replace the data here, and only here, with the real product data.
//
// Fields: id, maker, model, identity, description, type, dot width,
// USB vendor id, USB product id.
// ---------------------------------------------------------------------------
const TarqPrinterModelBrief kModelBriefTable[] = {
    {0x1001, "Tarq", "Model-F101", "Tarq Model-F101", "Tarq Model-F101 Receipt Printer", 0x201, 384, 0xFFF0, 0x0001},
    {0x1001, "Brand-C01", "Model-F102", "Brand-C01 Model-F102", "Brand-C01 Model-F102 Receipt Printer", 0x201, 384, 0xFFF0, 0x0002},
    {0x1001, "Brand-C02", "Model-F103", "Brand-C02 Model-F103", "Brand-C02 Model-F103 Receipt Printer", 0x201, 384, 0xFFF0, 0x0003},
    {0x1002, "Tarq", "Model-F104", "Tarq Model-F104", "Tarq Model-F104 Receipt Printer", 0x201, 576, 0xFFF0, 0x0004},
    {0x1002, "Brand-C01", "Model-F105", "Brand-C01 Model-F105", "Brand-C01 Model-F105 Receipt Printer", 0x201, 576, 0xFFF0, 0x0005},
    {0x1003, "Tarq", "Model-F106", "Tarq Model-F106", "Tarq Model-F106 Receipt Printer", 0x201, 384, 0xFFF0, 0x0006},
    {0x1003, "Brand-C03", "Model-F107", "Tarq Model-F107", "Tarq Model-F107 Receipt Printer", 0x201, 384, 0xFFF0, 0x0007},
    {0x1004, "Tarq", "Model-F108", "Tarq Model-F108", "Tarq Model-F108 Receipt Printer", 0x201, 576, 0xFFF0, 0x0008},
    {0x1004, "Brand-C02", "Model-F109", "Brand-C02 Model-F109", "Brand-C02 Model-F109 Receipt Printer", 0x201, 576, 0xFFF0, 0x0009},
    {0x1004, "Brand-C04", "Model-F110", "Brand-C04 Model-F110", "Brand-C04 Model-F110 Receipt Printer", 0x201, 576, 0xFFF0, 0x000A},
    {0x1005, "Tarq", "Model-F111", "Tarq Model-F111", "Tarq Model-F111 Receipt Printer", 0x201, 384, 0xFFF0, 0x000B},
    {0x1005, "Brand-C05", "Model-F112", "Brand-C05 Model-F112", "Brand-C05 Model-F112 Receipt Printer", 0x201, 384, 0xFFF0, 0x000C},
    {0x1006, "Tarq", "Model-F113", "Tarq Model-F113", "Tarq Model-F113 Receipt Printer", 0x201, 576, 0xFFF0, 0x000D},
    {0x1006, "Brand-C06", "Model-F114", "Tarq Model-F114", "Tarq Model-F114 Receipt Printer", 0x201, 576, 0xFFF0, 0x000E},
    {0x1007, "Tarq", "Model-F115", "Tarq Model-F115", "Tarq Model-F115 Receipt Printer", 0x201, 432, 0xFFF0, 0x000F},
    {0x1007, "Brand-C07", "Model-F116", "Brand-C07 Model-F116", "Brand-C07 Model-F116 Receipt Printer", 0x201, 432, 0xFFF0, 0x0010},
    {0x1008, "Tarq", "Model-F117", "Tarq Model-F117", "Tarq Model-F117 Receipt Printer", 0x201, 576, 0xFFF0, 0x0011},
    {0x1008, "Brand-C03", "Model-F118", "Brand-C03 Model-F118", "Brand-C03 Model-F118 Receipt Printer", 0x201, 576, 0xFFF0, 0x0012},
    {0x1009, "Tarq", "Model-F119", "Tarq Model-F119", "Tarq Model-F119 Receipt Printer", 0x201, 384, 0xFFF0, 0x0013},
    {0x1009, "Brand-C08", "Model-F120", "Brand-C08 Model-F120", "Brand-C08 Model-F120 Receipt Printer", 0x201, 384, 0xFFF0, 0x0014},
    {0x1009, "Brand-C09", "Model-F121", "Brand-C09 Model-F121", "Brand-C09 Model-F121 Receipt Printer", 0x201, 384, 0xFFF0, 0x0015},
    {0x100A, "Tarq", "Model-F122", "Tarq Model-F122", "Tarq Model-F122 Receipt Printer", 0x201, 576, 0xFFF0, 0x0016},
    {0x100A, "Brand-C10", "Model-F123", "Brand-C10 Model-F123", "Brand-C10 Model-F123 Receipt Printer", 0x201, 576, 0xFFF0, 0x0017},
    {0x100B, "Tarq", "Model-F124", "Tarq Model-F124", "Tarq Model-F124 Receipt Printer", 0x201, 384, 0xFFF0, 0x0018},
    {0x100B, "Brand-C04", "Model-F125", "Tarq Model-F125", "Tarq Model-F125 Receipt Printer", 0x201, 384, 0xFFF0, 0x0019},
    {0x100C, "Tarq", "Model-F126", "Tarq Model-F126", "Tarq Model-F126 Receipt Printer", 0x201, 576, 0xFFF0, 0x001A},
    {0x100C, "Brand-C05", "Model-F127", "Brand-C05 Model-F127", "Brand-C05 Model-F127 Receipt Printer", 0x201, 576, 0xFFF0, 0x001B},
    {0x100D, "Tarq", "Model-F128", "Tarq Model-F128", "Tarq Model-F128 Receipt Printer", 0x201, 384, 0xFFF0, 0x001C},
    {0x100D, "Brand-C06", "Model-F129", "Brand-C06 Model-F129", "Brand-C06 Model-F129 Receipt Printer", 0x201, 384, 0xFFF0, 0x001D},
    {0x100E, "Tarq", "Model-F130", "Tarq Model-F130", "Tarq Model-F130 Receipt Printer", 0x201, 576, 0xFFF0, 0x001E},
    {0x100E, "Brand-C07", "Model-F131", "Brand-C07 Model-F131", "Brand-C07 Model-F131 Receipt Printer", 0x201, 576, 0xFFF0, 0x001F},
    {0x100F, "Tarq", "Model-F132", "Tarq Model-F132", "Tarq Model-F132 Receipt Printer", 0x201, 384, 0xFFF0, 0x0020},
    {0x100F, "Brand-C08", "Model-F133", "Brand-C08 Model-F133", "Brand-C08 Model-F133 Receipt Printer", 0x201, 384, 0xFFF0, 0x0021},
    {0x1010, "Tarq", "Model-F134", "Tarq Model-F134", "Tarq Model-F134 Receipt Printer", 0x201, 576, 0xFFF0, 0x0022},
    {0x1010, "Brand-C09", "Model-F135", "Tarq Model-F135", "Tarq Model-F135 Receipt Printer", 0x201, 576, 0xFFF0, 0x0023},
    {0x1101, "Tarq", "Model-F136", "Tarq Model-F136", "Tarq Model-F136 Receipt Printer", 0x401, 576, 0xFFF0, 0x0024},
    {0x1101, "Brand-C10", "Model-F137", "Brand-C10 Model-F137", "Brand-C10 Model-F137 Receipt Printer", 0x401, 576, 0xFFF0, 0x0025},
    {0x1101, "Brand-C01", "Model-F138", "Brand-C01 Model-F138", "Brand-C01 Model-F138 Receipt Printer", 0x401, 576, 0xFFF0, 0x0026},
    {0x1102, "Tarq", "Model-F139", "Tarq Model-F139", "Tarq Model-F139 Receipt Printer", 0x401, 384, 0xFFF0, 0x0027},
    {0x1102, "Brand-C02", "Model-F140", "Brand-C02 Model-F140", "Brand-C02 Model-F140 Receipt Printer", 0x401, 384, 0xFFF0, 0x0028},
    {0x1102, "Brand-C03", "Model-F141", "Brand-C03 Model-F141", "Brand-C03 Model-F141 Receipt Printer", 0x401, 384, 0xFFF0, 0x0029},
    {0x1103, "Tarq", "Model-F142", "Tarq Model-F142", "Tarq Model-F142 Mobile Printer", 0x401, 432, 0xFFF0, 0x002A},
    {0x1103, "Brand-C05", "Model-F143", "Brand-C05 Model-F143", "Brand-C05 Model-F143 Mobile Printer", 0x401, 432, 0xFFF0, 0x002B},
    {0x1104, "Tarq", "Model-F144", "Tarq Model-F144", "Tarq Model-F144 Receipt Printer", 0x401, 576, 0xFFF0, 0x002C},
    {0x1104, "Brand-C06", "Model-F145", "Brand-C06 Model-F145", "Brand-C06 Model-F145 Receipt Printer", 0x401, 576, 0xFFF0, 0x002D},
    {0x1501, "Tarq", "Model-F146", "Tarq Model-F146", "Tarq Model-F146 Receipt Control Board", 0x101, 576, 0xFFF0, 0x002E},
    {0x1501, "Tarq", "Model-F147", "Tarq Model-F147", "Tarq Model-F147 Receipt Control Board", 0x101, 576, 0xFFF0, 0x002F},
    {0x1502, "Tarq", "Model-F148", "Tarq Model-F148", "Tarq Model-F148 Receipt Control Board", 0x101, 384, 0xFFF0, 0x0030},
    {0x1701, "Tarq", "Model-F149", "Tarq Model-F149", "Tarq Model-F149 Receipt Control Board", 0x101, 576, 0xFFF0, 0x0031},
    {0x1901, "Tarq", "Model-F150", "Tarq Model-F150", "Tarq Model-F150 Label Control Board", 0x1101, 848, 0xFFF0, 0x0032},
    {0x9101, "Tarq", "TQL 2-203", "Tarq TQL 2-203", "Tarq TQL 2-203 Label Printer", 0x2, 384, 0xFFF0, 0x0033},
    {0x9101, "Tarq", "Model-F151", "Tarq Model-F151", "Tarq Model-F151 Label Printer", 0x2, 384, 0xFFF0, 0x0034},
    {0x9102, "Tarq", "TQL 4-203", "Tarq TQL 4-203", "Tarq TQL 4-203 Label Printer", 0x4, 848, 0xFFF0, 0x0035},
    {0x9102, "Brand-C07", "Model-F152", "Brand-C07 Model-F152", "Brand-C07 Model-F152 Label Printer", 0x4, 848, 0xFFF0, 0x0036},
    {0x9103, "Tarq", "TQL 3-300", "Tarq TQL 3-300", "Tarq TQL 3-300 Label Printer", 0x4, 864, 0xFFF0, 0x0037},
    {0x9104, "Tarq", "TQL 8-203", "Tarq TQL 8-203", "Tarq TQL 8-203 Label Printer", 0x6, 1680, 0xFFF0, 0x0038},
    {0x9105, "Tarq", "Model-F153", "Tarq Model-F153", "Tarq Model-F153 Label Printer", 0x2, 432, 0xFFF0, 0x0039},
    {0x9105, "Brand-C08", "Model-F154", "Brand-C08 Model-F154", "Brand-C08 Model-F154 Label Printer", 0x2, 432, 0xFFF0, 0x003A},
    {0x9106, "Tarq", "Model-F155", "Tarq Model-F155", "Tarq Model-F155 Label Printer", 0x4, 848, 0xFFF0, 0x003B},
    {0x9107, "Tarq", "Model-F156", "Tarq Model-F156", "Tarq Model-F156 Label Printer", 0x6, 1680, 0xFFF0, 0x003C},
    {0x9601, "Tarq", "Model-F157", "Tarq Model-F157", "Tarq Model-F157 Label/Receipt Printer", 0x1, 576, 0xFFF0, 0x003D},
    {0x9601, "Brand-C09", "Model-F158", "Brand-C09 Model-F158", "Brand-C09 Model-F158 Label/Receipt Printer", 0x1, 576, 0xFFF0, 0x003E},
    {0x9601, "Brand-C10", "Model-F159", "Brand-C10 Model-F159", "Brand-C10 Model-F159 Label/Receipt Printer", 0x1, 576, 0xFFF0, 0x003F},
    {0x9602, "Tarq", "Model-F160", "Tarq Model-F160", "Tarq Model-F160 Label/Receipt Printer", 0x1, 848, 0xFFF0, 0x0040},
    {0x9602, "Brand-C04", "Model-F161", "Brand-C04 Model-F161", "Brand-C04 Model-F161 Label/Receipt Printer", 0x1, 848, 0xFFF0, 0x0041},
    {0x9603, "Tarq", "Model-F162", "Tarq Model-F162", "Tarq Model-F162 Label/Receipt Printer", 0x1, 576, 0xFFF0, 0x0042},
    {0x9603, "Brand-C02", "Model-F163", "Brand-C02 Model-F163", "Brand-C02 Model-F163 Label/Receipt Printer", 0x1, 576, 0xFFF0, 0x0043},
    {0x9604, "Tarq", "Model-F164", "Tarq Model-F164", "Tarq Model-F164 Label/Receipt Printer", 0x1, 848, 0xFFF0, 0x0044},
    {0x9604, "Brand-C01", "Model-F165", "Brand-C01 Model-F165", "Brand-C01 Model-F165 Label/Receipt Printer", 0x1, 848, 0xFFF0, 0x0045},
    {0x2001, "Brand-T2", "Model-F166", "Brand-T2 Model-F166", "Brand-T2 Model-F166 Label Printer", 0x2, 384, 0xFFF1, 0x0046},
    {0x2001, "Brand-T2", "Model-F167", "Brand-T2 Model-F167", "Brand-T2 Model-F167 Label Printer", 0x2, 384, 0xFFF1, 0x0047},
    {0x2002, "Brand-T2", "Model-F168", "Brand-T2 Model-F168", "Brand-T2 Model-F168 Label Printer", 0x4, 848, 0xFFF1, 0x0048},
    {0x2003, "Brand-T2", "Model-F169", "Brand-T2 Model-F169", "Brand-T2 Model-F169 Label Printer", 0x4, 864, 0xFFF1, 0x0049},
    {0x2003, "Brand-T2", "Model-F170", "Brand-T2 Model-F170", "Brand-T2 Model-F170 Label Printer", 0x4, 864, 0xFFF1, 0x004A},
    {0x2101, "Brand-T2", "Model-F171", "Brand-T2 Model-F171", "Brand-T2 Model-F171 Label Printer", 0x2, 432, 0xFFF1, 0x004B},
    {0x2102, "Brand-T2", "Model-F172", "Brand-T2 Model-F172", "Brand-T2 Model-F172 Label Printer", 0x4, 848, 0xFFF1, 0x004C},
    {0x2102, "Brand-T2", "Model-F173", "Brand-T2 Model-F173", "Brand-T2 Model-F173 Label Printer", 0x4, 848, 0xFFF1, 0x004D},
    {0x2103, "Brand-T2", "TQL 4-203", "Brand-T2 TQL 4-203", "Brand-T2 TQL 4-203 Label Printer", 0x4, 848, 0xFFF1, 0x004E},
    {0x2201, "Brand-T2", "Model-F174", "Brand-T2 Model-F174", "Brand-T2 Model-F174 Label Printer", 0x6, 1680, 0xFFF1, 0x004F},
    {0x2201, "Brand-T2", "Model-F175", "Brand-T2 Model-F175", "Brand-T2 Model-F175 Label Printer", 0x6, 1680, 0xFFF1, 0x0050},
    {0x2202, "Brand-T2", "Model-F176", "Brand-T2 Model-F176", "Brand-T2 Model-F176 Label Printer", 0x2, 384, 0xFFF1, 0x0051},
    // Closing row: ends the table and matches no name.
    {-1, "Unknown", "unknown", "", "", -1, 0, 0, 0},
};
// ---------------------------------------------------------------------------

} // namespace

std::span<const TarqPrinterModelBrief> model_brief_table()
{
    // The span covers the whole array, the closing row included; callers that walk it must stop at
    // id -1 themselves.
    return kModelBriefTable;
}

const TarqPrinterModelBrief* tarq_printer_model_brief_find_by_name(const char* name)
{
    // A null name finds nothing instead of reaching strcmp.
    if (name == nullptr)
        return nullptr;
    for (const TarqPrinterModelBrief& row : kModelBriefTable) {
        // Rows after the closing row, if any were added, would never be searched.
        if (row.id == -1)
            break;
        // strcmp is exact and case-sensitive: "tql 4-203" finds nothing, and "TQL 4-203", present
        // twice, answers the Tarq row before the Brand-T2 one.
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
    // The text fields point at the table's string literals, which live for the whole program, so
    // the model object may outlive any lookup; nothrow new turns a failed allocation into a null
    // pointer that the check below reports.
    model.reset(new (std::nothrow) TarqPrinterModel{
        // The low byte of the id goes to bits 16 to 23: for id 0x9102 and type 0x4 that is 0x02 <<
        // 16 = 0x20000, giving type 0x20004.
        row->id, row->maker, row->model, row->identity, row->description,
        row->type | ((row->id & 0xFF) << 16), row->dotWidth, row->usbVendorId, row->usbProductId});
    if (!model)
        return kErrorOutOfMemory;
    return 0;
}
