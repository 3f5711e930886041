/*
 * Forwards each port call to the link library chosen by the language given at construction,
 * passing the handle copied at printer selection. Only Open checks the handle first, so the other
 * calls reach the library even with a null handle.
 */
#include "DevBasePrt.h"

#include "PrinterCmd.h"

TDevBasePrt::TDevBasePrt(LinkLanguage language)
    : CommandPrefix(PrinterCMD::CommandPrefix, PrinterCMD::CommandPrefixSize), CrLf(PrinterCMD::CrLf),
      language_(language)
{
}

int TDevBasePrt::Close()
{
    return Library().PortClose(Handle);
}

int TDevBasePrt::Open(const QString &portString)
{
    if (Handle == 0)
        return NoPrinterCode;
    return Library().PortOpen(Handle, portString);
}

int TDevBasePrt::Write(const char *buffer, int length)
{
    return Library().WriteData(Handle, buffer, length);
}

int TDevBasePrt::Read(char *buffer, int length, int &count)
{
    return Library().ReadData(Handle, buffer, length, count);
}

int TDevBasePrt::ReadEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    return Library().ReadDataEOF(Handle, buffer, start, maximum, flag, endByte, count);
}
