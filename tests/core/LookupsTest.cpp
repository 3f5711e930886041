/*
 * Tests the small lookup helpers: name=value searches over a string list in both directions,
 * descriptions of protocol codes, and mapping model names through the optional command library.
 */
#include "Lookups.h"
#include "OptionalLibraries.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(Lookups, NameValueLookupsInBothDirections)
{
    // The first matching entry wins in both directions, only the first '=' splits an entry, an
    // entry with no '=' never matches, and a failed lookup empties the out string.
    const QStringList list = {"1=ON", "0=OFF", "1=again", "2=OFF", "noseparator", "3=a=b"};
    const struct {
        const char *name;
        bool found;
        const char *value;
    } byName[] = {{"1", true, "ON"}, {"ON", false, ""}, {"3", true, "a=b"}, {"", false, ""}, {"noseparator", false, ""}};
    for (const auto &c : byName) {
        QString value = "stale";
        EXPECT_EQ(NameValueLookup(c.name, list, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    const struct {
        const char *value;
        bool found;
        const char *name;
    } byValue[] = {{"ON", true, "1"}, {"OFF", true, "0"}, {"1", false, ""}, {"", false, ""}};
    for (const auto &c : byValue) {
        QString name = "stale";
        EXPECT_EQ(ValueNameLookup(c.value, list, name), c.found) << c.value;
        EXPECT_EQ(name, c.name) << c.value;
    }
}

TEST(Lookups, ProtocolDescriptions)
{
    const struct {
        int code;
        const char *text;
    } cases[] = {{0, "Desc:ESC"}, {1, "Desc:TSPL"}, {2, "Desc:STAR"}, {3, "Desc:CPCL"},
                 {4, "Desc:ZPL"}, {5, "Desc:EPL"}, {6, "Desc:6"}, {-1, "Desc:-1"}};
    for (const auto &c : cases)
        EXPECT_EQ(ProtocolDescription(c.code), c.text) << c.code;
}

TEST(Lookups, MapModelNameAsksTheCommandLibraryWhenPresent)
{
    TempProgramFolder folder;
    // Without the command library no mapping is made and the result is empty; the fake library
    // answers with "map-" before the name.
    EXPECT_EQ(MapModelName("Kel5"), "");
    folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
    LoadCmdsLibrary();
    EXPECT_EQ(MapModelName("Kel5"), "map-Kel5");
    UnloadOptionalLibraries();
}
