#pragma once

#include "BlockDialogFixture.h"
#include "KeyFaultHandler.h"
#include "PrinterLinkLibrary.h"

#include <QAbstractButton>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The emulated printer answers every packet before the program reads the
// answer: each read of the program first waits (bounded) until the emulator
// has taken every byte the program wrote. The program's fixed waits (50 ms
// for a key) then never race the emulator's thread, however busy the
// machine is; a printer that answers late or not at all is the emulator's
// own fault to set (KeyFault, ReplyFaults). Installed for the three printer
// languages for its lifetime.
class PacedLinks {
public:
    explicit PacedLinks(emulator::PrinterEmulator &printer) : printer_(printer)
    {
        for (LinkLanguage language : {LinkLanguage::Tspl, LinkLanguage::Cpcl, LinkLanguage::Esc})
            links_.push_back(std::make_unique<Link>(*this, language));
    }

private:
    class Link : public PrinterLinkLibrary {
    public:
        Link(PacedLinks &paced, LinkLanguage language)
            : paced_(paced), language_(language), inner_(LinkLibrary(language))
        {
            InstallLinkLibrary(language_, this);
        }
        ~Link() override { InstallLinkLibrary(language_, nullptr); }

        int PrinterCreator(LinkHandle &handle, const QString &modelName) override
        {
            return inner_.PrinterCreator(handle, modelName);
        }
        int PrinterDestroy(LinkHandle &handle) override { return inner_.PrinterDestroy(handle); }
        int PortOpen(LinkHandle handle, const QString &portString) override
        {
            return inner_.PortOpen(handle, portString);
        }
        int PortClose(LinkHandle handle) override { return inner_.PortClose(handle); }
        int WriteData(LinkHandle handle, const char *buffer, int length) override
        {
            const int result = inner_.WriteData(handle, buffer, length);
            paced_.wrote(result == 0 ? length : -1);
            return result;
        }
        int ReadData(LinkHandle handle, char *buffer, int length, int &count) override
        {
            paced_.waitForPrinter();
            return inner_.ReadData(handle, buffer, length, count);
        }
        int ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int flag, int endByte,
                        int &count) override
        {
            paced_.waitForPrinter();
            return inner_.ReadDataEOF(handle, buffer, start, maximum, flag, endByte, count);
        }
        int GetVidPid(char *buffer) override { return inner_.GetVidPid(buffer); }

    private:
        PacedLinks &paced_;
        LinkLanguage language_;
        PrinterLinkLibrary &inner_;
    };

    // Bytes that left; -1: a write failed, and what of it reached the
    // printer is what the printer has.
    void wrote(int length)
    {
        if (length >= 0)
            written_ += static_cast<std::size_t>(length);
        else
            written_ = printer_.Received().size();
    }

    void waitForPrinter()
    {
        // Bytes written to a connection the printer had already closed never
        // arrive: after the bound, what arrived is all there is.
        if (!printer_.WaitForReceived(written_, 5000))
            written_ = printer_.Received().size();
    }

    emulator::PrinterEmulator &printer_;
    std::atomic<std::size_t> written_ = 0;
    std::vector<std::unique_ptr<Link>> links_;
};

// The emulated printer of the block dialogs, with faults per key, answering
// before the program reads.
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

    // The program's own key dialog, shown, with its read done.
    template <typename KeyDialog>
    KeyDialog *OpenKeyDialog(DialogId id)
    {
        dialog.reset(ProgramDialogFactory::Make(id, nullptr, {}));
        auto *shown = dynamic_cast<KeyDialog *>(dialog.get());
        EXPECT_NE(shown, nullptr) << DialogClassName(id).toStdString();
        if (shown == nullptr)
            return nullptr;
        shown->show();
        EXPECT_TRUE(WaitUntil([&] { return !shown->Busy(); }));
        return shown;
    }

    // Clicks Set and waits until the printer has one more do frame of that
    // name (the last one a Set sends), so every key written before it is in.
    void ClickSetAndWaitForDo(QWidget *shown, const std::string &name)
    {
        const auto count = [&](const emulator::EmulatorState &s) {
            return std::count_if(s.frames.begin(), s.frames.end(), [&](const emulator::TextFrame &frame) {
                return frame.verb == "do" && frame.words == std::vector<std::string>{name};
            });
        };
        const auto before = count(State());
        shown->findChild<QAbstractButton *>("btnSet")->click();
        EXPECT_TRUE(printer.WaitForState([&](const emulator::EmulatorState &s) { return count(s) > before; }, 5000))
            << name;
    }

    PacedLinks paced{printer};
};

// Key accesses and frames as the tests compare them.
inline std::string KeyBytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

inline std::vector<int> KeysOf(const std::vector<emulator::KeyAccess> &accesses)
{
    std::vector<int> keys;
    for (const emulator::KeyAccess &access : accesses)
        keys.push_back(access.key);
    return keys;
}

inline std::vector<emulator::KeyAccess> GetKeys(const emulator::EmulatorState &state)
{
    std::vector<emulator::KeyAccess> reads;
    for (const emulator::KeyAccess &access : state.keyAccesses)
        if (access.verb == "getkey")
            reads.push_back(access);
    return reads;
}

// Each getkey as "key class /length".
inline std::vector<std::string> DescribeReads(const emulator::EmulatorState &state)
{
    std::vector<std::string> lines;
    for (const emulator::KeyAccess &access : GetKeys(state))
        lines.push_back(std::to_string(access.key) + " " + std::to_string(access.keyClass) + " /" +
                        std::to_string(access.length));
    return lines;
}

// The do frames, in order.
inline std::vector<std::string> DoFrames(const emulator::EmulatorState &state)
{
    std::vector<std::string> names;
    for (const emulator::TextFrame &frame : state.frames)
        if (frame.verb == "do" && !frame.words.empty())
            names.push_back(frame.words.front());
    return names;
}
