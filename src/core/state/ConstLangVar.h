#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The language of the common words and the words other objects copy. Its
// steps run once each, however often they are called.
class TConstLangV {
public:
    // arguments as given to the program, the program path first.
    explicit TConstLangV(const QStringList &arguments);

    void InitPaths();
    // -CN -EN -TW -JP -RU -PT -ES as first argument give the language id
    // (-KR is the main window's alone).
    void ReadCommandLineLanguage();
    // By ToolType of Option.ini: the label or the mobile language file.
    void ChooseLanguageFile();
    // The system language when no switch chose one; the default language of
    // the file when the file's list does not name it.
    void DetectLanguage();
    // Reads the words below from section LangId of the language file.
    void ReloadWords();
    // One word of section LangId; empty when missing.
    QString ReadWord(const QString &key) const;

    QString ProgramDir;       // with trailing '/'
    QString FilesDir;         // ProgramDir + "files/"
    QString LangId;           // decimal language id, the section of the words
    QString LanguageName;
    QString LanguageFileName;

    QString OpenPortErrorWord; // _Err_OpenPort
    QString ErrorTitleWord;    // _MSG_Title_Error
    QString MessageTitleWord;  // _MSG_Title_Message
    QString OkWord;            // _OK
    QString CancelWord;        // _Cancel
    QString EnableWord;        // _Enable
    QString DisableWord;       // _Disable
    QString NeededYWord;       // Lang_NeededY
    QString NeededNWord;       // Lang_NeededN
    QString ProtocolCpclWord;  // Lang_Word_ProtocolT_CPCL
    QString ProtocolEscWord;   // Lang_Word_ProtocolT_ESC

private:
    QStringList arguments_;
    bool pathsDone_ = false;
    bool commandLineDone_ = false;
    bool fileNameDone_ = false;
    bool detectionDone_ = false;
};

extern TConstLangV *ConstLangVInstance;
void CreateConstLangV(const QStringList &arguments = QCoreApplication::arguments());
void FreeConstLangV();
