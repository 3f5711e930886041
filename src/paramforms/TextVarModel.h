#pragma once

#include "BlockDialogModel.h"
#include "BlockFieldCodec.h"
#include "PrinterCmd.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The state of a text-variable dialog without its widgets: the items and
// value of every control, which controls are hidden or greyed out, what the
// selected printer has and what the read learnt. The dialog copies it to its
// widgets and back; the read and write engine (TextVarRows) fills and reads it.

// What the selected printer has, decided when the dialog is set up.
struct TextVarFlags {
    bool bluetooth = true;   // bt_* exchanged, PIN checked
    bool ribbon = true;      // sw_ribbon exchanged
    bool netSerial = true;   // the Ethernet and serial variables exchanged
    bool vesk2 = false;      // lengths in mm, DPL tear-off
    bool zplPrefix = false;  // control_prefix exchanged
    bool edit1 = false;      // demo_star_x from Edit1
    bool headType = false;   // tph_model exchanged
    bool macRow = false;     // eth_mac read
    bool antiStick = false;  // stickers_times exchanged
    bool keepTsc = false;    // a "tsc" answer stays "tsc"
};

// What the read learnt from the printer.
struct TextVarLearnt {
    QString resolution;      // the answer to "dpi"
    QString printerLanguage; // the first answer to "ppl"
    QString controlCodes;    // the answer to "control_codes" (Vesk2 in DPL)
    QString platenVariable = PrinterCMD::PlateninEnterPause; // with its quotes; chosen by the firmware version
    QString codePage;        // the answer to "code_page"
};

// The rule of a numeric edit: what typing may put in, how long it may get,
// and the range it is held to when it is left (an empty edit becomes "0",
// an empty octet stays empty).
struct TextVarEdit {
    KeyFilter filter = KeyFilter::Number;
    int maxLength = 0;
    ExitRange range;
    bool numeric = true; // checked for a whole number before Set
    bool octet = false;  // an address octet: a blank one stays blank when left
};

// An address octet: digits, three at most, held to 0 ... 255 when left, as
// the block dialogs' octets are, but a blank one stays blank (OctetAfterExit).
// Set leaves it as it is, and an address with a blank octet is not sent.
inline constexpr TextVarEdit OctetEdit{KeyFilter::Number, 3, OctetRange, false, true};

class TextVarModel {
public:
    // Items, values and edits.
    QMap<QString, ControlState> controls;
    QMap<QString, TextVarEdit> edits;
    QSet<QString> hidden;
    QSet<QString> disabled;
    TextVarFlags flags;
    TextVarLearnt learnt;
    QMap<QString, QString> fixedTexts; // labels whose text the set-up computes
    QStringList releasePaperList; // name=value
    QString releasePaperTip;
    bool readDone = false; // Set is offered only after a complete read
    // What the read gave each control whose text Set can give back, by the
    // row's control: the printer's answer (the Bluetooth name as shown).
    // A variable the printer did not answer has none.
    QMap<QString, QString> readValues;

    void SetItems(const QString &control, const QStringList &items, int selected = 0);
    void Select(const QString &control, int index);
    void SetText(const QString &control, const QString &text);
    int Index(const QString &control) const;
    QString Text(const QString &control) const;
    // The text of the selected item; empty without a selection.
    QString ItemText(const QString &control) const;
    // Selects the first item equal to the text ignoring case, else item 0.
    void SelectNoCase(const QString &control, const QString &text);
    void AddEdit(const QString &control, const TextVarEdit &edit);

    // The address edits are usable only for DHCP "OFF" (item 1).
    void DhcpChanged();
    // Label paper reads through the transmissive sensor, the others the reflective one.
    void PaperModeChanged();
    // The density items and code pages of a command-set item; the printer's
    // code page is selected again when the set is its own language.
    void FillCommandSetItems(int densityMax, int densitySelected, const QStringList &codePages, bool ownLanguage);
    // The code pages of a caption list, the answer's page selected when asked.
    void SelectCodePage(const QString &answer);
    // The tip under the anti-stick choice.
    void UpdateReleasePaperTip();
    // Selects the anti-stick item named by the printer's answer and updates
    // the tip; an answer no item names leaves both as they are.
    void SelectReleasePaper(const QString &answer);
    // The name of the anti-stick item shown; empty when none.
    QString ReleasePaperValue() const;

    // Remembers every control as the dialog shows it once the read ended.
    void NoteShownAsRead();
    // The text Set gives back for a control the user did not change: what
    // the read gave it, while the control still shows what it showed then,
    // so a value the control cannot show (not in its list, too long,
    // rounded, out of range) returns to the printer untouched. None when the
    // user changed it, the printer did not answer, or the text cannot travel
    // in a frame; the control's own value goes then.
    std::optional<QString> KeptAsRead(const QString &control) const;

    // The exit check of an edit that was left; an edit still showing what
    // the printer gave keeps it.
    void LeaveEdit(const QString &control);
    // The exit check of every shown edit with a range but the octets, as Set
    // applies them first; edits kept as read are left as they are.
    void CheckAllEdits();
    // The first shown, usable numeric edit the user changed whose text is no
    // whole number; none when all are numbers or empty.
    std::optional<QString> EditWithoutNumber() const;

private:
    QMap<QString, ControlState> shownAsRead_;
};

// The address edits: txtIP1 ... txtGateway4.
QStringList AddressEditNames();
// prefix1 ... prefixN.
QStringList NumberedNames(const QString &prefix, int count);
// The density items "0" ... max.
QStringList NumberItems(int max);
