/*
 * Maps Qt locales to Windows language ids and back through one static table. Both directions scan
 * the table from the top and take the first match. Row order therefore decides the result: each
 * language's rows for specific territories come before its AnyTerritory row, which catches the
 * rest. SystemLanguageId applies the forward map to the default locale.
 */
#include "SystemLanguage.h"

#include <QList>

namespace {
struct LocaleLanguageId {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's default
    int languageId;
};

const QList<LocaleLanguageId> &localeTable()
{
    static const QList<LocaleLanguageId> table = {
        {QLocale::Chinese, QLocale::China, 2052},
        {QLocale::Chinese, QLocale::Taiwan, 1028},
        {QLocale::Chinese, QLocale::HongKong, 3076},
        {QLocale::Chinese, QLocale::Macao, 5124},
        {QLocale::Chinese, QLocale::Singapore, 4100},
        {QLocale::Chinese, QLocale::AnyTerritory, 2052},
        {QLocale::English, QLocale::UnitedKingdom, 2057},
        {QLocale::English, QLocale::AnyTerritory, 1033},
        {QLocale::Japanese, QLocale::AnyTerritory, 1041},
        {QLocale::Korean, QLocale::AnyTerritory, 1042},
        {QLocale::Russian, QLocale::AnyTerritory, 1049},
        {QLocale::Portuguese, QLocale::Portugal, 2070},
        {QLocale::Portuguese, QLocale::AnyTerritory, 1046},
        {QLocale::Spanish, QLocale::Spain, 3082},
        {QLocale::Spanish, QLocale::Mexico, 2058},
        {QLocale::Spanish, QLocale::Argentina, 11274},
        {QLocale::Spanish, QLocale::AnyTerritory, 1034},
        {QLocale::German, QLocale::AnyTerritory, 1031},
        {QLocale::French, QLocale::AnyTerritory, 1036},
        {QLocale::Italian, QLocale::AnyTerritory, 1040},
        {QLocale::Polish, QLocale::AnyTerritory, 1045},
        {QLocale::Turkish, QLocale::AnyTerritory, 1055},
        {QLocale::Arabic, QLocale::AnyTerritory, 1025},
        {QLocale::Vietnamese, QLocale::AnyTerritory, 1066},
        {QLocale::Thai, QLocale::AnyTerritory, 1054},
    };
    return table;
}
} // namespace

// Chinese in Taiwan stops at its own row, giving 1028. English in Australia passes the
// UnitedKingdom row and hits AnyTerritory, giving 1033. A language with no row falls through to
// 1033.
int LanguageIdOfLocale(const QLocale &locale)
{
    for (const LocaleLanguageId &row : localeTable())
        if (row.language == locale.language() &&
            (row.territory == QLocale::AnyTerritory || row.territory == locale.territory()))
            return row.languageId;
    return 1033;
}

QLocale LocaleOfLanguageId(int languageId)
{
    // An exact id wins first; 2052 sits in two rows, so the China row is returned.
    for (const LocaleLanguageId &row : localeTable())
        if (row.languageId == languageId)
            return QLocale(row.language, row.territory);
    // Fallback by the low ten bits: 5129 & 0x3FF is 9, and the first row with 9 is 2057, so the
    // result is English in the United Kingdom.
    const int primaryLanguage = languageId & 0x3FF;
    for (const LocaleLanguageId &row : localeTable())
        if ((row.languageId & 0x3FF) == primaryLanguage)
            return QLocale(row.language, row.territory);
    // No row shares the primary language.
    return QLocale::c();
}

int SystemLanguageId()
{
    // QLocale() is the default locale, so QLocale::setDefault changes the result.
    return LanguageIdOfLocale(QLocale());
}
