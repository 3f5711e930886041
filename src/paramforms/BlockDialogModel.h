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
    // The exit check of an edit that was left; every other edit is held to
    // its range too.
    void LeaveEdit(const QString &edit);
    // Every exit check, as Set applies them first.
    void CheckAllEdits();
    // Empty when Set may go on, else the common-text key of the refusal.
    QString RefusalBeforeSet() const;
    // The block as read with every applying field written from its control.
    QByteArray BlockToWrite() const;

    QMap<QString, ControlState> controls;
    QSet<QString> hidden;   // controls and groups not shown
    QSet<QString> disabled; // controls and groups greyed out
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

    const BlockDialogDescription &description_;
    std::vector<const BlockField *> fields_;
};

// The twelve address edits.
QStringList OctetEditNames();

// Every caption of the dialog: control name -> text (the form's own title
// under "", the buttons, labels, groups, check boxes).
QMap<QString, QString> BlockDialogCaptions(const BlockDialogDescription &description);
// The language key of each caption, as the description's rules give it.
QMap<QString, QString> BlockDialogCaptionKeys(const BlockDialogDescription &description);
