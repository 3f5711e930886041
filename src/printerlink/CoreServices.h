#pragma once

// Gives core what it needs of the printer link without including it: the
// devices of the USB bus in use (real or installed by a test). The program
// calls this once at start, before anything identifies a printer.
void InstallPrinterLinkServices();
