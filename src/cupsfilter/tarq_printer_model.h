// The printer models the filter accepts. A job is printed only when its PPD's
// short nickname is the model name of a row.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct TarqPrinterModelBrief {
    int32_t id;          // rows of one hardware family share it
    const char* maker;
    const char* model;   // compared with the PPD's *ShortNickName
    const char* identity;
    const char* description;
    int32_t type;        // kind bits
    int32_t dotWidth;    // printable width in dots
    int32_t usbVendorId;
    int32_t usbProductId;
};

// A model object made from a row.
struct TarqPrinterModel {
    int32_t id;
    const char* maker;
    const char* model;
    const char* identity;
    const char* description;
    int32_t type;        // the row's type or-ed with (id & 0xFF) << 16
    int32_t dotWidth;
    int32_t usbVendorId;
    int32_t usbProductId;
};

// Every row, the closing row (id -1, model "unknown") last.
std::span<const TarqPrinterModelBrief> model_brief_table();

// The first row whose model name equals name exactly (case included), or null.
const TarqPrinterModelBrief* tarq_printer_model_brief_find_by_name(const char* name);

// 0 with a new model object; -8 when no row has that name; -9 when memory is short.
int tarq_printer_model_creator2(const char* name, std::unique_ptr<TarqPrinterModel>& model);
