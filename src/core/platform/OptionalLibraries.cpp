/*
 * Wraps two shared libraries loaded at run time through QLibrary. Load binds each entry by its
 * exported name; entries the file lacks stay null, and each wrapper method then does nothing or
 * returns an empty default. Texts cross the boundary as fixed-size UTF-16 buffers (TextBuffer).
 * The two wrappers live in function-local statics reached through Lumesk and Cordask.
 */
#include "OptionalLibraries.h"

#include "ProgramLocations.h"

#include <QFile>

#include <array>

namespace {
// A text handed to a library: a zeroed buffer of the agreed capacity plus a
// terminator that is always there, whatever the library writes.
class TextBuffer {
public:
    TextBuffer() { buffer_.fill(0); }
    explicit TextBuffer(const QString &text) : TextBuffer()
    {
        // Longer texts are cut to OptionalLibraryTextCapacity code units, so the last element
        // stays 0 for the terminator.
        const int length = std::min<int>(static_cast<int>(text.size()), OptionalLibraryTextCapacity);
        for (int i = 0; i < length; ++i)
            buffer_[i] = text.at(i).unicode();
    }
    char16_t *data() { return buffer_.data(); }
    QString text()
    {
        // Set again in case the library filled the whole buffer, so fromUtf16 always finds an end.
        buffer_[OptionalLibraryTextCapacity] = 0;
        return QString::fromUtf16(buffer_.data());
    }

private:
    std::array<char16_t, OptionalLibraryTextCapacity + 1> buffer_;
};

template <typename Function>
void bind(QLibrary &library, Function &entry, const char *name)
{
    // resolve gives null for a name the library does not export, leaving that entry unbound.
    entry = reinterpret_cast<Function>(library.resolve(name));
}

bool loadFile(QLibrary &library, const QString &path)
{
    // A missing file returns early, so the entries are left as they were.
    if (!QFile::exists(path))
        return false;
    library.setFileName(path);
    return library.load();
}

// Every entry that takes one text, of either library.
void callText(void (*entry)(const char16_t *text), const QString &text)
{
    if (entry != nullptr)
        entry(TextBuffer(text).data());
}

TransformedName callTransform(Cmds_TransformFn entry, const QString &name)
{
    // An absent entry gives flag 0 and an empty name.
    if (entry == nullptr)
        return {};
    TextBuffer in(name);
    TextBuffer out;
    // The returned flag and the text written into out are passed back together.
    const std::uint8_t flag = entry(in.data(), out.data());
    return {flag, out.text()};
}
} // namespace

void LumeskLibrary::Load(const QString &path)
{
    if (!loadFile(library_, path))
        return;
    bind(library_, entries_.init, "LangInit");
    bind(library_, entries_.unInit, "LangUnInit");
    bind(library_, entries_.setLanguageId, "LangSetLanguageID");
    bind(library_, entries_.setLanguageFile, "LangSetLanguageFN_FullName");
    bind(library_, entries_.readIni, "LangReadIni");
}

void LumeskLibrary::Unload()
{
    // The entries are cleared before unloading, so no pointer into the unmapped code remains.
    entries_ = Entries();
    if (library_.isLoaded())
        library_.unload();
}

void LumeskLibrary::LangInit()
{
    if (entries_.init != nullptr)
        entries_.init();
}

void LumeskLibrary::LangUnInit()
{
    if (entries_.unInit != nullptr)
        entries_.unInit();
}

void LumeskLibrary::LangSetLanguageID(const QString &languageId)
{
    callText(entries_.setLanguageId, languageId);
}

void LumeskLibrary::LangSetLanguageFN_FullName(const QString &fullPath)
{
    callText(entries_.setLanguageFile, fullPath);
}

QString LumeskLibrary::LangReadIni(const QString &fileName, const QString &section, const QString &key)
{
    if (entries_.readIni == nullptr)
        return QString();
    TextBuffer out;
    // The capacity passed leaves the extra element free for the terminator.
    entries_.readIni(TextBuffer(fileName).data(), TextBuffer(section).data(), TextBuffer(key).data(), out.data(),
             OptionalLibraryTextCapacity);
    return out.text();
}

void CordaskLibrary::Load(const QString &path)
{
    if (!loadFile(library_, path))
        return;
    bind(library_, entries_.init, "CmdsInit");
    bind(library_, entries_.unInit, "CmdsUnInit");
    bind(library_, entries_.setIsDebug, "Cmds_SetIsDebug");
    bind(library_, entries_.setBaseDbgPath, "Cmds_SetBaseDbgPath");
    bind(library_, entries_.setLogFile, "Cmds_SetLogFile");
    bind(library_, entries_.setToolType, "Cmds_SetToolType");
    bind(library_, entries_.setOemCo, "Cmds_SetOemCo");
    bind(library_, entries_.trySetAppToReady, "Cmds_TrySetAppToReady");
    bind(library_, entries_.getAppIsReady, "Cmds_GetAppIsReady");
    bind(library_, entries_.setPrinterDefName, "Cmds_SetPrinterDefName");
    bind(library_, entries_.setPrinterBasName, "Cmds_SetPrinterBasName");
    bind(library_, entries_.doAfterInitParaSetPermission, "Cmds_DoAfterInitPara_SetPermission");
    bind(library_, entries_.transformPrtName, "Cmds_TransformPrtName");
    bind(library_, entries_.transformMapModel, "Cmds_TransformPrtMapModel");
    bind(library_, entries_.getPermissionByNo, "Cmds_GetPermissionByNo");
}

void CordaskLibrary::Unload()
{
    entries_ = Entries();
    if (library_.isLoaded())
        library_.unload();
}

void CordaskLibrary::CmdsInit()
{
    if (entries_.init != nullptr)
        entries_.init();
}

void CordaskLibrary::CmdsUnInit()
{
    if (entries_.unInit != nullptr)
        entries_.unInit();
}

void CordaskLibrary::Cmds_SetIsDebug(bool isDebug)
{
    if (entries_.setIsDebug != nullptr)
        entries_.setIsDebug(isDebug ? 1 : 0);
}

void CordaskLibrary::Cmds_SetBaseDbgPath(const QString &folder) { callText(entries_.setBaseDbgPath, folder); }
void CordaskLibrary::Cmds_SetLogFile(const QString &path) { callText(entries_.setLogFile, path); }
void CordaskLibrary::Cmds_SetToolType(const QString &toolType) { callText(entries_.setToolType, toolType); }
void CordaskLibrary::Cmds_SetOemCo(const QString &oemCo) { callText(entries_.setOemCo, oemCo); }
void CordaskLibrary::Cmds_SetPrinterDefName(const QString &name) { callText(entries_.setPrinterDefName, name); }
void CordaskLibrary::Cmds_SetPrinterBasName(const QString &name) { callText(entries_.setPrinterBasName, name); }

void CordaskLibrary::Cmds_TrySetAppToReady()
{
    if (entries_.trySetAppToReady != nullptr)
        entries_.trySetAppToReady();
}

int CordaskLibrary::Cmds_GetAppIsReady()
{
    // Gives 0 when the library lacks the entry.
    return entries_.getAppIsReady != nullptr ? entries_.getAppIsReady() : 0;
}

void CordaskLibrary::Cmds_DoAfterInitPara_SetPermission()
{
    if (entries_.doAfterInitParaSetPermission != nullptr)
        entries_.doAfterInitParaSetPermission();
}

TransformedName CordaskLibrary::Cmds_TransformPrtName(const QString &name)
{
    return callTransform(entries_.transformPrtName, name);
}

TransformedName CordaskLibrary::Cmds_TransformPrtMapModel(const QString &name)
{
    return callTransform(entries_.transformMapModel, name);
}

PermissionValue CordaskLibrary::Cmds_GetPermissionByNo(const QString &number)
{
    // An absent entry gives result 0, flag 0 and an empty text.
    if (entries_.getPermissionByNo == nullptr)
        return {};
    TextBuffer in(number);
    TextBuffer out;
    std::uint8_t flag = 0;
    const int result = entries_.getPermissionByNo(in.data(), &flag, out.data());
    return {result, flag, out.text()};
}

LumeskLibrary &Lumesk()
{
    // Created on first use; C++ makes that first initialisation thread-safe.
    static LumeskLibrary library;
    return library;
}

CordaskLibrary &Cordask()
{
    static CordaskLibrary library;
    return library;
}

void LoadLangLibrary()
{
    Lumesk().Load(CurrentLocations().programDir + "PrtDll/Lumesk.so");
}

void LoadCmdsLibrary()
{
    Cordask().Load(CurrentLocations().programDir + "PrtDll/Cordask.so");
}

void UnloadOptionalLibraries()
{
    // Each UnInit comes before its Unload, because Unload clears the entries and the UnInit call
    // would then do nothing.
    Lumesk().LangUnInit();
    Lumesk().Unload();
    Cordask().CmdsUnInit();
    Cordask().Unload();
}
