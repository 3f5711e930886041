/*
 * Holds the fixed table of customer editions and finds a row by tool type and edition key. The
 * rows are static and last the whole run, so a TOemClass can keep a pointer to its row.
 * CreateEdition calls FindEditionRow and builds the edition from the row it returns, or builds the
 * plain edition when no row matches. Every column is read by the TOemClass constructor, except the
 * id and code, which Init reads.
 */
#include "EditionTable.h"

namespace {
// The customer editions, in the order the choice compares them. Columns:
// tool type, edition key, class name, own version, caption mode, caption name,
// caption suffix key, model-list mode, map mode, protocol-list mode,
// products, offered languages, connection-test mode, edition id, edition code.
// The edition ids are this program's own markers.
const EditionRow Rows[] = {
    {"Mobile", "Mobile_FOSK", "TOemMobileFosk", nullptr, 0, "", nullptr, 0, 0, 2, &EditionProductsOf::Mobile_FOSK, OfferNone, 0, "ACE84D862E0ED9CD456D1219EF40230F", "PM10001Fos"},
    {"Mobile", "Mobile_Axtel", "TOemMobile_Axtel", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Axtel, OfferNone, 0, "64A117825D208A1E4E27CBB0465C2BB5", "PM10002Axt"},
    {"Mobile", "Mobile_Velkan", "TOemMobile_Velkan", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Velkan, OfferNone, 0, "8BAF1C81B3FD8C5DF261BD695F598C7E", "PM10003Vel"},
    {"Mobile", "Mobile_Wendra", "TOemMobile_Wendra", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Wendra, OfferNone, 0, "3781CB4E-87D8-5766-B72B-4A5DE96C1803", "PM10003Wendra"},
    {"Mobile", "Mobile_Oxby", "TOemMobile_Oxby", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Oxby, OfferNone, 0, "05C380C3-854A-5929-9FD4-13CA159B97B6", "PM10003Oxby"},
    {"Mobile", "Mobile_Colvane", "TOemMobile_Colvane", "V1.0.0.0", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Colvane, OfferNone, 0, "CCF26C37-8BB0-54D6-BDBD-5A604037F165", "PM10003Colvane"},
    {"Mobile", "Mobile_Dastrel", "TOemMobile_Dastrel", "V1.0.0.1", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Dastrel, OfferNone, 0, "2A89136E-05C2-51C8-98B7-08D77F3EFD13", "PM10003Dastrel"},
    {"Mobile", "Mobile_Pimsy", "TOemMobile_Pimsy", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Pimsy, OfferNone, 0, "C0FDC8A9-15C5-55E5-8721-F3238653DA75", "PM10003Pimsy"},
    {"Mobile", "Mobile_Caddow", "TOemMobile_Caddow", "V1.0.0.1", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Caddow, OfferNone, 0, "E2F19CD7-233B-5DB6-B1E8-D567BF7D2A69", "PM10023Caddow"},
    {"Mobile", "Mobile_Zalix", "TOemMobile_Zalix", "V2.0.0.15", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Zalix, OfferNone, 0, "1DFF65333F859CE51F4880F9E0BA67D2", "PM10004Zal"},
    {"Mobile", "Mobile_Tessik", "TOemMobile_Tessik", "V1.0.0.29", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Mobile_Tessik, OfferLangRow, 0, "64996DE8-EE0C-597F-AE85-4F111A68411E", "PM10023Tessik"},
    {"Label", "Label_Harbek", "TOemLabelHarbek", "V1.0.0.0", 1, "Harbek", nullptr, 1, 1, 1, &EditionProductsOf::Label_Harbek, OfferNone, 0, "52AE3FB6A897714484892CFB4FD490AC", "PL10004Har"},
    {"Label", "Label_Colvane", "TOemLabel_Colvane", "V1.0.0.0", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Colvane, OfferNone, 0, "300EBA92-5020-5837-B714-BF147277BC13", "PL10002Colvane"},
    {"Label", "Label_Caddow", "TOemLabelCaddow", "V1.0.0.2", 1, "Caddow", nullptr, 2, 2, 3, &EditionProductsOf::Label_Caddow, OfferNone, 0, "9DD7C0226413BBEA62170FB21E163085", "PL10005Cad"},
    {"Label", "Label_Calvix", "TOemLabelCalvix", "V1.0.0.8", 1, "Calvix", nullptr, 1, 1, 2, &EditionProductsOf::Label_Calvix, OfferLangRow, 2, "C4C343B54B8BA852BEF1408DCD80A60F", "PL10006Cal"},
    {"Label", "Label_Jandle_OfWosk", "TOemLabel_Jandle_OfWosk", "V1.0.0.1", 1, "Jandle", nullptr, 1, 1, 2, &EditionProductsOf::Label_Jandle_OfWosk, OfferNone, 0, "ACD3EBA3E211E6DA4BA5088280499D96", "PL10007Jdw"},
    {"Label", "Label_Nimbra", "TOemLabel_Nimbra", "V1.0.0.0", 1, "Nimbra", nullptr, 1, 1, 2, &EditionProductsOf::Label_Nimbra, OfferNone, 0, "7AF2575CF21E10F1A4E86E34AB6B7EEC", "PL10009Nim"},
    {"Label", "Label_Stellow", "TOemLabel_Stellow", "V1.0.0.2", 1, "", "Lang_All_00210217_12", 1, 1, 2, &EditionProductsOf::Label_Stellow, OfferNone, 2, "ACBED6A6AF81869D986E65BEFAFB7A36", "PL10010Ste"},
    {"Label", "Label_Grenby_OfWosk_OrJandle", "TOemLabel_Grenby_OfWosk_OrJandle", "V1.0.0.0", 1, "Jandle", nullptr, 1, 1, 2, &EditionProductsOf::Label_Grenby_OfWosk_OrJandle, OfferNone, 0, "999A28D9F75F391D8E38C7730C079E6C", "PL10008GRE"},
    {"Label", "Label_Hobsel", "TOemLabel_Hobsel", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Hobsel, OfferNone, 0, "9C88D38238265F0B6C96779B60029D5E", "PL10002Hob"},
    {"Label", "Label_Zalix_Tew2", "TOemLabel_Zalix_Tew2", "V1.0.0.18", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Zalix_Tew2, OfferLangRow | OfferKo | OfferDe | OfferIt | OfferFr, 2, "920FC2BD4735C2D2147D816500BF37CA", "PL10003Tew"},
    {"Label", "Label_Brolt", "TOemLabel_Brolt", "V1.0.0.0", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Brolt, OfferLangRow, 2, "BEF28363-F957-5350-B7E1-97ED99836D3B", "PL10003Brolt"},
    {"Label", "Label_Pellam", "TOemLabel_Pellam", nullptr, 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Pellam, OfferLangRow, 0, "8F6696176575BBE4D576713C26C9A40D", "PL10011Pel"},
    {"Label", "Label_Ral2", "TOemLabel_Ral2", "V1.0.0.25", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Ral2, OfferLangRow, 0, "3170EFBE208EC1F6D323067FF7C07FCC", "PL10001Ral"},
    {"Label", "Label_Vexo", "TOemLabel_Vexo", "V1.0.0.1", 0, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Vexo, OfferNone, 0, "29F8FBFB-292B-5CAE-85CF-3A2219C9C5EF", "PL10001Vexo"},
    {"Label", "Label_Dorrik", "TOemLabel_Dorrik", "V1.0.0.0", 1, "Dorrik", nullptr, 2, 2, 3, &EditionProductsOf::Label_Dorrik, OfferNone, 0, "5D1BF714C4716289B22BFF15EC878785", "PL10013Dor"},
    {"Label", "Label_Tonquil", "TOemLabel_Tonquil", "V1.0.0.2", 1, "Tonquil", nullptr, 2, 2, 3, &EditionProductsOf::Label_Tonquil, OfferLangRow | OfferKo, 0, "27CDF4ED8767288DDC8EDAFFA0663D12", "PL10014Ton"},
    {"Label", "Label_Quillet", "TOemLabel_Quillet", "V2.0.0.44", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Quillet, OfferLangRow | OfferVi, 0, "92A95C39B3349C8628F9B5D2727500A2", "PL10012Qui"},
    {"Label", "Label_Dastrel", "TOemLabel_Dastrel", "V1.0.0.1", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Dastrel, OfferLangRow, 0, "B9BDDE24-B641-5D52-A1E4-80692440F323", "PL10012Dastrel"},
    {"Label", "Label_Quenby", "TOemLabel_Quenby", "V1.0.0.0", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Quenby, OfferLangRow, 0, "0A435703-DB28-5BCD-85A0-2A0034019A5D", "PL10012Quenby"},
    {"Label", "Label_Ulvo", "TOemLabel_Ulvo", "V1.0.0.0", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Ulvo, OfferLangRow, 0, "055CF924-5888-5815-BB39-9D019C879A9D", "PL10012Ulvo"},
    {"Label", "Label_Harnel", "TOemLabel_Harnel", "V1.0.0.0", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Harnel, OfferLangRow, 0, "C797BEC2-D2D9-54C4-A2F0-C3C92179FFF1", "PL10012Harnel"},
    {"Label", "Label_Frindle", "TOemLabel_Frindle", "V1.0.0.0", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Frindle, OfferLangRow, 0, "5F63C947-2C74-571B-A7BC-38E9864E039F", "PL10013Frindle"},
    {"Label", "Label_Mabberly_Custom", "TOemLabel_Mabberly", "V1.0.0.5", 1, "Mabberly", nullptr, 2, 2, 3, &EditionProductsOf::Label_Mabberly_Custom, OfferLangRow, 0, "EE2E131C608C8E06FE544940ED02C7AF", "PL10015Mab"},
    {"Label", "Label_Jaskor", "TOemLabel_Jaskor", "V1.0.0.0", 1, "Jaskor", nullptr, 2, 2, 3, &EditionProductsOf::Label_Jaskor, OfferLangRow, 0, "B9BD9BCE-3F3F-53D0-929C-E0134B057851", "PL10024Jaskor"},
    {"Label", "Label_Yul8", "TOemLabel_Yul8", "V2.0.0.3", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Yul8, OfferLangRow, 2, "4E0F0D41503CADA5A673582CEA379D76", "PL10016Yul"},
    {"Label", "Label_Korrin", "TOemLabel_Korrin", "V1.0.0.0", 1, "Korrin", nullptr, 2, 2, 3, &EditionProductsOf::Label_Korrin, OfferLangRow, 2, "836B7F18F2C51512C9F52CF9A9696873", "PL10017Kor"},
    {"Label", "Label_Sundal_OfAllA", "TOemLabel_Sundal_OfAllA", "V1.0.0.0", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Sundal_OfAllA, OfferLangRow, 0, "FBA308E396BA22547245E0E706F27CAF", "PL10018All"},
    {"Label", "Label_Omvel", "TOemLabel_Omvel", "V1.0.0.3", 1, "", nullptr, 2, 2, 3, &EditionProductsOf::Label_Omvel, OfferLangRow, 2, "9F63452A7A9C921E07790A8FC0215551", "PL10018Omv"},
    {"Label", "Label_Trisk", "TOemLabel_Trisk", "V1.0.0.2", 1, "Trisk", nullptr, 2, 2, 3, &EditionProductsOf::Label_Trisk, OfferNone, 0, "A15668A3BEE279B21821954E3F77805E", "PL10019tri"},
    {"Label", "Label_Bilton", "TOemLabel_Bilton", "V1.0.0.2", 1, "Bilton", nullptr, 2, 2, 3, &EditionProductsOf::Label_Bilton, OfferNone, 0, "F2B120D2A2C9278CA6CA364808FA63DE", "PL10020Bilton"},
    {"Label", "Label_Gravell", "TOemLabel_Gravell", "V1.0.0.0", 1, "Gravell", nullptr, 2, 2, 3, &EditionProductsOf::Label_Gravell, OfferNone, 0, "2DB55008-00BB-5386-8381-C09C4955E944", "PL10021Gravell"},
    {"Label", "Label_ZALIX", "TOemLabel_ZALIX", "V1.0.0.0", 1, "Zalix", nullptr, 2, 2, 3, &EditionProductsOf::Label_ZALIX, OfferNone, 0, "031679D3-6278-5D31-893B-4734B1CAEFF7", "PL10023Zalix"},
    {"Label", "Label_Nuvo", "TOemLabel_Nuvo", "V1.0.0.0", 1, "Nuvo", nullptr, 2, 2, 3, &EditionProductsOf::Label_Nuvo, OfferNone, 0, "A90EF7B0-5945-588B-A52B-8D06FD967595", "PL10022Nuvo"},
    {"Label", "Label_Ferrin", "TOemLabel_Ferrin", "V1.0.0.0", 1, "Ferrin", nullptr, 1, 2, 3, &EditionProductsOf::Label_Ferrin, OfferNone, 0, "4AB752A4-71BC-5DC4-AAE6-D91571038496", "PL10022Ferrin"},
};
} // namespace

// A view over the static array; the rows themselves are not copied. In the table, Label_Stellow is
// the only row with a caption suffix key, so it is the only edition whose GetCaptionSuffix returns
// text. A nullptr own version means the edition uses the language file's version. The rows with
// ConnectTestMode 2 hide the connection test; all others leave it at 0.
std::span<const EditionRow> EditionRows()
{
    // Offers are bit flags that add up. For example, Label_Zalix_Tew2 has OfferLangRow | OfferKo |
    // OfferDe | OfferIt | OfferFr = 1+2+4+8+16 = 31, which sets the tool-language row, LangZhCn,
    // LangEn, LangKo, LangDe, LangIt and LangFr. CaptionMode 1 with an empty CaptionName, as in
    // Label_Quillet, still sets mode 1 but carries no name.
    return Rows;
}

// A linear search in table order that returns the first row whose tool type and edition key both
// match. The comparison is case-sensitive and without trimming, so "label" or "Label " finds
// nothing, and Mobile_Zalix and Label_ZALIX are separate keys.
const EditionRow *FindEditionRow(const QString &toolType, const QString &editionKey)
{
    // Both columns are checked even though each key shown starts with its tool type. A Label key
    // paired with tool type "Mobile" finds no row and gives the plain edition.
    for (const EditionRow &row : Rows)
        if (toolType == QLatin1String(row.ToolType) && editionKey == QLatin1String(row.EditionKey))
            return &row;
    // Reached for an empty key, an unknown key, or a tool type other than exactly "Label" or
    // "Mobile".
    return nullptr;
}
