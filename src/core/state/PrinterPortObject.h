#pragma once

#include <QString>

#include <memory>

// The printer-port object (TDevNewPrt) as the program state object sees it.
// The object belongs to the printer link, a layer above core, so core owns
// it through this interface and has it made by a maker the printer link
// installs at program start (InstallPrinterLinkServices).
class TPrinterPortObject {
public:
    virtual ~TPrinterPortObject() = default;
    // The base model the last printer selection gave the port object; empty
    // before the first selection.
    virtual QString SelectedBaseModel() const = 0;
};

using PrinterPortObjectMaker = std::unique_ptr<TPrinterPortObject> (*)();
void SetPrinterPortObjectMaker(PrinterPortObjectMaker maker);
// Null when no maker is installed (core on its own, as in core's tests).
std::unique_ptr<TPrinterPortObject> MakePrinterPortObject();
