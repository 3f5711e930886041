#pragma once

#include "BlockDialogFixture.h"
#include "KeyFaultHandler.h"

// The emulated printer of the block dialogs, with faults per key.
struct KeyDialogTest : BlockDialogTest {
    KeyDialogTest() { emulator::AddKeyFaults(printer); }

    void StoreKey(int key, const std::string &value)
    {
        printer.WithState([&](emulator::EmulatorState &s) { s.keys[key] = value; });
    }

    void SetKeyFault(int key, emulator::KeyFault fault)
    {
        printer.WithState([&](emulator::EmulatorState &s) { s.keyFaults.byKey[key] = fault; });
    }

    std::vector<emulator::KeyAccess> SetKeys() { return emulator::SetKeyAccesses(State()); }
};
