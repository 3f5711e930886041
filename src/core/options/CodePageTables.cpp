/*
 * Holds the constant caption and item tables of the code-page options and hands them out as new
 * QStringLists. The three printer-language caption lists come back unchanged. Block-dialog tables
 * are chosen by a family key, most as the shared base captions with extra names appended.
 * CodePageLookup translates between a CodePageRows caption and its number in either direction, and
 * FillCodePageItemList picks one mobile item table for the selected printer, first by display name
 * and then by model.
 */
#include "CodePageTables.h"

#include "CurrentPrinter.h"
#include "ModelLists.h"
#include "OptionListModels.h"
#include "SmallRoutines.h"

#include <iterator>

namespace {
// A CodePageLookup row: a caption and its code-page number. Rows are searched in order and several
// captions share a number, so a reverse lookup returns the first row with the number: 33 gives
// WPC775, not the later PC775.
struct CodePageRow {
    const char *name;
    int number;
};

// Captions of the printer languages' character sets and code pages.
const char *const EscCaptions[] = {
    "USA(USA)", "British(BRI)", "German(GER)", "French(FRE)", "Danish(DAN)", "Italian(ITA)", "Spanish(SPA)",
    "Swedish(SWE)", "Swiss(SWI)", "United States(437)", "Greek(737)", "Multilingual(850)", "Greek1(851)",
    "Slavic(852)", "Cyrillic(855)", "Turkish(857)", "Portuguese(860)", "Icelandic(861)", "Hebrew(862)",
    "Canadian/French(863)", "Arabic(864)", "Nordic(865)", "Russian(866)", "Greek2(869)", "Central Europe(1250)",
    "Cyrillic(1251)", "LatinI(1252)", "Greek(1253)", "Turkish(1254)", "Hebrew(1255)", "Arabic(1256)",
    "Baltic(1257)", "Vietnam(1258)", "Latin1(8859-1)", "Latin2(8859-2)", "Latin3(8859-3)", "Baltic(8859-4)",
    "Cyrillic(8859-5)", "Arabic(8859-6)", "Greek(8859-7)", "Hebrew(8859-8)", "Turkish(8859-9)", "Latin6(8859-10)",
    "Latin9(8859-15)", "Simplified Chinese GBK(936)", "Traditional Chinese Big5(950)", "Japanese Shift-JIS(932)",
};
// Each printer language spells the same page its own way. 850 is Multilingual(850) for ESC,
// Latin(850) for ZPL and Latin 1(850) for TSPL, so a caption only means something within its own
// list.
const char *const ZplCaptions[] = {
    "USA(USA)", "U.K.(BRI)", "German(GER)", "French(FRE)", "Denmark/Norway(DAN)", "Italy(ITA)", "Spain(SPA)",
    "Sweden/Finland(SWE)", "Swiss(SWI)", "Latin(850)", "Arabic(864)", "Cyrillic(866)",
    "Central and Eastern European Latin(1250)", "Cyrillic(1251)", "Latin(1252)", "Modern Greek(1253)",
    "Turkish(1254)", "Hebrew(1255)", "Arabic(1256)", "Vietnam(1258)", "Simplified Chinese GBK(936)",
    "Shift-JIS(932)",
};
// The TSPL list ends at 1255 and has no Asian pages, unlike the ESC and ZPL lists.
const char *const TsplCaptions[] = {
    "USA(USA)", "British(BRI)", "German(GER)", "French(FRE)", "Danish(DAN)", "Italian(ITA)", "Spanish(SPA)",
    "Swedish(SWE)", "Swiss(SWI)", "English - US(437)", "Greek(737)", "Latin 1(850)", "Greek 1(851)",
    "Latin 2 (Cyrillic II/Slavic)(852)", "Cyrillic(855)", "Turkish(857)", "Portuguese(860)", "Icelandic(861)",
    "Hebrew(862)", "French/Canadian(863)", "Nordic(865)", "Cyrillic CIS 1(866)", "Greek 2(869)", "Latin 2(1250)",
    "Cyrillic(1251)", "Latin 1(1252)", "Greek(1253)", "Turkish(1254)", "Hebrew(1255)",
};

// Code-page tables of the block dialogs.
const char *const BaseTableCaptions[] = {
    "Default", "PC437(USA:Standard Europe)", "Katakana", "PC850(Multilingual)", "PC860(Portuguese)",
    "PC863(Canadian-French)", "PC865(Nordic)", "PC857(Turkish)", "PC737(Greek)", "ISO8859-7(Greek)", "WPC1252",
    "PC866(Cyrillic #2)", "PC852(Latin 2)", "PC858(Euro)", "KU42", "TIS11(Thai)", "TIS18(Thai)", "PC720", "WPC775",
    "PC855(Cyrillic)", "PC862(Hebrew)", "PC864(Arabic)", "ISO8859-2(Latin2)", "ISO8859-15(Latin9)", "WPC1250",
    "WPC1251(Cyrillic)", "WPC1253", "WPC1254", "WPC1255", "WPC1256", "WPC1257", "WPC1258",
    "MIK(Cyrillic/Bulgarian)", "CP755(East Europe,Latvian 2)", "Iran", "Iran II", "Latvian",
    "ISO-8859-1(West Europe)", "ISO-8859-3(Latin 3)", "ISO-8859-4(Baltic)", "ISO-8859-5(Cyrillic)",
    "ISO-8859-6(Arabic)", "ISO-8859-8(Hebrew)", "ISO-8859-9(Turkish)", "PC856",
};
// Orvy-T captions are plain code-page names: a table of their own rather than the base table with
// additions.
const char *const OrvyTCaptions[] = {
    "CP437", "CP720", "CP737", "CP755", "CP775", "CP850", "CP852", "CP855", "CP856", "CP857", "CP858", "CP860",
    "CP862", "CP863", "CP864", "CP865", "CP866", "WPC1250", "WPC1251", "WPC1252", "WPC1253", "WPC1254", "WPC1255",
    "WPC1256", "WPC1257", "WPC1258", "ISO8859-1", "ISO8859-2", "ISO8859-3", "ISO8859-4", "ISO8859-5", "ISO8859-6",
    "ISO8859-8", "ISO8859-9", "ISO8859-15", "TIS18",
};
// Orvy-Tebb3 also has its own table, with an order and spelling different from the base table,
// such as PC866 (Cyrillic #2) for PC866(Cyrillic #2).
const char *const OrvyTebb3Captions[] = {
    "Using CodePage PC437", "PC850 [Multilingual]", "PAGE_LATIN9", "PAGE_CP874", "Katakana", "PC860 [Portuguese]",
    "PC863[Canadian-French]", "PC865 [Nordic]", "PC866 (Cyrillic #2)", "PC852 (Latin 2)", "PC858 (Euro)",
    "PC857 (Turkish)", "PC737 (Greek)", "WPC1252", "PC720", "WPC775", "PC855 (Cyrillic)", "PC862 (Hebrew)",
    "PC864 (Arabic)", "WPC1250", "WPC1251(Cyrillic)", "WPC1253", "WPC1254", "WPC1255", "WPC1256", "WPC1257",
    "WPC1258", "CP755", "PC856", "ISO-8859-1", "ISO8859-2 (Latin2)", "ISO-8859-3[Latin 3]", "ISO-8859-4[Baltic]",
    "ISO-8859-5[Cyrillic]", "ISO-8859-6[Arabic]", "ISO-8859-8[Hebrew]", "ISO-8859-9[Turkish]",
    "ISO8859-15 (Latin9)", "Korea", "Traditional Chinese", "Japanese", "GBK", "TIS18 (Thai)", "TIS11 (Thai)",
    "KU42",
};

// Code-page lookup rows, in order; several names share a number.
const CodePageRow CodePageRows[] = {
    {"Default", 0}, {"PC437(USA:Standard Europe)", 0}, {"Katakana", 1}, {"PC850(Multilingual)", 2},
    {"PC860(Portuguese)", 3}, {"PC863(Canadian-French)", 4}, {"PC865(Nordic)", 5}, {"PC857(Turkish)", 13},
    {"PC737(Greek)", 14}, {"ISO8859-7(Greek)", 15}, {"WPC1252", 16}, {"PC866(Cyrillic #2)", 17},
    {"PC852(Latin 2)", 18}, {"PC858(Euro)", 19}, {"KU42", 20}, {"TIS11(Thai)", 21}, {"TIS18(Thai)", 26},
    {"PC720", 32}, {"WPC775", 33}, {"PC855(Cyrillic)", 34}, {"PC862(Hebrew)", 36}, {"PC864(Arabic)", 37},
    {"ISO8859-2(Latin2)", 39}, {"ISO8859-15(Latin9)", 40}, {"WPC1250", 45}, {"WPC1251(Cyrillic)", 46},
    {"WPC1253", 47}, {"WPC1254", 48}, {"WPC1255", 49}, {"WPC1256", 50}, {"WPC1257", 51}, {"WPC1258", 52},
    {"MIK(Cyrillic/Bulgarian)", 54}, {"CP755(East Europe,Latvian 2)", 55}, {"Iran", 56}, {"Iran II", 57},
    {"Latvian", 58}, {"ISO-8859-1(West Europe)", 59}, {"ISO-8859-3(Latin 3)", 60}, {"ISO-8859-4(Baltic)", 61},
    {"ISO-8859-5(Cyrillic)", 62}, {"ISO-8859-6(Arabic)", 63}, {"ISO-8859-8(Hebrew)", 64},
    {"ISO-8859-9(Turkish)", 65}, {"PC856", 66}, {"CP790", 67}, {"ABICOMP", 67}, {"MONGOLIAN", 68}, {"VISCII", 69},
    {"PC775", 33},
};

// Code-page items of the mobile printers, by table.
const char *const TableAItems[] = {
    "0=0 : U.S.A. Standard Europe : PC437", "2=2 : Multilingual : PC850", "3=3 : Portuguese : PC860",
    "4=4 : Canadian-French : PC863", "5=5 : Nordic : PC865", "13=13 : Turkish : PC857", "14=14 : Greek : PC737",
    "16=16 : WPC1252 : WPC1252", "17=17 : Cyrillic #2 : PC866", "18=18 : Latin 2 : PC852", "19=19 : Euro : PC858",
    "26=26 : Thai : TIS18", "32=32 : PC720 : PC720", "33=33 : WPC775 : WPC775", "34=34 : Cyrillic : PC855",
    "36=36 : Hebrew : PC862", "37=37 : Arabic : PC864", "39=39 : Latin2 : ISO8859-2",
    "40=40 : Latin9 : ISO8859-15", "45=45 : WPC1250 : WPC1250", "46=46 : Cyrillic : WPC1251",
    "47=47 : WPC1253 : WPC1253", "48=48 : WPC1254 : WPC1254", "49=49 : WPC1255 : WPC1255",
    "50=50 : WPC1256 : WPC1256", "51=51 : WPC1257 : WPC1257", "52=52 : WPC1258 : WPC1258",
    "54=54 : Cyrillic /Bulgarian : MIK", "55=55 : East EuropeLatvian 2 : CP755",
    "57=57 : Chinese Simplified : Chinese Simplified", "58=58 : Latvian : Latvian",
    "59=59 : West Europe : ISO-8859-1", "60=60 : Latin 3 : ISO-8859-3", "61=61 : Baltic : ISO-8859-4",
    "62=62 : Cyrillic : ISO-8859-5", "63=63 : Arabic : ISO-8859-6", "64=64 : Hebrew : ISO-8859-8",
    "65=65 : Turkish : ISO-8859-9", "66=66 : PC856 : PC856",
};
// Items have the form number=text, with the number repeated at the start of the text. These four
// items are also the first four of table B.
const char *const BaseItems[] = {
    "0=0 : U.S.A., Standard Europe : PC437", "16=16 : Multilingual : PC850", "18=18 : Thai : PC874",
    "19=19 : U.S.A., Standard Europe : PC437",
};
// Table B numbers differ from CodePageRows above 19: 21 is PC860 here but TIS11(Thai) there.
const char *const TableBItems[] = {
    "0=0 : U.S.A., Standard Europe : PC437", "16=16 : Multilingual : PC850", "18=18 : Thai : PC874",
    "19=19 : U.S.A., Standard Europe : PC437", "21=21 : Portuguese : PC860", "22=22 : Canadian-French : PC863",
    "23=23 : Nordic : PC865", "24=24 : Cyrillic #2 : PC866", "25=25 : Latin 2 : PC852", "26=26 : Euro : PC858",
    "27=27 : Turkish : PC857", "28=28 : Greek : PC737", "29=29 : WPC1252 : WPC1252", "30=30 : Arabic : PC720",
    "31=31 : Baltic Rim : WPC775", "32=32 : Cyrillic : PC855 ", "33=33 : Hebrew: PC862", "34=34 : Arabic : PC864",
    "35=35 : Latin2 : WPC1250", "36=36 : Cyrillic : WPC1251", "37=37 : Greek : WPC1253",
    "38=38 : Turkish : WPC1254", "39=39 : Hebrew : WPC1255", "40=40 : Arabic : WPC1256",
    "41=41 : Baltic Rim : WPC1257", "42=42 : Vietnamese : WPC1258", "43=43 : WPC755 : WPC755",
    "44=44 : PC856 : PC856", "45=45 : West Europe : ISO-8859-1", "46=46 : Latin2 : ISO-8859-2",
    "47=47 : Latin 3 : ISO-8859-3", "48=48 : Baltic : ISO-8859-4", "49=49 : Cyrillic : ISO-8859-5",
    "50=50 : Arabic : ISO-8859-6", "51=51 : Hebrew : ISO-8859-8", "52=52 : Turkish : ISO-8859-9",
    "53=53 : Latin9 : ISO-8859-15", "54=54 : Korea : Korea", "55=55 : Traditional Chinese : Traditional Chinese",
    "56=56 : Japanese : Japanese", "57=57 : Simplied Chinese : Simplied Chinese",
};
// Item 43 holds a full-width comma, a non-ASCII character, which toList's fromUtf8 keeps intact.
const char *const TableCItems[] = {
    "0=0 : U.S.A, Standard Europe : CP_437", "16=16 : Multilingual : CP_850", "17=17 : WPC1252 : WPC1252",
    "18=18 : WPC1253 : WPC1253", "19=19 : U.S.A., Standard EuropeCP_437", "21=21 : Portuguese : CP_860",
    "22=22 : Canadian-French : CP_863", "23=23 : Nordic : CP_865", "24=24 : Cyrillic #2 : CP_866",
    "25=25 : Latin 2 : CP_852", "26=26 : Euro : CP_858", "27=27 : Turkish : CP_857", "28=28 : Greek : CP_737",
    "29=29 : WPC1252 : WPC1252", "30=30 : PC720 : CP_720", "31=31 : WPC775 : WPC775", "32=32 : Cyrillic : CP_855",
    "33=33 : Hebrew : CP_862", "34=34 : Arabic : CP_864", "35=35 : WPC1250 : WPC1250",
    "36=36 : Cyrillic : WPC1251", "37=37 : WPC1253 : WPC1253", "38=38 : WPC1254 : WPC1254",
    "39=39 : WPC1255 : WPC1255", "40=40 : WPC1256 : WPC1256", "41=41 : WPC1257 : WPC1257",
    "42=42 : WPC1258 : WPC1258", "43=43 : East Europe，Latvian 2 : CP_755", "44=44 : PC856 : PC856",
    "45=45 : West Europe : ISO-8859-1", "46=46 : Latin2 : ISO8859-2", "47=47 : Latin 3 : ISO-8859-3",
    "48=48 : Baltic : ISO-8859-4", "49=49 : Cyrillic : ISO-8859-5", "50=50 : Arabic : ISO-8859-6",
    "51=51 : Hebrew : ISO-8859-8", "52=52 : Turkish : ISO-8859-9", "53=53 : Latin9 : ISO8859-15",
    "54=54 : Korea : Korea", "55=55 : Traditional Chinese : Traditional Chinese", "56=56 : Japanese : Japanese",
    "57=57 : Simplied Chinese : Simplied Chinese", "58=58 : Null : Null",
};
// Every number in table F up to 66 names the same page as in CodePageRows, and the Asian pages are
// added at 110 to 113.
const char *const TableFItems[] = {
    "0=0 : U.S.A., Standard Europe : PC437", "1=1 : Katakana : Katakana", "2=2 : Multilingual : PC850",
    "3=3 : Portuguese : PC860", "4=4 : Canadian-French : PC863", "5=5 : Nordic : PC865", "13=13 : Turkish : PC857",
    "14=14 : Greek : PC737", "16=16 : WPC1252 : WPC1252", "17=17 : Cyrillic #2 : PC866", "18=18 : Latin 2 : PC852",
    "19=19 : Euro : PC858", "32=32 : PC720 : PC720", "33=33 : WPC775 : WPC775", "34=34 : Cyrillic : PC855",
    "36=36 : Hebrew : PC862", "37=37 : Arabic : PC864", "39=39 : Latin2 : ISO8859-2",
    "40=40 : Latin9 : ISO8859-15", "45=45 : WPC1250 : WPC1250", "46=46 : Cyrillic : WPC1251",
    "47=47 : WPC1253 : WPC1253", "48=48 : WPC1254 : WPC1254", "49=49 : WPC1255 : WPC1255",
    "50=50 : WPC1256 : WPC1256", "51=51 : WPC1257 : WPC1257", "52=52 : WPC1258 : WPC1258",
    "59=59 : West Europe : ISO-8859-1", "60=60 : Latin 3 : ISO-8859-3", "61=61 : Baltic : ISO-8859-4",
    "62=62 : Cyrillic : ISO-8859-5", "63=63 : Arabic : ISO-8859-6", "64=64 : Hebrew : ISO-8859-8",
    "65=65 : Turkish : ISO-8859-9", "66=66 : PC856 : PC856", "110=110 : Korea : Korea",
    "111=111 : Traditional Chinese : Traditional Chinese", "112=112 : Japanese : Japanese",
    "113=113 : Simplied Chinese : Simplied Chinese",
};
// Table G has its own numbering starting at 1. Here 1 is CP_437, while CodePageRows gives 1 to
// Katakana, so its codes do not match that table.
const char *const TableGItems[] = {
    "1=1 : U.S.A, Standard Europe : CP_437", "2=2 : Katakana : CP_KATAKANA", "3=3 : Arabic : CP_720",
    "4=4 : Greek : CP_737", "5=5 : 5 : CP_755", "8=8 : Baltic : CP_775", "9=9 : Multilingual : CP_850",
    "12=12 : Turkish : CP_853", "14=14 : Cyrillic : CP_855", "15=15 : 15 : CP_856", "16=16 : Turkish : CP_857",
    "17=17 : Euro : CP_858", "19=19 : PORTUGUESE : CP_860", "21=21 : Hebrew : CP_862",
    "22=22 : Canadian/French : CP_863", "23=23 : Arabic : CP_864", "24=24 : Nordic : CP_865",
    "25=25 : Cyrillic #2, Russian : CP_866", "36=36 : Latin2 : CP_1250", "37=37 : Cyrillic : CP_1251",
    "38=38 : Latin : CP_1252", "39=39 : Greek : CP_1253", "40=40 : Turkish : CP_1254", "41=41 : Hebrew : CP_1255",
    "42=42 : Arabic : CP_1256", "43=43 : Baltic Rim : CP_1257", "44=44 : Vietnamese : CP_1258",
    "62=62 : Latin 1 : CP_ISO8859_1", "63=63 : Latin 2 : CP_ISO8859_2", "64=64 : Latin 3 : CP_ISO8859_3",
    "65=65 : Baltic : CP_ISO8859_4", "66=66 : Cyrillic : CP_ISO8859_5", "67=67 : Arabic : CP_ISO8859_6",
    "68=68 : Greek : CP_ISO8859_7", "69=69 : Hebrew : CP_ISO8859_8", "70=70 : Turkish : CP_ISO8859_9",
    "73=73 : Latin 9 : CP_ISO8859_15", "77=77 : Thai Character Code 11,  TIS11 : CP_THAI11",
    "82=82 : Thai Character Code 18,  TIS18 : CP_THAI18", "84=84 : 84 : CP_MIK", "85=85 : 85 : CP_IRAN",
    "86=86 : 86 : CP_IRANII", "87=87 : 87 : CP_LATVIAN",
};

// Copies a fixed array of UTF-8 texts into a new list; the size comes from the array type, so
// reserve allocates once.
template <std::size_t N>
QStringList toList(const char *const (&texts)[N])
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(N));
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The family keys of the block dialogs' code-page tables: the base table
// with extra captions, or a table of the family's own.
struct CodePageFamily {
    // A family key and the function that builds that family's captions on demand.
    const char *key;
    QStringList (*captions)();
};

// Each call starts from a new copy of the base table, so appending for one family never changes
// another family's captions.
QStringList baseWith(std::initializer_list<const char *> extra)
{
    QStringList list = toList(BaseTableCaptions);
    for (const char *text : extra)
        list.append(QString::fromUtf8(text));
    return list;
}

// Captureless lambdas convert to the plain function pointer the struct holds. The empty key is a
// real family that yields the base table plus ABICOMP; Orvy-A_Tebb3 yields the base table alone.
const CodePageFamily CodePageFamilies[] = {
    {"", [] { return baseWith({"ABICOMP"}); }},
    {"Tarq_Gusk", [] { return baseWith({"CP790"}); }},
    {"Orvy-A_Tebb3", [] { return baseWith({}); }},
    {"Tarq", [] { return baseWith({"ABICOMP", "MONGOLIAN", "VISCII"}); }},
    {"Orvy-T", [] { return toList(OrvyTCaptions); }},
    {"Orvy-Tebb3", [] { return toList(OrvyTebb3Captions); }},
};
} // namespace

// Builds a new list on each call, so callers may change it freely.
QStringList EscCodePageCaptions()
{
    return toList(EscCaptions);
}

QStringList ZplCodePageCaptions()
{
    return toList(ZplCaptions);
}

QStringList TsplCodePageCaptions()
{
    return toList(TsplCaptions);
}

// Matches the key exactly against the family table. Tarq gets the base captions followed by
// ABICOMP, MONGOLIAN and VISCII, and an unknown key gets an empty list.
QStringList CodePageTableCaptions(const QString &familyKey)
{
    for (const CodePageFamily &family : CodePageFamilies)
        if (familyKey == QLatin1String(family.key))
            return family.captions();
    return QStringList();
}

// An empty name switches to reverse lookup by number; otherwise the number is ignored. The result
// starts as "0" and stays so when no row matches, in either direction.
void CodePageLookup(const QString &name, int number, QString &result)
{
    result = "0";
    for (const CodePageRow &row : CodePageRows) {
        // For example, ("PC850(Multilingual)", any number) gives "2"; ("", 67) gives "CP790"
        // because it comes before ABICOMP; ("", 0) gives "Default", not the PC437 caption.
        const bool match = name.isEmpty() ? row.number == number : name == QLatin1String(row.name);
        if (match) {
            // Both modes return text: the number formatted in decimal, or the row's caption
            // converted from Latin-1.
            result = name.isEmpty() ? QString::fromLatin1(row.name) : QString::number(row.number);
            return;
        }
    }
}

// A null list is left alone; otherwise the list is replaced completely, never appended to.
void FillCodePageItemList(QStringList *items)
{
    if (items == nullptr)
        return;
    const QString &shownName = CurrentPrinter.CurrentDisplayName;
    // Tables A and B are chosen by display name, and A is tested first, so a name in both lists
    // gets table A.
    if (IsInCommaList(shownName, OptionListModels.CodePageTableAModels)) {
        *items = toList(TableAItems);
        return;
    }
    // Only after that are model lists consulted through IsCurrentModelIn, in the order C, D, F. A
    // display name in table B's list wins over any model list, and a printer found in none of the
    // five lists gets table G.
    if (IsInCommaList(shownName, OptionListModels.CodePageTableBModels))
        *items = toList(TableBItems);
    else if (IsCurrentModelIn(ModelLists.CodePageModelsC))
        *items = toList(TableCItems);
    else if (IsCurrentModelIn(ModelLists.CodePageModelsD))
        *items = toList(BaseItems);
    else if (IsCurrentModelIn(ModelLists.CodePageModelsF))
        *items = toList(TableFItems);
    else
        *items = toList(TableGItems);
}
