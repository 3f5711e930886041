#pragma once

#include <QString>

// Settings of the printer link, in files/Option.ini, section [PrinterLink]:
//   NetPort=9100            TCP port of "NET,<IPv4>" printers
//   ReadIdleMs=20           how long a read waits for a first byte
//   WriteTimeoutMs=10000    longest time a write may make no progress
//   ConnectTimeoutMs=3000   longest time a TCP connect may take
//   COM<n>=/dev/ttyUSB0     device of serial port <n> (default /dev/ttyS<n-1>)
// The environment variable TARQ_NET_PORT overrides NetPort for a whole run.
// Values that are missing or out of range give the defaults.
struct LinkSettings {
    int netPort = 9100;
    int readIdleMs = 20;
    int writeTimeoutMs = 10000;
    int connectTimeoutMs = 3000;
};

LinkSettings CurrentLinkSettings();

// The device of serial port <number>: the COM<number> setting when it names a
// plain path below /dev/, otherwise /dev/ttyS<number - 1>.
QString SerialDevicePath(int number);
// /dev/lp<number - 1>.
QString ParallelDevicePath(int number);
