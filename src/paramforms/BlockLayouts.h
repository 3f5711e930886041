#pragma once

#include "BlockFieldCodec.h"

#include <QList>
#include <QString>

#include <vector>

// Where a control's items come from. The per-dialog ones (density, paper
// types, DHCP, speed) are told by the dialog's description.
enum class ItemSource {
    None,
    DisableEnable,    // _Disable, _Enable
    UnsupportSupport, // _UnSupport, _Support
    PrintTypes,       // _PrintType1, _PrintType2
    BaudRates,        // 9600 ... 115200
    Parity,           // NONE, ODD, EVEN
    StopBits,         // 1, 2
    Density,
    Heat,             // -50 ... 50 in steps of 5
    Speed,
    CodePages,        // the code-page table without a family key
    CharacterSets,    // the 16 international character sets
    PaperTypes,
    Dhcp,
    CommandSet,       // filled by the dialog's own rule
    EscTscProtocols,  // "ESC Protocol", "TSC Protocol"
    LanguageModes,    // Korean, code page
    DetectModes,      // the mobile printers' three paper types
    Levels,           // 0 ... 3
    SensorLocations,  // edge, centre
};

// When a field is spread and written; otherwise its bytes go back as read.
enum class FieldCondition {
    Always,
    Bluetooth, // the model has Bluetooth
    LidAction, // the model is one with the cover-open feed setting
    OwnRule,   // the dialog's own rule reads and writes it
};

// One field of a block layout: its control (objectName), bytes, encoding and
// how its control behaves. families lists the dialogs that carry it
// ("Mib9 Sak3"), or "all", or "all but <family>".
struct BlockField {
    const char *control;
    FieldSpan span;
    ItemSource items = ItemSource::None;
    KeyFilter filter = KeyFilter::None;
    int maxLength = 0; // edits: characters the user may type
    ExitRange range;
    FieldCondition when = FieldCondition::Always;
    const char *families = "all";
    QList<int> sensorBytes; // SensorByte: the byte of each paper-type item
};
using BlockLayout = std::vector<BlockField>;

// The layouts. A dialog carries the rows whose families name it, in table
// order, which is also the order of writing where fields overlap.
const BlockLayout &LabelBlockLayout();
const BlockLayout &Kz8BlockLayout();
const BlockLayout &MibBlockLayout();
const BlockLayout &Hax4BlockLayout();
const BlockLayout &MobileBlockLayout();

// Whether the field's edit is checked when it is left: the numeric edits.
bool HasExitCheck(const BlockField &field);

// Whether a row belongs to the family.
bool FieldBelongsTo(const BlockField &field, const QString &family);

// The fixed item lists.
QStringList HeatItems();
QStringList CharacterSetItems();
// "first" ... "last" in decimal.
QStringList NumberItems(int first, int last);
