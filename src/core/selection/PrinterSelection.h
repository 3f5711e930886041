#pragma once

#include <QString>

// The model part of a printer selection, without widgets: from the selected
// printer's shown model to its base model, the current feature set, the
// names in CurrentPrinter, what the command library is told and the feature
// flags. The main window runs it at every selection, then binds the port and
// lays out its functions.

struct PrinterSelectionInput {
    QString ShownModel;    // the model of the printer-list record
    QString ToolVersionId; // the firmware-kind code stored with the printer
    QString TypedIdentity; // an identity text the user typed, if any
};

struct BaseModelResolution {
    QString Shown;
    QString Base;
    QString FeatureVidPidText; // identities the feature set shows; empty when none
};

// Makes the model's feature set current and finds the base model: the
// command library's name for the model, then the firmware kind, the typed
// identity or the USB devices. Nothing found: the (transformed) model itself.
BaseModelResolution ResolveBaseModel(const PrinterSelectionInput &input);

// The whole model part of the selection; CurrentVidPid starts empty.
BaseModelResolution SelectPrinterModel(const PrinterSelectionInput &input);
