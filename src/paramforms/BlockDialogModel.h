#pragma once

#include "BlockDialogDescription.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <vector>

// The state of one block dialog without its widgets: the block as read, the
// items and value of every field control, which controls are hidden or
// greyed out. The dialog copies it to its widgets and back.
struct ControlState {
    QStringList items;
    ControlValue value;
};

class BlockDialogModel {
public:
    explicit BlockDialogModel(const BlockDialogDescription &description);

    const BlockDialogDescription &Description() const { return description_; }
    // The layout rows this dialog carries, in table order.
    const std::vector<const BlockField *> &Fields() const { return fields_; }
    // Whether the field is read and written for the selected printer.
    bool Applies(const BlockField &field) const;

    // At show: the item lists, the Bluetooth decision, the OnlyChinese rule
    // and the dialog's own show rule, for the selected printer.
    void Prepare();
    // Spreads a block that was read: every field into its control, then the
    // DHCP rule.
    void Spread(const QByteArray &block);
    // Greys the twelve address edits out unless the DHCP item is the static one.
    void ApplyDhcpRule();
    // After the user chose an item of a list: the DHCP rule and the dialog's own.
    void ListChanged(const QString &list);
    // The exit check when an edit is left: the edit and every other edit the
    // user changed are held to their ranges. An edit nobody changed keeps
    // the printer's value, in its range or not.
    void LeaveEdit(const QString &edit);
    // The exit check of every edit the user changed, as Set applies them
    // first. A value the printer gave and nobody changed goes back as read,
    // also where it lies outside the range of the edit (or on a tab never shown).
    void CheckAllEdits();
    // Empty when Set may go on, else the common-text key of the refusal.
    QString RefusalBeforeSet() const;
    // The block as read with every applying field the user changed written
    // from its control; the fields of the controls left as they were keep
    // the bytes they were read from.
    QByteArray BlockToWrite() const;

    QMap<QString, ControlState> controls;
    QSet<QString> hidden;   // controls and groups not shown
    QSet<QString> disabled; // controls and groups greyed out
    QSet<QString> keptAsRead; // controls whose bytes go back as read, even when the user changed them
    QSet<QString> rowsHidden; // stacked rows left out, each named by one of its controls or its group
    QByteArray block;       // as read; empty until a read succeeded
    bool bluetooth = false;
    bool lidAction = false;

    // The command set's list (number=name), for the dialog's own rule.
    QStringList protocolList;
    bool protocolReads = false;
    bool protocolWrites = false;

private:
    QStringList itemsFor(const BlockField &field) const;
    const BlockField *editField(const QString &name) const;
    // Whether the control's value differs from what the block read gave it.
    bool ChangedByUser(const QString &control) const;

    const BlockDialogDescription &description_;
    std::vector<const BlockField *> fields_;
    QMap<QString, ControlValue> spreadValues_; // each control's value as the block read gave it
};

// The twelve address edits.
QStringList OctetEditNames();

// Every caption of the dialog: control name -> text (the form's own title
// under "", the buttons, labels, groups, check boxes).
QMap<QString, QString> BlockDialogCaptions(const BlockDialogDescription &description);
// The language key of each caption, as the description's rules give it.
QMap<QString, QString> BlockDialogCaptionKeys(const BlockDialogDescription &description);
