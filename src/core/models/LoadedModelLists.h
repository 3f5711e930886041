#pragma once

#include <QString>

// Model lists the main window loads from the program's files when it starts
// and again after every language switch; readers find them here.

// The [ParameterSet] lists of the model-type file, by key. A key the main
// window has not loaded reads as the empty text.
QString ParamSetList(const QString &key);
void SetParamSetList(const QString &key, const QString &list);
// A [ParameterSet] list read from the model-type file at the moment of use
// (through ReadIniValue, so compiled-in models are appended).
QString ReadParamSetListNow(const QString &key);

// The protocol model lists ([Protocol] of ProtocolType.ini joined with the
// edition's own lists), one comma list per printer language.
struct ProtocolModelListsData {
    QString Cpcl;
    QString Tspl;
    QString Esc;
    QString Zpl;
};
extern ProtocolModelListsData ProtocolModelLists;

// Empties both (a fresh start of the program).
void ResetLoadedModelLists();
