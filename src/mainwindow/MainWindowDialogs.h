#pragma once

#include <QString>

class QWidget;

// What the main window hands the add/modify-printer dialog.
struct PrinterManageRequest {
    enum Mode { Add, Modify };
    Mode DialogMode = Add;
    int RowIndex = 0;      // Modify: the record to replace
    QString ShownName;     // Modify: the record's fields; the port string without "NET,"
    QString PortType;
    QString PortString;
    QString Notes;
    QString ToolVersionId;
};

// The dialogs the main window opens, behind one seam so tests see which one
// was chosen and answer for it.
class MainWindowDialogs {
public:
    virtual ~MainWindowDialogs() = default;
    // Shows the add/modify-printer dialog modally; true when it saved a record
    // (it wrote the printer list itself).
    virtual bool ShowPrinterManage(QWidget *parent, const PrinterManageRequest &request);
    // Shows the network discovery dialog modally; true when closed with OK
    // (ChosenIp then holds the choice, or is empty).
    virtual bool ShowDiscovery(QWidget *parent);
};

MainWindowDialogs &CurrentMainWindowDialogs();
// Installs the dialogs in use (not owned); nullptr restores the program's own.
void SetMainWindowDialogs(MainWindowDialogs *dialogs);
