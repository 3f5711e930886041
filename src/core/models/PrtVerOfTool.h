#pragma once

#include <QList>
#include <QString>

// The firmware-kind choices the add/modify-printer dialog offers for a model:
// filled by the model's feature set, searched by caption.
struct TObj_Ult_PrtVerOfToolA {
    QString Code;        // stored with the printer: "0", "1", "2" or "99"
    QString Caption;     // shown in the combo box
    QString Description; // shown below it
};

class TObj_Ult_PrtVerOfToolMg {
public:
    void Clear() { Items.clear(); }
    void Add(const TObj_Ult_PrtVerOfToolA &entry) { Items.append(entry); }

    QList<TObj_Ult_PrtVerOfToolA> Items;
};
