#include "PrinterLinkLibrary.h"

#include "OurLinkLibrary.h"

#include <array>
#include <atomic>

namespace {
std::array<std::atomic<PrinterLinkLibrary *>, 3> installed{};

std::size_t indexOf(LinkLanguage language)
{
    return static_cast<std::size_t>(language);
}
} // namespace

PrinterLinkLibrary &LinkLibrary(LinkLanguage language)
{
    // Never destroyed: ports stay as they are until the process ends, and no
    // transport is torn down after the USB bus or Qt are gone.
    static auto *ourLibraries = new std::array<OurLinkLibrary, 3>;
    PrinterLinkLibrary *library = installed[indexOf(language)].load();
    return library != nullptr ? *library : (*ourLibraries)[indexOf(language)];
}

void InstallLinkLibrary(LinkLanguage language, PrinterLinkLibrary *library)
{
    installed[indexOf(language)].store(library);
}
