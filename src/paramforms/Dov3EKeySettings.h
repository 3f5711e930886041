#pragma once

#include "KeyFields.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <vector>

// The settings of the Dov3E key dialog without its widgets: one key field per
// control, which rows the printer offers, the notes beside them, and the read
// and write sequences with their messages.
class Dov3EKeySettings {
public:
    // Controls of the rows (objectName), in the dialog's order.
    static const std::vector<KeyField> &Fields();
    // The note of a row's control ("" for a row without one).
    static QString NoteOf(const QString &control);

    // For the selected printer: the lists, the position encoding and length,
    // which rows are offered and what their notes say.
    void InitState();
    void InitLanguage();

    // The read sequence, one key after the other; an open that fails has
    // shown its box and nothing is read. A key the printer does not answer
    // in full shows nothing, and Set leaves it as it is unless the user sets
    // it. When no key answered at all, the read failed (nothingRead).
    void kivhe8v();

    // Whether the learn length may be written; message then says why not. A
    // length as the printer gave it may.
    bool CheckMinLearnLength(QString &message) const;
    // The position edit when it is left: blank or no number "0", then held to -99..99.
    static QString PrintToStopAfterExit(const QString &text);
    // The same, but a position as the printer gave it stays as it is.
    QString PrintToStopWhenLeft(const QString &text) const;

    enum class WriteResult { Refused, NotOpened, Written };
    // The write sequence of Set: the learn length checked, the keys, the
    // restart and the closing message. A position the user changed is held
    // to its range first; a control the user did not change gives its key
    // back as read.
    WriteResult btnSetClick();

    bool Offered(const QString &control) const { return !unavailable.contains(control); }
    const KeyField &Field(const QString &control) const;

    QMap<QString, KeyControl> controls;
    QSet<QString> unavailable;   // rows the printer does not offer
    QMap<QString, QString> notes; // shown notes by their control; a hidden note is absent
    int printToStopLength = 2;    // characters of the position edit
    bool dov3EList = false;       // the Dov3E model or its C variant
    bool cModel = false;          // the C variant
    bool nothingRead = false;     // the printer answered no key: Set stays disabled

private:
    bool readInto(const KeyField &field);
    bool keptAsRead(const QString &control) const;
    void readOptional(const KeyField &field, const QString &name);
    void writeIfAny(const KeyField &field);
    bool writeOptional(const KeyField &field, const QString &name);

    std::vector<KeyField> fields_;
    bool answered_ = false; // some key answered
};
