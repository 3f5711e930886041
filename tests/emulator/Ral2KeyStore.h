#pragma once

#include <map>
#include <set>
#include <string>

namespace emulator {

// The key printer's saved settings, its text keys and its Wi-Fi hotspot scan
// (Ral2Handler.h).
struct Ral2KeyStore {
    // The key store as of the last do "save_param_zone", and how many came.
    std::map<int, std::string> savedKeys;
    int saves = 0;
    // Keys whose getkey answers the stored bytes as they stand, whatever
    // length was asked (text keys).
    std::set<int> textKeys;
    // The answer to do "wifi_scan", sent once the connection has received
    // nothing for wifiScanIdleMs (0: at once); -1: no answer ever.
    std::string wifiScanAnswer;
    int wifiScanIdleMs = -1;
    int wifiScans = 0;
};

} // namespace emulator
