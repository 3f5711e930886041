#pragma once

// Results of our printer-link library. 0 is success; 5 keeps the meaning the
// callers know ("this object holds another port: close and open again"); the
// other codes each name one cause a user can act on.
namespace LinkCode {
constexpr int Ok = 0;
constexpr int NoPrinterObject = -6;   // given by the wrappers, without a library call
constexpr int InvalidHandle = 1;      // null or unknown printer handle
constexpr int BadPortString = 2;      // the port string is malformed
constexpr int NotFound = 3;           // no such device, address unreachable, or connection refused
constexpr int PermissionDenied = 4;   // the system denies access to the device
constexpr int OtherPortOpen = 5;      // the object holds another port open
constexpr int PortBusy = 6;           // another program holds the device
constexpr int NotOpen = 7;            // no port is open on this object
constexpr int WriteFailed = 8;        // not every byte left within the write time-out, or the peer is gone
constexpr int ReadFailed = 9;         // the peer closed the connection or the device is gone
constexpr int TransportUnavailable = 10; // the system cannot offer this kind of port
constexpr int BadArgument = 11;       // a null buffer, a negative length or an end byte above 255
} // namespace LinkCode
