#pragma once

#include "TextVarModel.h"
#include "TextVarValues.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

// The read and write orders of the text-variable dialogs as tables of rows:
// which printer variable, which control, how the value is shown or built,
// and when the row applies. One engine runs the rows of every dialog; code
// stands only where a row cannot say it (the forms below).

enum class RowWhen {
    Always,
    Bluetooth, // the model has Bluetooth (and, reading, the printer answered "bt_mac")
    Ribbon,
    NetSerial, // the Ethernet and serial variables
    DhcpOff,   // NetSerial with DHCP "OFF": the addresses
    Vesk2,
    Vesk2Dpl,  // Vesk2 whose printer language is "dpl"
    ZplPrefix,
    Edit1,
    HeadType,
    MacRow,
    AntiStick,
};

enum class ReadForm {
    Word,            // the word table's item
    ItemNoCase,      // the item equal to the answer ignoring case, else item 0
    Density,         // the same; an answer that is no number ends the read
    Text,            // the edit takes the answer as it comes
    BluetoothGate,   // "bt_mac": further Bluetooth rows only when it answered; split at ":" into control1..6
    BluetoothName,   // without the "-" and four characters the printer appends
    Address,         // split at "." into control1..4
    Mac,             // split at ":" into control1..6
    Length,          // dots to millimetres for the Vesk2 model
    CodePage,        // the item whose trailing parentheses hold the answer
    HeadType,        // the item of the head-type name
    ControlPrefix,   // the item of the two characters
    PrinterLanguage, // kept: tear-off range, DPL tear-off, code-page choice
    ControlCodes,    // kept for the DPL tear-off
    DensityRange,    // the density items of the printer language (kept too)
    Platen,          // the firmware version chooses the platen variable
    PlatenWord,      // the chosen platen variable's word
    CommandSet,      // the command-set item and the code pages that follow it
    ReleasePaper,    // the anti-stick item the answer names; a box when the printer does not answer
};

enum class WriteForm {
    Word,          // the word of the selected item, lower-cased
    ItemText,      // the selected item's text, lower-cased
    NameAsTyped,   // the edit's text as typed (the Bluetooth name keeps its case)
    Text,          // the edit's text, lower-cased
    CodePage,      // the text in the selected item's trailing parentheses
    CommandSet,    // the command-set word ("tspl" goes as "tsc")
    Address,       // the four octets each followed by "."; nothing unless the address is whole
    PlatenWord,    // the chosen platen variable
    HeadType,      // the head type's code
    ControlPrefix, // the two raw characters, through the line-end path of the frame builder
    Length,        // held to lo..hi (the edit shows it), millimetres to dots for the Vesk2 model
    DemoLogicArea, // do "demo_logic_area" on its own connection, then the port opened again
    TearOff,       // the DPL tear-off line for the Vesk2 model in DPL, else held to lo..hi
    ReleasePaper,  // the name of the anti-stick item shown
};

struct TextVarReadRow {
    const char *variable; // with its quotes (PrinterCmd.h)
    const char *control;  // objectName; for split forms the prefix
    ReadForm form;
    RowWhen when = RowWhen::Always;
    const WordTable *words = nullptr;
    const char *status = nullptr; // the value's name in the progress line (a text key)
};

struct TextVarWriteRow {
    const char *variable;
    const char *control;
    WriteForm form;
    RowWhen when = RowWhen::Always;
    const WordTable *words = nullptr;
    int lo = 0;
    int hi = 0;
};

// The command set of a dialog: which code pages the item read from the
// printer brings, and what a change of the item sets.
struct CommandSetPages {
    const char *item; // the item's text, compared exactly; nullptr: any other
    QStringList (*pages)();
};
struct CommandSetChoice {
    int item; // the item index; -1: any other
    int densityMax;
    int densitySelected;
    QStringList (*pages)();
    const char *language; // the printer language whose code page is kept
};
struct TextVarRules {
    QStringList wideDensityLanguages; // printer languages with density 0 ... 30
    std::span<const CommandSetPages> readPages;
    std::span<const CommandSetChoice> choices;
};

// The command-set item changed (by the user or the read): density items,
// code pages, and the printer's code page kept when the set is its own language.
void CommandSetChanged(TextVarModel &model, const TextVarRules &rules);

bool RowApplies(RowWhen when, const TextVarModel &model);

class TextVarExchange {
public:
    TextVarExchange(TextVarModel &model, const TextVarRules &rules) : model_(model), rules_(rules) {}

    // Told the progress line before each row that names its value.
    std::function<void(const QString &)> status;

    // Reads the rows on the open port, in order; false when a read error
    // ended it (a "density" answer that is no number).
    bool Read(std::span<const TextVarReadRow> rows);
    // Writes the rows on the open port, in order; a control the user did not
    // change gives back what the read gave it (TextVarModel::KeptAsRead).
    // False when the port could not be opened again after do
    // "demo_logic_area" (nothing more is sent).
    bool Write(std::span<const TextVarWriteRow> rows);

private:
    bool readRow(const TextVarReadRow &row, const QString &answer);
    bool writeRow(const TextVarWriteRow &row);
    // Sends the text the read gave a control the user did not change, by the
    // row's own sender.
    void giveBack(const TextVarWriteRow &row, const QString &value);
    void sendDplTearOff(int dots);
    QString statusText(const char *key) const;

    TextVarModel &model_;
    const TextVarRules &rules_;
    bool bluetoothAnswered_ = true;
};

// The text of a key: a global text where there is one, else the language file's.
QString TextOfKey(const QString &key);
// The same, a common text first.
QString CaptionText(const QString &key);
