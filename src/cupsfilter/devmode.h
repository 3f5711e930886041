// The job's device settings: built-in defaults, overridden by the default
// choices of the printer's PPD, overridden by the job's options.
#pragma once

#include <cstdint>
#include <memory>

// Settings that hold this value produce no command.
constexpr int32_t kSettingAbsent = 65535;

struct DevMode {
    int32_t model;             // model id of the PPD's model
    const char* name;          // model name of that table row
    int32_t type;              // the row's type bits or-ed with (id & 0xFF) << 16
    int32_t printer_width;     // bytes; not used further
    int32_t max_render_height; // not used further
    bool islabelprinter;       // not used further
    int32_t resolution;        // dots per inch
    float motion_v;            // mm per dot
    bool collate;              // not used further
    int32_t mediamethod;       // ribbon: 1 off, 2 on, other no command
    int32_t papertype;         // media sensing: 1 gap, 2 black line, other no gap, 65535 no command
    int32_t postaction;        // 1 tear, 2 peel, 3 cutter, 65535 all off, other no command
    int32_t occurrence;        // with the cutter: 0 every label, 1 every numcopies labels,
                               // 2 at the end of the job, 3 every specifiedpages labels
    int32_t specifiedpages;    // cut interval for occurrence 3
    float offset;              // feed offset in mm; 65535 no command
    int32_t shift;             // vertical shift in mm; 65535 no command
    bool mirrorimage;          // mirror each row
    bool negativeimage;        // send the bitmap without inverting it
    bool halftone;             // read and shown only
    int32_t printspeed;        // SPEED value; 65535 no command
    int32_t darkness;          // DENSITY value; 65535 no command
    int32_t optiondisplayunit; // read and shown only
    float pageSizeW;           // label width in mm
    float pageSizeH;           // label height in mm
    float gapLength;           // shown only
    int32_t orientation;       // 0 none, 1 to 3 rotations (DoRotate)
    int32_t numcopies;         // copies of the current page
    int32_t count;             // page copies printed so far in this job
    bool datacompress;         // read only: bitmaps are always sent uncompressed
};

// Owns the job's settings record.
struct TarqPrinterDev {
    std::unique_ptr<DevMode> devOptions;
};

// Fill the built-in defaults into a zeroed record.
void init_dev_mode(DevMode& dev);

// Make the settings from the PPD named by the PPD environment variable and
// the job's options text (null: no options text). Ends the job through
// error() when the PPD is missing or names an unknown model. Returns 0.
int tarq_printer_dev_creator(const char* options, std::unique_ptr<TarqPrinterDev>& handle);

// Take the model id, name and type of the table row named shortNickName.
// Logs the error and returns its code when there is no such row.
int get_model_info(DevMode& dev, const char* shortNickName);
