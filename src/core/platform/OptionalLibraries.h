#pragma once

#include "OptionalLibraryAbi.h"

#include <QLibrary>
#include <QString>

// The language library: supplies user-interface texts when present.
class LumeskLibrary {
public:
    // Loads the file and binds every entry it has; a missing file or one that
    // fails to load leaves the library absent.
    void Load(const QString &path);
    void Unload();
    bool IsLoaded() const { return library_.isLoaded(); }
    bool CanReadIni() const { return entries_.readIni != nullptr; }

    void LangInit();
    void LangUnInit();
    void LangSetLanguageID(const QString &languageId);
    void LangSetLanguageFN_FullName(const QString &fullPath);
    QString LangReadIni(const QString &fileName, const QString &section, const QString &key);

private:
    struct Entries {
        LangInitFn init = nullptr;
        LangUnInitFn unInit = nullptr;
        LangSetLanguageIDFn setLanguageId = nullptr;
        LangSetLanguageFN_FullNameFn setLanguageFile = nullptr;
        LangReadIniFn readIni = nullptr;
    };
    QLibrary library_;
    Entries entries_;
};

struct PermissionValue {
    int result = 0;
    std::uint8_t flag = 0;
    QString text;
};

struct TransformedName {
    std::uint8_t flag = 0;
    QString name;
};

// The command library: model-name transforms and per-printer feature values.
class CordaskLibrary {
public:
    void Load(const QString &path);
    void Unload();
    bool IsLoaded() const { return library_.isLoaded(); }
    bool CanMapModel() const { return entries_.transformMapModel != nullptr; }

    void CmdsInit();
    void CmdsUnInit();
    void Cmds_SetIsDebug(bool isDebug);
    void Cmds_SetBaseDbgPath(const QString &folder);
    void Cmds_SetLogFile(const QString &path);
    void Cmds_SetToolType(const QString &toolType);
    void Cmds_SetOemCo(const QString &oemCo);
    void Cmds_TrySetAppToReady();
    int Cmds_GetAppIsReady();
    void Cmds_SetPrinterDefName(const QString &name);
    void Cmds_SetPrinterBasName(const QString &name);
    void Cmds_DoAfterInitPara_SetPermission();
    TransformedName Cmds_TransformPrtName(const QString &name);
    TransformedName Cmds_TransformPrtMapModel(const QString &name);
    PermissionValue Cmds_GetPermissionByNo(const QString &number);

private:
    struct Entries {
        CmdsInitFn init = nullptr;
        CmdsUnInitFn unInit = nullptr;
        Cmds_SetIsDebugFn setIsDebug = nullptr;
        Cmds_SetTextFn setBaseDbgPath = nullptr;
        Cmds_SetTextFn setLogFile = nullptr;
        Cmds_SetTextFn setToolType = nullptr;
        Cmds_SetTextFn setOemCo = nullptr;
        Cmds_ActionFn trySetAppToReady = nullptr;
        Cmds_GetAppIsReadyFn getAppIsReady = nullptr;
        Cmds_SetTextFn setPrinterDefName = nullptr;
        Cmds_SetTextFn setPrinterBasName = nullptr;
        Cmds_ActionFn doAfterInitParaSetPermission = nullptr;
        Cmds_TransformFn transformPrtName = nullptr;
        Cmds_TransformFn transformMapModel = nullptr;
        Cmds_GetPermissionByNoFn getPermissionByNo = nullptr;
    };
    QLibrary library_;
    Entries entries_;
};

LumeskLibrary &Lumesk();
CordaskLibrary &Cordask();

// Bind the libraries from PrtDll/ beside the program, by absolute path.
void LoadLangLibrary();
void LoadCmdsLibrary();
// At exit, one library after the other: LangUnInit and the language library
// unloaded, then CmdsUnInit and the command library unloaded.
void UnloadOptionalLibraries();
