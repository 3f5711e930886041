#pragma once

#include <QString>
#include <QStringList>

struct EditionRow;

// The settings of the edition this build acts as. A default-made object is the
// plain edition; a customer edition takes its settings from its row of the
// edition table. One engine serves every row.
class TOemClass {
public:
    TOemClass();
    explicit TOemClass(const EditionRow &row);

    // Sets the edition's identity and makes its user-data folder; nothing for
    // the plain edition. Runs after ToolType and EditionKey are stored.
    void Init();
    // Text the window title carries after the caption; empty for most editions.
    QString GetCaptionSuffix() const;
    // The first rename row whose name part equals the name exactly. Without
    // one, value is the name itself and the answer false.
    bool LookupModelRename(const QString &name, QString &value) const;
    // LOCALAPPDATA/<EditionCode>/OcUserData/, made with every missing folder
    // above it; stays empty unless both EditionCode and EditionId are set.
    void MakeUserDataDir();

    QString ClassName = "TOemClass";
    QString ToolType;
    QString EditionKey;
    int TsplListMode = 1;
    QString TsplModels;
    int EscListMode = 1;
    QString EscModels;
    int CpclListMode = 1;
    QString CpclModels;
    int ZplListMode = 1;
    QString ZplModels;
    int HasOwnVersion = 0;
    QString OwnVersion;
    int CaptionMode = 0;
    QString CaptionName;
    int ModelListMode = 0;
    QStringList Models;
    int MapMode = 0;
    QStringList ModelRenames; // "name=value" rows
    QString EditionId;
    QString EditionCode;
    QString UserDataDir;
    int ShowToolLangRow = 0;
    int LangZhCn = 0;
    int LangEn = 0;
    int LangKo = 0;
    int LangDe = 0;
    int LangIt = 0;
    int LangFr = 0;
    int LangVi = 0;
    int ShowLangIdRow = 1;
    int ConnectTestMode = 0;

private:
    const EditionRow *row_ = nullptr;
};

// Steps 1 and 2 of the edition choice: the edition of the pair (compared
// exactly, the plain edition when none matches), with the pair stored and
// Init run.
TOemClass CreateEdition(const QString &toolType, const QString &editionKey);
