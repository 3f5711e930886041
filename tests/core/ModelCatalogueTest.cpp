/*
 * Tests the model catalogue: the USB identity texts and the helpers that look for them inside
 * device ids, the forms of the special coded keys, the uniqueness of every catalogue name, and the
 * two rules that map alias and special names to link models.
 */
#include "ModelCatalogue.h"
#include "SpecialModelKeys.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(ModelCatalogue, IdentityTextsHaveTheDeviceIdForm)
{
    // Four upper-case hex digits each for vendor and product, with nothing before or after.
    const QRegularExpression form("^VID_[0-9A-F]{4}&PID_[0-9A-F]{4}$");
    for (UsbIdentity identity : {UsbIdentity::A, UsbIdentity::B, UsbIdentity::C, UsbIdentity::D})
        EXPECT_TRUE(form.match(UsbIdentityText(identity)).hasMatch()) << UsbIdentityText(identity).toStdString();
    EXPECT_TRUE(UsbIdentityA().endsWith("&PID_7008"));
    EXPECT_TRUE(UsbIdentityD().endsWith("&PID_4011"));
    // arg(value, 4, 16, '0') writes the vendor id as four zero-padded hex digits, and toUpper
    // matches the upper-case form the identity uses.
    EXPECT_TRUE(UsbIdentityA().startsWith(QString("VID_%1").arg(MakerVendorId1, 4, 16, QChar('0')).toUpper()));
    EXPECT_TRUE(UsbIdentityB().startsWith(QString("VID_%1").arg(MakerVendorId2, 4, 16, QChar('0')).toUpper()));
    EXPECT_NE(MakerVendorId1, MakerVendorId2);
}

TEST(ModelCatalogue, IdentityTestsFindTheTextAnywhereButExactly)
{
    const QString b = UsbIdentityB();
    const QString deviceId = "USB\\" + b + "\\SERIAL0042";
    EXPECT_TRUE(HasUsbIdentityB(deviceId));
    EXPECT_FALSE(HasUsbIdentityA(deviceId));
    EXPECT_FALSE(HasUsbIdentityC(deviceId));
    // left(9) keeps "VID_", the four vendor digits and the "&", so this text has B's vendor but
    // another product id, and must not match.
    EXPECT_FALSE(HasUsbIdentityB(b.left(9) + "&PID_0000")); // the vendor part alone
    // The search is case-sensitive, so a lower-cased device id matches nothing.
    EXPECT_FALSE(HasUsbIdentityB(deviceId.toLower()));
    EXPECT_TRUE(HasUsbIdentityD("x" + UsbIdentityD()));
    EXPECT_FALSE(HasUsbIdentityA(""));
}

TEST(ModelCatalogue, SpecialKeysHaveTheirForms)
{
    const QString hex = "[0-9A-F]{32}";
    const struct {
        CatalogueModel key;
        QString pattern;
    } cases[] = {
        {CatalogueModel::Yul8CodedKey, "^Yul8\\(" + hex + "\\)$"},
        {CatalogueModel::Yul8BT01CodedKey, "^Yul8BT\\(01\\)\\(" + hex + "\\)$"},
        {CatalogueModel::MobileCodedKey, "^" + hex + "_[A-Za-z]+$"},
        {CatalogueModel::MachineCodeKey, "^[A-Za-z0-9 -]+__MachineCode2_" + hex + "$"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(QRegularExpression(c.pattern).match(CatalogueName(c.key)).hasMatch())
            << CatalogueName(c.key).toStdString();
}

TEST(ModelCatalogue, EveryModelHasOneDistinctName)
{
    QSet<QString> names;
    // The loop treats the values 0 to MachineCodeKey as the whole enum. Names go into a set, so
    // any duplicate shows up as a size below MachineCodeKey + 1.
    for (int i = 0; i <= static_cast<int>(CatalogueModel::MachineCodeKey); ++i) {
        const QString name = CatalogueName(static_cast<CatalogueModel>(i));
        EXPECT_FALSE(name.isEmpty()) << i;
        // Names end up in comma-separated model lists, so a comma inside a name would split it
        // into two entries.
        EXPECT_FALSE(name.contains(',')) << i;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<int>(CatalogueModel::MachineCodeKey) + 1);
    EXPECT_EQ(CatalogueName(CatalogueModel::Korrin_Yul8), "Korrin Yul8");
    EXPECT_EQ(CatalogueName(CatalogueModel::Nok7_01), "Nok7(01)");
}

struct MappingCase {
    const char *name;
    bool found;
    const char *result;
};

// Only the exact names Trem4, Qasp7 and Nok7(01) map. On a miss the function returns false and
// writes the input name back, overwriting the "stale" preset. A change of case or a trailing space
// prevents the match.
TEST(ModelCatalogue, AliasRuleMapsThreeModelsToDov3)
{
    const MappingCase cases[] = {
        {"Trem4", true, "Dov3"},    {"Qasp7", true, "Dov3"}, {"Nok7(01)", true, "Dov3"},
        {"Dov3", false, "Dov3"},    {"Nok7", false, "Nok7"}, {"trem4", false, "trem4"},
        {"Trem4 ", false, "Trem4 "}, {"", false, ""},
    };
    for (const MappingCase &c : cases) {
        QString result = "stale";
        EXPECT_EQ(MapAliasToDov3(c.name, result), c.found) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// chopped(1) drops the closing parenthesis of the coded key, so a key must match in full. A miss
// echoes the model name back, as the alias rule does.
TEST(ModelCatalogue, SpecialKeysMapToTheirLinkModels)
{
    const QString yul8Key = CatalogueName(CatalogueModel::Yul8CodedKey);
    const QString yul8BtKey = CatalogueName(CatalogueModel::Yul8BT01CodedKey);
    const struct {
        QString model;
        bool found;
        QString linkModel;
    } cases[] = {
        {yul8Key, true, "Ral2"},   {"Yul8(01)", true, "Dov3"}, {yul8BtKey, true, "Dov3"},
        {"Ral2BT", true, "Ral2"},  {"Yul8", false, "Yul8"},    {yul8Key.chopped(1), false, yul8Key.chopped(1)},
        {"Ral2", false, "Ral2"},   {"", false, ""},
    };
    for (const auto &c : cases) {
        QString linkModel;
        EXPECT_EQ(MapSpecialModelKey(c.model, linkModel), c.found) << c.model.toStdString();
        EXPECT_EQ(linkModel, c.linkModel) << c.model.toStdString();
    }
}
