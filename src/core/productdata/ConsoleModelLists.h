#pragma once

// The model list written into the raw command console: a comma text ",A,",
// read-only. Its member is product data and lives in
// PlaceholderConsoleModels.cpp; the number after the field is the number of
// distinct models it holds.
struct ConsoleModelListsData {
    // 1: DPL printers whose control-code set the console shows and changes
    // (tested with the shown name on show, with the base name when sending).
    const char *ConsoleDplModels;
};

extern const ConsoleModelListsData ConsoleModelLists;
