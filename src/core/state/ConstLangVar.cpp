/*
 * Builds the language state that the common words depend on. The constructor runs five steps in a
 * fixed order: the paths, the command-line switch, the choice of language file, language detection
 * and the words. Each of the first four steps is guarded by its own flag, so a repeated call does
 * nothing. ReloadWords is not guarded and can read the words again. Two tables drive the work: one
 * maps switches to language ids, the other maps language-file keys to the word members that
 * receive them.
 */
#include "ConstLangVar.h"

#include "AppPaths.h"
#include "IniFile.h"
#include "ProgramLocations.h"
#include "SystemLanguage.h"

#include <QLocale>

// Null until CreateConstLangV runs; FreeConstLangV sets it back to null.
TConstLangV *ConstLangVInstance = nullptr;

namespace {
struct LanguageSwitch {
    const char *argument;
    const char *languageId;
};
// The switches are distinct, so at most one of them matches the argument.
constexpr LanguageSwitch LanguageSwitches[] = {
    {"-CN", "2052"}, {"-EN", "1033"}, {"-TW", "1028"}, {"-JP", "1041"},
    {"-RU", "1049"}, {"-PT", "1046"}, {"-ES", "1034"},
};

struct WordKey {
    const char *key;
    QString TConstLangV::*word;
};
// ReloadWords assigns each row's key to its member through the member pointer. A new word needs
// both a new member and a new row.
const WordKey WordKeys[] = {
    {"_Err_OpenPort", &TConstLangV::OpenPortErrorWord},
    {"_MSG_Title_Error", &TConstLangV::ErrorTitleWord},
    {"_MSG_Title_Message", &TConstLangV::MessageTitleWord},
    {"_OK", &TConstLangV::OkWord},
    {"_Cancel", &TConstLangV::CancelWord},
    {"_Enable", &TConstLangV::EnableWord},
    {"_Disable", &TConstLangV::DisableWord},
    {"Lang_NeededY", &TConstLangV::NeededYWord},
    {"Lang_NeededN", &TConstLangV::NeededNWord},
    {"Lang_Word_ProtocolT_CPCL", &TConstLangV::ProtocolCpclWord},
    {"Lang_Word_ProtocolT_ESC", &TConstLangV::ProtocolEscWord},
};
} // namespace

TConstLangV::TConstLangV(const QStringList &arguments) : arguments_(arguments)
{
    // The order matters. DetectLanguage needs FilesDir, LanguageFileName and any LangId taken from
    // the switch, and ReloadWords needs the final LangId.
    InitPaths();
    ReadCommandLineLanguage();
    ChooseLanguageFile();
    DetectLanguage();
    ReloadWords();
}

void TConstLangV::InitPaths()
{
    if (pathsDone_)
        return;
    pathsDone_ = true;
    ProgramDir = CurrentLocations().programDir;
    FilesDir = ProgramDir + "files/";
}

void TConstLangV::ReadCommandLineLanguage()
{
    if (commandLineDone_)
        return;
    commandLineDone_ = true;
    // Only the first argument after the program path is checked. "prog -JP" gives "1041", while
    // "prog x -JP" gives nothing.
    if (arguments_.size() < 2)
        return;
    for (const LanguageSwitch &languageSwitch : LanguageSwitches)
        if (arguments_.at(1) == QLatin1String(languageSwitch.argument))
            LangId = languageSwitch.languageId;
}

void TConstLangV::ChooseLanguageFile()
{
    if (fileNameDone_)
        return;
    fileNameDone_ = true;
    const QString toolType = ReadIniString(GetOptionIniPath(), "Option", "ToolType");
    // An empty ToolType or "Label" picks the label file; any other value, such as "Mobile", picks
    // the mobile file.
    const bool label = toolType.isEmpty() || toolType == "Label";
    LanguageFileName = label ? LabelLanguageFileName : MobileLanguageFileName;
}

void TConstLangV::DetectLanguage()
{
    if (detectionDone_)
        return;
    detectionDone_ = true;
    const int systemId = MapSystemLanguageId(SystemLanguageId());
    if (LangId.isEmpty())
        LangId = QString::number(systemId);
    // The name comes from the default QLocale even when a switch chose LangId, and it is capped at
    // 255 characters.
    LanguageName = QLocale::languageToString(QLocale().language()).left(255);

    const QString path = FilesDir + LanguageFileName;
    // This is a plain substring test on the List text. When it fails, both the id and the name are
    // replaced by the file's defaults.
    if (!ReadIniString(path, "LanguageCollect", "List").contains(LangId)) {
        LangId = ReadIniString(path, "LanguageCollect", "DefaultLanguageID");
        LanguageName = ReadIniString(path, "LanguageCollect", "DefaultLanguageName");
    }
}

void TConstLangV::ReloadWords()
{
    for (const WordKey &wordKey : WordKeys)
        this->*wordKey.word = ReadWord(wordKey.key);
}

QString TConstLangV::ReadWord(const QString &key) const
{
    // LangId serves as the INI section, so each language is one section of the file.
    return ReadIniString(FilesDir + LanguageFileName, LangId, key);
}

void CreateConstLangV(const QStringList &arguments)
{
    // A later call keeps the first instance and ignores its arguments.
    if (ConstLangVInstance == nullptr)
        ConstLangVInstance = new TConstLangV(arguments);
}

void FreeConstLangV()
{
    delete ConstLangVInstance;
    ConstLangVInstance = nullptr;
}
