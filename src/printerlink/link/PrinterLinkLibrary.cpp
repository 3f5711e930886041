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
    static std::array<OurLinkLibrary, 3> ourLibraries;
    PrinterLinkLibrary *library = installed[indexOf(language)].load();
    return library != nullptr ? *library : ourLibraries[indexOf(language)];
}

void InstallLinkLibrary(LinkLanguage language, PrinterLinkLibrary *library)
{
    installed[indexOf(language)].store(library);
}
