#pragma once

#include "BlockLayouts.h"
#include "DialogFactory.h"

#include <QList>
#include <QStringList>

#include <vector>

class BlockDialogModel;

// What one block dialog class is: its fields (rows of a layout), its item
// lists, its rules and its form. One generic dialog builds every class from
// its description.

// The form: groups of rows, in two columns.
enum class RowKind {
    List,   // label + drop-down list
    Edit,   // label + edit (+ a trailing label)
    Octets, // label + four address edits <control>1 ... <control>4 with dots between
    Check,  // a check box (its caption is its own)
    ListWithNote, // label + drop-down list + a read-only note edit (trailing)
};
struct FormRow {
    RowKind kind;
    const char *label;
    const char *control;
    const char *trailing = nullptr;     // a captioned label (or the note edit) after the control
    const char *trailingText = nullptr; // or a fixed unit text ("(0-500)mm")
};

enum class GroupKind {
    Framed, // a titled group box holding rows
    Radio,  // a titled radio group: the group is the control, its items the buttons
    Plain,  // rows without a frame
};
struct FormGroup {
    GroupKind kind;
    const char *name;
    int column = 0;
    std::vector<FormRow> rows = {};
};

// Where the groups go.
enum class FormKind {
    Columns,     // two columns, the buttons below
    StackedRows, // each group of column 0 is one row of the tab tabsA of the page
                 // control pagecA, stacked by the row manager with the buttons
                 // (pnlTool) as the last row; column 1 lies on the tab tabsB,
                 // which is never shown
};

// Captions: every captioned control takes prefix + its name, unless listed.
// A key that begins with "_" is a common text; any other is read from the
// language file.
struct CaptionKey {
    const char *control;
    const char *key;
};

enum class DhcpSense {
    StaticFirst, // items "static address", "DHCP": the address edits serve item 0
    OnOff,       // items "ON", "OFF": the address edits serve item 1
};
enum class SpeedItems {
    ByModel,  // "2" ... the model's highest speed
    Fixed2To4 // "2", "3", "4"
};
enum class BluetoothAbsent {
    HideGroup,       // gpbBT hidden, the groups below move up
    DisableControls, // the Bluetooth controls stay visible, greyed out
};

// Code where a row cannot say it: the dialog's own show rule (after the
// lists are filled), its spreading and writing of OwnRule fields, and what
// follows the user's choice in a list.
struct BlockDialogRules {
    void (*onShow)(BlockDialogModel &) = nullptr;
    void (*spread)(BlockDialogModel &) = nullptr;
    void (*write)(const BlockDialogModel &, QByteArray &) = nullptr;
    void (*listChanged)(BlockDialogModel &, const QString &list) = nullptr;
};

struct BlockDialogDescription {
    DialogId id;
    const char *family; // "Mib9": its layout rows, and the class T_frmParaSet_<family>
    const BlockLayout *layout;
    QStringList densityItems = {};
    QStringList paperTypes = {}; // common-text keys, in item order
    DhcpSense dhcp = DhcpSense::StaticFirst;
    SpeedItems speed = SpeedItems::ByModel;
    bool onlyChineseHidesLanguage = false; // gpbLanguage hidden for the OnlyChinese models
    const char *bluetoothKey = nullptr;     // [ParameterSet] key of the Bluetooth models
    BluetoothAbsent bluetoothAbsent = BluetoothAbsent::HideGroup;
    bool pinCheck = false;          // with Bluetooth, Set needs a 4-character PIN
    bool restartAfterWrite = false; // do "reset_printer" after a good write
    bool queryProtocolOnShow = false; // the printer's protocol type is asked before the read
    bool readFailureKeepsOpen = false; // a failed read leaves the dialog open, Set greyed out
    const char *captionPrefix = "";
    std::vector<CaptionKey> captions = {};
    FormKind form = FormKind::Columns;
    std::vector<FormGroup> groups = {};
    BlockDialogRules rules = {};
};

// The descriptions of every block dialog built so far.
const std::vector<BlockDialogDescription> &BlockDialogDescriptions();
const BlockDialogDescription *FindBlockDialog(DialogId id);
