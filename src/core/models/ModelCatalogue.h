#pragma once

#include <QString>

// The model names and USB identity texts the program refers to by name.
// Names are compared exactly and case-sensitively everywhere. Further model
// names occur only as members of the compiled-in lists and the editions
// (PlaceholderProductData.cpp).
enum class CatalogueModel {
    Ral2,
    Ral2BT,
    Ral2R,          // RFID model of the mobile tool
    Ral5,
    Ral5BT,
    Ral5C,
    Dov3,
    Dov3E,
    Dov3EC,         // the C variant of Dov3E
    Jolm1,
    Jolm3,
    Lom6,
    Lom6BT,
    Tew2,
    Bon4,
    Bon4BT,
    Nok7,
    Nok7_01,        // "Nok7(01)"
    Yul8,
    Yul8_01,        // "Yul8(01)"
    Yul8BT,
    Trem4,
    Qasp7,
    Cxo_Gril1,
    Cxo_Gril2,
    Vyra_Ral5,
    Vyra_Ral5BT,
    Korrin_Yul8,
    Orvy_Mowk2,
    Orvy_Mowk2Q,
    Pexo_3,
    Kel5,           // fixed link-library model name
    Kel9,
    Mib5,
    Sak3,
    Quv1,
    Vesk2,
    // Special model keys: one model under a particular firmware.
    Yul8CodedKey,     // Yul8 followed by a 32-hex-digit code in parentheses
    Yul8BT01CodedKey, // "Yul8BT(01)" followed by such a code
    MobileCodedKey,   // a 32-hex-digit code, "_" and a spelled-out mobile model name
    MachineCodeKey,   // a mobile model name, "__MachineCode2_" and a 32-hex-digit code
};

QString CatalogueName(CatalogueModel model);

// USB identities as a printer's device id spells them: "VID_xxxx&PID_xxxx",
// upper-case hex digits.
enum class UsbIdentity { A, B, C, D };

QString UsbIdentityText(UsbIdentity identity);
QString UsbIdentityA();
QString UsbIdentityB();
QString UsbIdentityC();
QString UsbIdentityD();

// The two vendor ids the maker's printers enumerate under.
extern const quint16 MakerVendorId1;
extern const quint16 MakerVendorId2;

// True when the identity text occurs anywhere in the given device text
// (case-sensitive).
bool HasUsbIdentityA(const QString &text);
bool HasUsbIdentityB(const QString &text);
bool HasUsbIdentityC(const QString &text);
bool HasUsbIdentityD(const QString &text);

// Trem4, Qasp7 and Nok7(01) stand for Dov3. Result is the name itself when
// not mapped.
bool MapAliasToDov3(const QString &name, QString &result);
