#pragma once

#include "DevBasePrt.h"
#include "PrinterPortObject.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The port settings of the selected printer and its port object, chosen by
// protocol type. Owned by the program state object.
class TDevNewPrt : public TPrinterPortObject {
public:
    // The port object's base model; empty before the first selection.
    QString SelectedBaseModel() const override;

    // Frees the current port object and makes the one of the protocol type:
    // ESC/POS for 0, CPCL for 3, TSPL for any other value.
    void SetProtocol(int protocolType);
    TDevBasePrt *PortObject() const { return portObject_.get(); }

    // "USB" 1, "COM" 2, "LPT" 3, "NET" 4 (exact, case-sensitive), else 0.
    static int GetPortTypeCode(const QString &portTypeText);

    // 1 when the port is open (also when it already was), else 0 with the
    // message "<open-port text>:<code>" plus what the code means, shown in
    // an error box when asked.
    int OpenPort(bool showBox, QString &message);
    int OpenPortShowError();
    void ClosePort();

    void BuildDoCommand(const QString &name, QByteArray &frame) const;
    // -1 when the write failed, else 0.
    int WriteDoCommand(const QString &name);
    int DoCommand(bool openAndClose, const QString &name);
    // Reads and drops single bytes until a read fails or brings nothing,
    // within the bounds of CmdDrainInput (a printer that floods cannot hold
    // the caller).
    void DrainInput();

    int PortTypeCode = 1;
    QString PortTypeText;
    int OpenState = 0; // -1 while OpenPort holds the port open
    QString PortString = "USB";
    int LastOpenResult = 0;

private:
    std::unique_ptr<TDevBasePrt> portObject_;
};
