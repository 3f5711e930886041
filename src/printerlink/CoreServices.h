#pragma once

class TDevNewPrt;

// Gives core what it needs of the printer link without including it: the
// devices of the USB bus in use (real or installed by a test) and the maker
// of the program state object's printer-port object. The program calls this
// once at start, before the state object is made.
void InstallPrinterLinkServices();

// The printer-port object of the program state object; null while there is
// no state object, or when it was made before the services were installed.
TDevNewPrt *TarqPrinter();
