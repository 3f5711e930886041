#pragma once

#include <map>
#include <string>
#include <vector>

namespace emulator {

// What a printer that emulates another printer language (the text variable
// "ppl": "tsc", "zpl" or "dpl") keeps of the emulated language's downloads,
// and what it was asked to print and delete.
struct EmulationStoreState {
    // TSPL: files by the name DOWNLOAD gave ("logo.BMP", "label.BAS",
    // "font.ttf"): for DOWNLOAD E,"<name>",<length>, the <length> bytes;
    // for DOWNLOAD E,"<name>" CR LF ... CR LF EOP CR LF, the bytes between.
    std::map<std::string, std::string> tsplFiles;
    // ZPL: graphics (~DGE, the hexadecimal data decoded) and fonts (~DSE:
    // twice the size field in bytes, and a last odd byte), by name with its
    // extension ("LOGO.GRF", "ARIAL.TTF").
    std::map<std::string, std::string> zplFiles;
    // DPL: images (IEB, the bitmap file, as long as its header says) by name,
    // and fonts (iET, the size in eight hexadecimal digits) by their listed
    // name "S" + font id + name ("S51arial").
    std::map<std::string, std::string> dplImages;
    std::map<std::string, std::string> dplFonts;

    // What was printed (RUN, PUTBMP, ^XG, a DPL label format, a test text)
    // and deleted (KILL, ^ID, xEG, xE), each as "<command> <name>" or, for a
    // print of a whole job, the job's text.
    std::vector<std::string> prints;
    std::vector<std::string> deletes;

    // false: the list commands (~!F, ^HW, WG, WF) get no answer.
    bool listAnswers = true;
};

} // namespace emulator
