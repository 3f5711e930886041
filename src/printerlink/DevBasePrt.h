#pragma once

#include "KeyPackets.h"
#include "LinkResults.h"
#include "PrinterLinkLibrary.h"

#include <QByteArray>
#include <QString>

// A printer port over one link library's printer object, whose handle it
// copies at printer selection; it never creates or destroys printer objects.
// Only its subclasses are made, one per link library.
class TDevBasePrt {
public:
    virtual ~TDevBasePrt() = default;

    virtual void Prepare() {}
    virtual void SetHandle(LinkHandle handle) { Handle = handle; }
    virtual int Close();
    // The no-printer code without a library call when the handle is null.
    virtual int Open(const QString &portString);
    virtual int Write(const char *buffer, int length);
    virtual int Read(char *buffer, int length, int &count);
    virtual int ReadEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);

    QString BaseModel;    // CurrentModel at selection
    QString SdkModelName; // link-library model name at selection
    LinkHandle Handle = 0;
    QByteArray CommandPrefix; // ESC FS "& V1 "
    QByteArray CrLf;
    quint16 CommandSetKeyId = KeyId::CommandSet;
    int NoPrinterCode = LinkCode::NoPrinterObject;

protected:
    explicit TDevBasePrt(LinkLanguage language);
    PrinterLinkLibrary &Library() const { return LinkLibrary(language_); }

private:
    LinkLanguage language_;
};
