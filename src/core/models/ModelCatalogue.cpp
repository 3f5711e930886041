/*
 * Maps the catalogue enum to exact model-name texts, and the four USB identities to vendor/product
 * id pairs, by linear search of two constant tables. Each call formats the identity texts afresh
 * from those pairs through the UsbDeviceInfo overload of UsbIdentityText. The HasUsbIdentity tests
 * are substring searches for those texts. MapAliasToDov3 compares a name with three catalogue
 * names and always writes its result.
 */
#include "ModelCatalogue.h"

#include "UsbEnumeration.h"

namespace {
// One catalogue row: the enum value and its exact model-name text, converted from UTF-8 when asked
// for.
struct CatalogueEntry {
    CatalogueModel model;
    const char *name;
};

// The codes inside the special keys are this program's own values.
const CatalogueEntry Catalogue[] = {
    {CatalogueModel::Ral2, "Ral2"},
    {CatalogueModel::Ral2BT, "Ral2BT"},
    {CatalogueModel::Ral2R, "Ral2R"},
    {CatalogueModel::Ral5, "Ral5"},
    {CatalogueModel::Ral5BT, "Ral5BT"},
    {CatalogueModel::Ral5C, "Ral5C"},
    {CatalogueModel::Dov3, "Dov3"},
    {CatalogueModel::Dov3E, "Dov3E"},
    {CatalogueModel::Dov3EC, "Dov3EC"},
    {CatalogueModel::Jolm1, "Jolm1"},
    {CatalogueModel::Jolm3, "Jolm3"},
    {CatalogueModel::Lom6, "Lom6"},
    {CatalogueModel::Lom6BT, "Lom6BT"},
    {CatalogueModel::Tew2, "Tew2"},
    {CatalogueModel::Bon4, "Bon4"},
    {CatalogueModel::Bon4BT, "Bon4BT"},
    {CatalogueModel::Nok7, "Nok7"},
    {CatalogueModel::Nok7_01, "Nok7(01)"},
    {CatalogueModel::Yul8, "Yul8"},
    {CatalogueModel::Yul8_01, "Yul8(01)"},
    {CatalogueModel::Yul8BT, "Yul8BT"},
    {CatalogueModel::Trem4, "Trem4"},
    {CatalogueModel::Qasp7, "Qasp7"},
    {CatalogueModel::Cxo_Gril1, "Cxo-Gril1"},
    {CatalogueModel::Cxo_Gril2, "Cxo-Gril2"},
    {CatalogueModel::Vyra_Ral5, "Vyra-Ral5"},
    {CatalogueModel::Vyra_Ral5BT, "Vyra-Ral5BT"},
    {CatalogueModel::Korrin_Yul8, "Korrin Yul8"},
    {CatalogueModel::Orvy_Mowk2, "Orvy-Mowk2"},
    {CatalogueModel::Orvy_Mowk2Q, "Orvy-Mowk2Q"},
    {CatalogueModel::Pexo_3, "Pexo 3"},
    {CatalogueModel::Kel5, "Kel5"},
    {CatalogueModel::Kel9, "Kel9"},
    {CatalogueModel::Mib5, "Mib5"},
    {CatalogueModel::Sak3, "Sak3"},
    {CatalogueModel::Quv1, "Quv1"},
    {CatalogueModel::Vesk2, "Vesk2"},
    {CatalogueModel::Yul8CodedKey, "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73)"},
    {CatalogueModel::Yul8BT01CodedKey, "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16)"},
    {CatalogueModel::MobileCodedKey, "D07F2A94C6E1B8537A0C9E2D4F61B8A5_PexoThree"},
    {CatalogueModel::MachineCodeKey, "Orvy-Mowk2Q__MachineCode2_5A1E9C03D7B42F68E1A5C9D0B3F7246E"},
};

struct IdentityEntry {
    UsbIdentity identity;
    quint16 vendorId;
    quint16 productId;
};
} // namespace

// Placeholders: the real vendor ids are product data this program does not hold.
const quint16 MakerVendorId1 = 0xFA01;
const quint16 MakerVendorId2 = 0xFA02;

namespace {
// B, C and D share the second vendor id and differ only in product id; A alone uses the first.
const IdentityEntry Identities[] = {
    {UsbIdentity::A, MakerVendorId1, 0x7008},
    {UsbIdentity::B, MakerVendorId2, 0x9008},
    {UsbIdentity::C, MakerVendorId2, 0x9006},
    {UsbIdentity::D, MakerVendorId2, 0x4011},
};
} // namespace

// Walks the table for the first row with this value and converts its name; a value with no row
// gives the empty text.
QString CatalogueName(CatalogueModel model)
{
    for (const CatalogueEntry &entry : Catalogue)
        if (entry.model == model)
            return QString::fromUtf8(entry.name);
    return QString();
}

// Finds the vendor and product id of the identity and formats them through the UsbDeviceInfo
// overload; an identity with no row gives the empty text.
QString UsbIdentityText(UsbIdentity identity)
{
    for (const IdentityEntry &entry : Identities)
        if (entry.identity == identity)
            return UsbIdentityText(UsbDeviceInfo{entry.vendorId, entry.productId});
    return QString();
}

QString UsbIdentityA() { return UsbIdentityText(UsbIdentity::A); }
QString UsbIdentityB() { return UsbIdentityText(UsbIdentity::B); }
QString UsbIdentityC() { return UsbIdentityText(UsbIdentity::C); }
QString UsbIdentityD() { return UsbIdentityText(UsbIdentity::D); }

// Each test rebuilds the identity text and looks for it anywhere in the given text, so a longer
// device id with text around the identity also matches.
bool HasUsbIdentityA(const QString &text) { return text.contains(UsbIdentityA(), Qt::CaseSensitive); }
bool HasUsbIdentityB(const QString &text) { return text.contains(UsbIdentityB(), Qt::CaseSensitive); }
bool HasUsbIdentityC(const QString &text) { return text.contains(UsbIdentityC(), Qt::CaseSensitive); }
bool HasUsbIdentityD(const QString &text) { return text.contains(UsbIdentityD(), Qt::CaseSensitive); }

// Qasp7 gives result Dov3 and true; Dov3E leaves result Dov3E and gives false. Matching is exact,
// so qasp7 is not mapped.
bool MapAliasToDov3(const QString &name, QString &result)
{
    for (CatalogueModel alias : {CatalogueModel::Trem4, CatalogueModel::Qasp7, CatalogueModel::Nok7_01}) {
        if (name == CatalogueName(alias)) {
            result = CatalogueName(CatalogueModel::Dov3);
            return true;
        }
    }
    result = name;
    return false;
}
