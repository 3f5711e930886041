#pragma once

#include "GlobalFtnVarMobile.h"
#include "OemClass.h"
#include "PrinterPortObject.h"

#include <QString>

#include <memory>

// The program-wide state object: the printer-port object and the mobile
// feature lists it owns, the running customer edition, and the edition's
// settings file PrtConfig_SysPm.ini with the saved interface language.
class TTarqVar {
public:
    TTarqVar();

    // Chooses the edition of the pair (exact comparison; the plain edition
    // when none matches), then opens its settings file in the edition's
    // user-data folder (<per-user data>/TarqUtility/ when it has none),
    // making sure [SysPm] ToolLang exists, and reads ToolLang.
    void SelectEdition(const QString &toolType, const QString &editionKey);
    // One value of the settings file, which is made empty first when
    // missing. A file that cannot be made or written is reported once;
    // WriteSysPm then answers false and ReadSysPm the empty text.
    bool WriteSysPm(const QString &section, const QString &key, const QString &value);
    QString ReadSysPm(const QString &section, const QString &key);
    // Whether the base model of the port object stands in the list of a
    // mobile feature key; the list is handed back. A key it does not know
    // answers false and leaves the list alone.
    bool IsModelInFeatureKey(const QString &featureKey, QString &modelList) const;

    std::unique_ptr<TPrinterPortObject> Printer; // TDevNewPrt; null when core runs alone
    TFTNVar FeatureVars;
    TOemClass Edition; // the plain edition until SelectEdition
    int KeyClass = 1;  // KeyClassDefault at construction
    QString SysPmPath;
    QString SysPmSection;
    QString ToolLangKey;
    QString ToolLang; // a Windows language id in decimal text, or empty

private:
    bool ensureSysPmFile();
    void ensureToolLang();
};

extern TTarqVar *TarqVarInstance;
// Makes the instance when there is none.
void CreateTarqVar();
// Frees the instance and clears the global.
void FreeTarqVar();

// The edition this run acts as: the state object's, or the plain edition
// while there is none.
const TOemClass &RunningEdition();
