/*
 * Turns a LinkCode into the message shown to the user, naming what the user can check or change.
 * NoPrinterObject and InvalidHandle share one text, since both leave the caller without a usable
 * printer object.
 */
#include "LinkResults.h"

QString LinkResultText(int code)
{
    switch (code) {
    case LinkCode::NoPrinterObject:
    case LinkCode::InvalidHandle:
        return "No printer object exists for this exchange.";
    case LinkCode::BadPortString:
        return "The port setting of this printer is not valid; edit the printer and choose its port again.";
    case LinkCode::NotFound:
        return "The printer was not found: check that it is switched on and connected, and for a network "
               "printer its IP address.";
    // One code covers serial, parallel and USB, so the text names the remedy for each.
    case LinkCode::PermissionDenied:
        return "Access to the port was denied. For a serial port join the group 'dialout', for a parallel "
               "port the group 'lp', for USB add a udev rule for the printer; then log in again. The port "
               "may also be held by another program.";
    case LinkCode::OtherPortOpen:
        return "Another port of this printer object is still open.";
    case LinkCode::PortBusy:
        return "The port is in use by another program; close that program. If no other program uses it, "
               "check your permission to the port (serial: group 'dialout').";
    case LinkCode::NotOpen:
        return "The port is not open.";
    case LinkCode::WriteFailed:
        return "Sending to the printer failed or timed out; the connection may have been lost.";
    case LinkCode::ReadFailed:
        return "The printer closed the connection or was disconnected.";
    case LinkCode::TransportUnavailable:
        return "This kind of port is not available on this system.";
    case LinkCode::BadArgument:
        return "The program passed an invalid buffer to the printer link.";
    // Ok and any unknown code give an empty string, so a caller can show a message only when one
    // exists.
    default:
        return QString();
    }
}
