#pragma once

#include <QString>
#include <QStringList>

// The base model of a printer from the USB devices present or from an
// identity text the user typed, and the models offered when a printer is
// added.

// Refills the list by the edition's model-list mode: 1 the edition's models,
// 2 the default model list file and then the edition's models, otherwise the
// default list alone. In developer mode the entries are shown in a box.
void FillPrinterModelList(QStringList &strings);

struct ModelResolution {
    bool Found = false; // Model holds a base model found for the printer
    QString Model;      // the base model found, else the model asked about
    bool Ok = true;     // false: a model checked by USB with no fitting device
    QString Message;    // why not ok
};

// The USB identification of a model of UsbCheckModels: the fixed rows, then
// the rows of the current feature set, device by device. Sets
// CurrentPrinter.CurrentVidPid on a match and records the outcome in the
// model's PgmOrCdr/<model>/UsbVidPidCheck_Res.ini. Other models are left
// alone (ok, nothing written).
ModelResolution ResolveModelByUsbDevice(const QString &model);

// The typed rows of the current feature set, for a model of
// TypedCheckModels. Writes nothing and leaves CurrentVidPid alone.
ModelResolution ResolveModelByVidPidText(const QString &model, const QString &typedText);

// "<identity 1>,<identity 2>" when the current feature set shows the model's
// identities; false and empty otherwise.
bool GetFeatureVidPidText(const QString &model, QString &text);
