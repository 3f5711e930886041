/*
 * Turns an edition-table row into a TOemClass and answers the edition's look-ups. CreateEdition
 * finds the row, copies its columns into the public fields, stores the tool type and key, and then
 * runs Init. Init fills in the edition's identity and makes its user-data folder. The plain
 * edition keeps the field defaults, and Init does nothing for it. Model entries are filtered by
 * marker files and roles while the object is built, so the list reflects the markers present at
 * that moment.
 */
#include "OemClass.h"
#include "LanguageTexts.h"

#include "AppPaths.h"
#include "EditionTable.h"
#include "HiddenModes.h"
#include "Lookups.h"

#include <QDir>

namespace {
// The markers are checked at each call, unlike IsDebugMode, so Debug entries need only the file in
// the marker folder.
bool entryApplies(EntryCondition condition)
{
    switch (condition) {
    case EntryCondition::Always:
        return true;
    case EntryCondition::RealTest:
        return HasRealTestMarker();
    case EntryCondition::Debug:
        return HasDebugMarker();
    case EntryCondition::Programmer:
        return DebugModes.ProgrammerRole;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

QString entryName(const EditionModelEntry &entry)
{
    const QString name = QString::fromUtf8(entry.Name);
    // Test models are marked so that they cannot be taken for real ones.
    if (entry.When == EntryCondition::RealTest)
        return name + GetRealTestSuffix() + "____x";
    return name;
}

int flag(unsigned offers, EditionOffer offer)
{
    return (offers & offer) != 0 ? 1 : 0;
}
} // namespace

TOemClass::TOemClass() = default;

// row.Products is dereferenced without a check, so every row must point at a products entry.
TOemClass::TOemClass(const EditionRow &row) : row_(&row)
{
    ClassName = QString::fromLatin1(row.ClassName);
    const EditionProducts &products = *row.Products;
    // One protocol-list column feeds all four list modes, so they cannot differ per protocol.
    TsplListMode = EscListMode = CpclListMode = ZplListMode = row.ProtocolListMode;
    TsplModels = QString::fromUtf8(products.TsplModels);
    EscModels = QString::fromUtf8(products.EscModels);
    CpclModels = QString::fromUtf8(products.CpclModels);
    ZplModels = QString::fromUtf8(products.ZplModels);
    if (row.OwnVersion != nullptr) {
        HasOwnVersion = 1;
        OwnVersion = QString::fromLatin1(row.OwnVersion);
    }
    CaptionMode = row.CaptionMode;
    CaptionName = QString::fromUtf8(row.CaptionName);
    ModelListMode = row.ModelListMode;
    for (const EditionModelEntry &entry : products.Models)
        if (entryApplies(entry.When))
            Models << entryName(entry);
    MapMode = row.MapMode;
    for (const char *rename : products.Renames)
        ModelRenames << QString::fromUtf8(rename);
    // The one lang-row bit sets three fields. For example, Label_Tonquil's OfferLangRow | OfferKo
    // = 3 sets ShowToolLangRow, LangZhCn, LangEn and LangKo to 1, and leaves LangDe, LangIt,
    // LangFr and LangVi at 0.
    ShowToolLangRow = LangZhCn = LangEn = flag(row.Offers, OfferLangRow);
    LangKo = flag(row.Offers, OfferKo);
    LangDe = flag(row.Offers, OfferDe);
    LangIt = flag(row.Offers, OfferIt);
    LangFr = flag(row.Offers, OfferFr);
    LangVi = flag(row.Offers, OfferVi);
    ConnectTestMode = row.ConnectTestMode;
}

void TOemClass::Init()
{
    // The plain edition keeps an empty EditionId and EditionCode, so no folder is made and
    // UserDataDir stays empty.
    if (row_ == nullptr)
        return;
    EditionId = QString::fromLatin1(row_->EditionId);
    EditionCode = QString::fromLatin1(row_->EditionCode);
    MakeUserDataDir();
}

QString TOemClass::GetCaptionSuffix() const
{
    if (row_ == nullptr || row_->CaptionSuffixKey == nullptr)
        return QString();
    // The looked-up text is prefixed with two hyphens: a text T gives "--T".
    return "--" + UiText(row_->CaptionSuffixKey);
}

bool TOemClass::LookupModelRename(const QString &name, QString &value) const
{
    if (NameValueLookup(name, ModelRenames, value))
        return true;
    // On a miss, value is overwritten with the name, so callers can use value whether or not a
    // rename was found.
    value = name;
    return false;
}

void TOemClass::MakeUserDataDir()
{
    // Both values are trimmed, so codes made only of whitespace count as unset.
    if (EditionCode.trimmed().isEmpty() || EditionId.trimmed().isEmpty())
        return;
    UserDataDir = GetLocalAppDataDir() + EditionCode + "/OcUserData/";
    // Every missing folder of the path: on a fresh account even the per-user
    // data folder is missing. A failure shows when the settings file is made.
    QDir().mkpath(UserDataDir);
}

TOemClass CreateEdition(const QString &toolType, const QString &editionKey)
{
    const EditionRow *row = FindEditionRow(toolType, editionKey);
    // The pair is stored as given even when no row matches, so the plain edition still records the
    // tool type and key that were asked for.
    TOemClass edition = row != nullptr ? TOemClass(*row) : TOemClass();
    edition.ToolType = toolType;
    edition.EditionKey = editionKey;
    edition.Init();
    return edition;
}
