#pragma once

#include "KeyFieldExchange.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A caption of language texts, "+" joining several.
QString Ral2Text(const QString &keys);

// The settings of the Ral2 key dialog without its widgets: which rows and
// pages the selected printer has, the items of the lists, the speed range,
// the read sequence on show and the write sequence of Set with their
// messages. Each control's value lives in `controls` by its objectName (a
// check box: index 1 checked; the SSID list: its items and its text).
class Ral2KeySettings {
public:
    // The field of a key (objectName, codec, lengths and classes).
    static const KeyField &Field(int key);

    // Everything the selected printer decides, and the lists filled.
    void FormShow();
    // The speed items: the range of the built-in lists or, with the
    // capability, the printer's "min_speed" and "max_speed" (answers given
    // by getval); unchanged unless the range is fixed.
    void ApplySpeedRange(const std::function<QString(const char *name)> &getval);
    // The same on a port held open for the step; false when it did not open
    // (its box shown).
    bool LoadSpeedRange();
    // Reads the printer's values into the controls.
    void ReadParam();

    enum class WriteResult { Refused, NotOpened, Failed, Written };
    // Checks, writes, saves and (but for the language-row model) restarts;
    // the closing box says whether every key went out.
    WriteResult ReplacePrintSetting();

    // The print stop when its edit is left: blank "0", else held to -10..10.
    static QString PrintToStopAfterExit(const QString &text);
    // The same, but a print stop as the printer gave it stays as it is.
    QString PrintStopWhenLeft(const QString &text) const;
    // The anti-stick tip for the item shown; empty when it shows none.
    QString ReleasePaperTip() const;

    // Derived states of the pages.
    bool EthernetAddressesEnabled() const; // DHCP not "ON"
    bool WifiAddressesEnabled() const;     // Wi-Fi DHCP "OFF"
    bool ScanButtonVisible() const;        // scan models in station mode
    bool StationMode() const;

    bool RowVisible(const QString &row) const { return visibleRows.contains(row); }
    // The items a list shows (a name=value list: the value parts).
    QStringList ShownItemsOf(const QString &control) const;

    QMap<QString, KeyControl> controls;
    QSet<QString> visibleRows; // rows and pages the printer has, by their first control
    bool bluetooth = false;
    bool ethernet = false;
    bool wifi = false;
    bool scanModel = false;       // scan button and Wi-Fi firmware version
    bool ethernetMacWritten = false;
    bool antiStickSettable = false;
    bool codePage = false;        // key 322 read and written
    bool readError = false;
    int pageHeight = 0;           // 0: below the last row
    QString wifiVersion;

private:
    KeyReply read(int key, bool setsError = true);
    bool readInto(int key, bool setsError = true);
    void readWifi();
    void readEthernet();
    // Not kept as read: the user changed the key's control, or no read filled it.
    bool changed(int key) const;
    QString textOf(int key) const;
    bool checksPass();
    void write(int key);
    void writeWifi();
    void writeEthernet();
    void drainInput();

    bool stopped_ = false; // a read found the port closed to it
    bool answered_ = false; // some key answered
    bool writeFailed_ = false;
};
