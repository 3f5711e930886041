/*
 * Builds the print job's device settings. init_dev_mode fills the defaults; then, for each option
 * in a table, the job's own value is used, or the PPD's default choice when the job has none. The
 * PPD comes from the PPD environment variable, and its short nickname selects the printer model.
 * Each table row maps one option keyword to a parser that writes one DevMode field. Fatal problems
 * go through error(), and the finished record is written out through dump.
 */
#include "devmode.h"

#include "tarq_error.h"
#include "tarq_printer_model.h"
#include "util.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Converts points to millimetres: PPD sizes are given in points, 72 to the inch, and an inch is
// 25.4 mm.
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// "None" (case included) marks a setting as absent; otherwise the leading number.
int32_t number_or_none(const char* value)
{
    // Example: "None" gives 65535, so no command is sent for the setting; "3" is handed to
    // leading_number.
    return std::strcmp(value, "None") == 0 ? kSettingAbsent : leading_number(value);
}

void apply_resolution(DevMode& dev, const char* value, ppd_file_t*)
{
    // motion_v is 25.4 / dpi millimetres per dot. Example: 203 dpi gives about 0.1251 mm, and 300
    // dpi about 0.0847 mm.
    dev.resolution = leading_number(value);
    dev.motion_v = static_cast<float>((254.0 / dev.resolution) / 10.0);
}

void apply_page_size(DevMode& dev, const char* value, ppd_file_t* ppd)
{
    // An unknown size name makes the lookup return null, and the width and height keep their
    // earlier values.
    const ppd_size_t* size = ppdPageSize(ppd, value);
    if (size == nullptr)
        return;
    // The right and top edges, in points, become the label width and height in millimetres.
    // Example: right 288 gives 288 / 72 * 25.4 = 101.6 mm.
    dev.pageSizeW = static_cast<float>(size->right / kPointsPerInch * kMillimetresPerInch);
    dev.pageSizeH = static_cast<float>(size->top / kPointsPerInch * kMillimetresPerInch);
}

// One row of the option table: a keyword and the function that parses its value text into DevMode.
struct OptionRule {
    const char* key; // job option name and PPD main keyword
    void (*apply)(DevMode& dev, const char* value, ppd_file_t* ppd);
};

// In the order they are read.
const OptionRule kOptionRules[] = {
    {"PaperType", [](DevMode& d, const char* v, ppd_file_t*) { d.papertype = number_or_none(v); }},
    {"Resolution", apply_resolution},
    {"PageSize", apply_page_size},
    {"MediaMethod", [](DevMode& d, const char* v, ppd_file_t*) { d.mediamethod = number_or_none(v); }},
    {"PostAction", [](DevMode& d, const char* v, ppd_file_t*) { d.postaction = number_or_none(v); }},
    {"Occurrence", [](DevMode& d, const char* v, ppd_file_t*) { d.occurrence = number_or_none(v); }},
    {"SpecifiedPages", [](DevMode& d, const char* v, ppd_file_t*) { d.specifiedpages = leading_number(v); }},
    // The keyword is spelled so in every PPD of these printers.
    {"FowardOffset", [](DevMode& d, const char* v, ppd_file_t*) { d.offset = static_cast<float>(number_or_none(v)); }},
    {"ShiftMove", [](DevMode& d, const char* v, ppd_file_t*) { d.shift = number_or_none(v); }},
    {"DataCompress", [](DevMode& d, const char* v, ppd_file_t*) { d.datacompress = begins_with_t(v); }},
    {"MirrorImage", [](DevMode& d, const char* v, ppd_file_t*) { d.mirrorimage = begins_with_t(v); }},
    {"NegativeImage", [](DevMode& d, const char* v, ppd_file_t*) { d.negativeimage = begins_with_t(v); }},
    {"Orientation", [](DevMode& d, const char* v, ppd_file_t*) { d.orientation = leading_number(v); }},
    {"Halftone", [](DevMode& d, const char* v, ppd_file_t*) { d.halftone = begins_with_t(v); }},
    {"PrintSpeed", [](DevMode& d, const char* v, ppd_file_t*) { d.printspeed = number_or_none(v); }},
    {"PrintDarkness", [](DevMode& d, const char* v, ppd_file_t*) { d.darkness = number_or_none(v); }},
    {"OptionDisplayUnit", [](DevMode& d, const char* v, ppd_file_t*) { d.optiondisplayunit = number_or_none(v); }},
};

// Deleter that lets the unique_ptr close the PPD when it leaves scope.
struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// Holds the option array made by cupsParseOptions and hands it to cupsFreeOptions when it leaves
// scope.
struct ParsedOptions {
    int count = 0;
    cups_option_t* options = nullptr;
    ~ParsedOptions() { cupsFreeOptions(count, options); }
};

void get_print_settings(TarqPrinterDev& handle, const char* optionsText)
{
    DevMode& dev = *handle.devOptions;
    const char* ppdPath = std::getenv("PPD");
    if (ppdPath == nullptr)
        error("PPD environment variable not set");
    std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(ppdPath));
    if (!ppd)
        error("ppdOpenFile failed");
    // Only the defaults are marked: the job's options are read from their own list.
    ppdMarkDefaults(ppd.get());

    // Without options text the record keeps the built-in defaults; neither the model nor any PPD
    // default is read.
    if (optionsText == nullptr)
        return;

    // A PPD without a short nickname is looked up under an empty name.
    const char* shortNickName = ppd->shortnickname ? ppd->shortnickname : "";
    if (get_model_info(dev, shortNickName) != 0)
        error("wrong ppd shortnickname!");

    ParsedOptions job;
    job.count = cupsParseOptions(optionsText, 0, &job.options);
    // Example: if the job sets PageSize but not Resolution, the page size comes from the job and
    // the resolution from the PPD's marked default choice; with neither, the field keeps its
    // built-in value.
    for (const OptionRule& rule : kOptionRules) {
        const char* value = cupsGetOption(rule.key, job.count, job.options);
        if (value == nullptr) {
            const ppd_choice_t* marked = ppdFindMarkedChoice(ppd.get(), rule.key);
            if (marked != nullptr)
                value = marked->choice;
        }
        if (value != nullptr)
            rule.apply(dev, value, ppd.get());
    }
}

const char* yes_no(bool value)
{
    return value ? "YES" : "NO";
}

void dump_dev_mode(const DevMode& dev)
{
    // Writes the settings to the debug output, one per line, with booleans shown as YES or NO.
    dump("Tarq Device Mode Options");
    dump(format_text("model            = 0x%x", dev.model).c_str());
    dump(format_text("name             = %s", dev.name ? dev.name : "").c_str());
    dump(format_text("type             = 0x%x", dev.type).c_str());
    dump(format_text("printer_width    = %d bytes", dev.printer_width).c_str());
    dump(format_text("max_render_height= %d", dev.max_render_height).c_str());
    dump(format_text("islabelprinter   = %s", yes_no(dev.islabelprinter)).c_str());
    dump(format_text("motion_v        = %f", dev.motion_v).c_str());
    dump(format_text("collate         = %s", yes_no(dev.collate)).c_str());
    dump(format_text("mediamethod        = %d", dev.mediamethod).c_str());
    dump(format_text("papertype        = %d", dev.papertype).c_str());
    dump(format_text("postaction        = %d", dev.postaction).c_str());
    dump(format_text("occurrence        = %d", dev.occurrence).c_str());
    dump(format_text("specifiedpages    = %d", dev.specifiedpages).c_str());
    dump(format_text("offset        = %.1f", dev.offset).c_str());
    dump(format_text("shift        = %d", dev.shift).c_str());
    dump(format_text("mirrorimage         = %s", yes_no(dev.mirrorimage)).c_str());
    dump(format_text("negativeimage       = %s", yes_no(dev.negativeimage)).c_str());
    dump(format_text("halftone      = %s", yes_no(dev.halftone)).c_str());
    dump(format_text("printspeed          = %d", dev.printspeed).c_str());
    dump(format_text("darkness         = %d", dev.darkness).c_str());
    dump(format_text("optiondisplayunit            = %d", dev.optiondisplayunit).c_str());
    dump(format_text("pageSizeW        = %f", dev.pageSizeW).c_str());
    dump(format_text("pageSizeH        = %f", dev.pageSizeH).c_str());
    dump(format_text("gapLength        = %f", dev.gapLength).c_str());
    dump(format_text("orientation        = %d", dev.orientation).c_str());
    dump(format_text("numcopies        = %d", dev.numcopies).c_str());
}

} // namespace

void init_dev_mode(DevMode& dev)
{
    // model, name and type are not set here; get_model_info fills them in later.
    dev.printer_width = 56;
    dev.max_render_height = 24;
    dev.islabelprinter = true;
    dev.resolution = 203;
    // A value of 0.125 mm per dot matches the 203 dpi default, since 25.4 / 203 is about 0.125.
    dev.motion_v = 0.125f;
    dev.collate = false;
    dev.mediamethod = 0;
    dev.papertype = 0;
    dev.postaction = 0;
    dev.occurrence = 0;
    dev.specifiedpages = 0;
    dev.offset = 0.0f;
    // 99999 differs from kSettingAbsent, so unless an option replaces it a SHIFT line is sent,
    // with its value clamped to 90 dots.
    dev.shift = 99999;
    dev.mirrorimage = false;
    dev.negativeimage = false;
    dev.halftone = false;
    dev.printspeed = 0;
    dev.darkness = 0;
    dev.optiondisplayunit = 0;
    dev.pageSizeW = 20.0f;
    dev.pageSizeH = 20.0f;
    dev.gapLength = 2.0f;
    dev.orientation = 0;
    dev.numcopies = 1;
    dev.count = 0;
    dev.datacompress = false;
}

int tarq_printer_dev_creator(const char* options, std::unique_ptr<TarqPrinterDev>& handle)
{
    // nothrow new lets an allocation failure reach error() instead of throwing.
    std::unique_ptr<DevMode> dev(new (std::nothrow) DevMode());
    if (!dev)
        error("Cannot allocate devOptions buffer");
    handle.reset(new (std::nothrow) TarqPrinterDev());
    if (!handle)
        error("Cannot allocate dev buffer");
    handle->devOptions = std::move(dev);
    // The defaults must be in place before get_print_settings overrides them.
    init_dev_mode(*handle->devOptions);
    get_print_settings(*handle, options);
    dump_dev_mode(*handle->devOptions);
    return 0;
}

int get_model_info(DevMode& dev, const char* shortNickName)
{
    std::unique_ptr<TarqPrinterModel> model;
    const int result = tarq_printer_model_creator2(shortNickName, model);
    // A nonzero result is passed back, and get_print_settings treats it as fatal.
    if (result != 0)
        return msgerrno(kLevelDebug, result);
    dev.model = model->id;
    dev.name = model->model;
    dev.type = model->type;
    return 0;
}
