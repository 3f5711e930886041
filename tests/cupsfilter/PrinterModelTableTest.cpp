// The filter's model table: its shape (rows, families, kinds with their type
// bits, widths, vendor ids, closing row) and the lookup by model name.
#include "tarq_error.h"
#include "tarq_printer_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>

namespace {

// Every row but the closing one.
std::span<const TarqPrinterModelBrief> ModelRows()
{
    // Takes all but the last entry, the closing row; with 82 entries this gives the 81 model rows.
    return model_brief_table().first(model_brief_table().size() - 1);
}

// Collects distinct ids, makers, widths and vendor ids into sets over the model rows, so the
// checks compare counts and contents of distinct values rather than row counts.
TEST(PrinterModelTableTest, HoldsEightyOneModelsOfFortyThreeFamiliesAndAClosingRow)
{
    // ASSERT stops here so that back() and ModelRows() below act on a table of the known size.
    ASSERT_EQ(model_brief_table().size(), 82u);

    const TarqPrinterModelBrief& closing = model_brief_table().back();
    EXPECT_EQ(closing.id, -1);
    EXPECT_STREQ(closing.maker, "Unknown");
    EXPECT_STREQ(closing.model, "unknown");
    EXPECT_STREQ(closing.identity, "");
    EXPECT_STREQ(closing.description, "");
    EXPECT_EQ(closing.type, -1);
    EXPECT_EQ(closing.dotWidth, 0);
    EXPECT_EQ(closing.usbVendorId, 0);
    EXPECT_EQ(closing.usbProductId, 0);

    // 81 rows share 43 distinct ids, so several rows carry the same id.
    std::set<int32_t> ids;
    std::set<std::string> makers;
    std::set<int32_t> widths;
    std::map<std::string, std::set<int32_t>> vendorIdsOfMaker;
    std::set<int32_t> vendorIds;
    int otherIdentityWords = 0;
    for (const TarqPrinterModelBrief& row : ModelRows()) {
        SCOPED_TRACE(row.model);
        ids.insert(row.id);
        makers.insert(row.maker);
        widths.insert(row.dotWidth);
        vendorIdsOfMaker[row.maker].insert(row.usbVendorId);
        vendorIds.insert(row.usbVendorId);
        // The identity must end in a space and the model name and be strictly longer than that;
        // for model "X" the tail must be " X" with at least one character before it.
        const std::string identity = row.identity;
        const std::string model = std::string(" ") + row.model;
        ASSERT_GT(identity.size(), model.size());
        EXPECT_EQ(identity.substr(identity.size() - model.size()), model);
        // Most identities are exactly maker, space, model; exactly four rows put other words
        // before the model.
        if (identity != row.maker + model)
            ++otherIdentityWords;
    }
    EXPECT_EQ(ids.size(), 43u);
    // -1 is kept for the closing row, so no model row may use it.
    EXPECT_EQ(ids.count(-1), 0u);
    EXPECT_EQ(makers.size(), 12u); // two brands of the maker, ten customer brands
    EXPECT_EQ(otherIdentityWords, 4);
    // Set equality: every listed width occurs and no other width does.
    EXPECT_EQ(widths, (std::set<int32_t>{384, 432, 576, 848, 864, 1680}));
    // Placeholders from the top of the 16-bit range, one a brand.
    EXPECT_EQ(vendorIds, (std::set<int32_t>{0xFFF0, 0xFFF1}));
    // A maker keeps one vendor id across all its rows.
    for (const auto& [maker, vendorIdsOfOneMaker] : vendorIdsOfMaker)
        EXPECT_EQ(vendorIdsOfOneMaker.size(), 1u) << maker;
}

// Each kind: how many rows, their type bits and the high bytes of their ids.
struct Kind {
    // Matched exactly: a row's description must equal its identity, a space, then this text.
    const char* text;
    int rows;
    std::set<int32_t> types;
    std::set<int32_t> idGroups;
};

// Row counts add up to 43 + 22 + 9 + 4 + 1 + 2 = 81, every model row. Receipt and mobile printers
// share type and id sets, as do the two control board kinds; only the text tells them apart.
const Kind kKinds[] = {
    {"Receipt Printer", 43, {0x201, 0x401}, {0x10, 0x11}},
    {"Label Printer", 22, {0x2, 0x4, 0x6}, {0x91, 0x20, 0x21, 0x22}},
    {"Label/Receipt Printer", 9, {0x1}, {0x96}},
    {"Receipt Control Board", 4, {0x101, 0x1101}, {0x15, 0x17, 0x19}},
    {"Label Control Board", 1, {0x101, 0x1101}, {0x15, 0x17, 0x19}},
    {"Mobile Printer", 2, {0x201, 0x401}, {0x10, 0x11}},
};

TEST(PrinterModelTableTest, EveryRowIsOfOneKindWithItsTypeBitsAndIdGroup)
{
    std::map<std::string, int> rowsOfKind;
    for (const TarqPrinterModelBrief& row : ModelRows()) {
        SCOPED_TRACE(row.model);
        const Kind* kind = nullptr;
        // Comparison is exact, so "Label Printer" cannot match a "Label/Receipt Printer"
        // description; at most one kind matches.
        for (const Kind& candidate : kKinds) {
            if (row.description == std::string(row.identity) + " " + candidate.text)
                kind = &candidate;
        }
        ASSERT_NE(kind, nullptr) << row.description;
        ++rowsOfKind[kind->text];
        EXPECT_EQ(kind->types.count(row.type), 1u) << std::hex << row.type;
        // id >> 8 drops the low byte; 0x9102 >> 8 = 0x91, one of the label printer groups.
        EXPECT_EQ(kind->idGroups.count(row.id >> 8), 1u) << std::hex << row.id;
    }
    // rowsOfKind[] yields 0 for a kind never seen, so a missing kind fails on its count.
    for (const Kind& kind : kKinds)
        EXPECT_EQ(rowsOfKind[kind.text], kind.rows) << kind.text;
}

TEST(PrinterModelTableTest, EveryNameFindsItsFirstRow)
{
    std::set<std::string> seen;
    bool someNameTwice = false;
    for (const TarqPrinterModelBrief& row : ModelRows()) {
        SCOPED_TRACE(row.model);
        // insert(...).second is true only on a name's first appearance.
        if (seen.insert(row.model).second) {
            // The lookup must answer a pointer into the table, the very first row with that name.
            EXPECT_EQ(tarq_printer_model_brief_find_by_name(row.model), &row);
        } else {
            someNameTwice = true;
            // A later row with a repeated name must belong to a different id than the row the
            // lookup answers.
            EXPECT_NE(tarq_printer_model_brief_find_by_name(row.model)->id, row.id);
        }
    }
    // Without a name given twice the first-row rule goes untested.
    EXPECT_TRUE(someNameTwice);
}

struct CreatorCase {
    const char* name;
    // Expected return of the creator; id and type are checked only when it is 0.
    int result;
    int32_t id;
    int32_t type; // the row's type with the id's low byte in bits 16 to 23
};

// gtest calls this to show a case in messages; the quotes make a trailing space or an empty name
// visible.
void PrintTo(const CreatorCase& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class PrinterModelCreatorTest : public ::testing::TestWithParam<CreatorCase> {};

TEST_P(PrinterModelCreatorTest, MakesTheModelOfTheFirstRowWithThatExactName)
{
    const CreatorCase& c = GetParam();
    std::unique_ptr<TarqPrinterModel> model;
    // The creator answers a code and fills the pointer passed by reference.
    EXPECT_EQ(tarq_printer_model_creator2(c.name, model), c.result);
    if (c.result != 0) {
        // On any refusal the pointer must stay empty.
        EXPECT_EQ(model, nullptr);
        return;
    }
    ASSERT_NE(model, nullptr);
    // Most fields must equal the first matching row's; id and type are checked against the case's
    // constants instead.
    const TarqPrinterModelBrief* row = tarq_printer_model_brief_find_by_name(c.name);
    EXPECT_EQ(model->id, c.id);
    EXPECT_STREQ(model->maker, row->maker);
    EXPECT_STREQ(model->model, c.name);
    EXPECT_STREQ(model->identity, row->identity);
    EXPECT_STREQ(model->description, row->description);
    EXPECT_EQ(model->type, c.type);
    EXPECT_EQ(model->dotWidth, row->dotWidth);
    EXPECT_EQ(model->usbVendorId, row->usbVendorId);
    EXPECT_EQ(model->usbProductId, row->usbProductId);
}

// Type values carry the id's low byte shifted up 16: 0x9102 has low byte 0x02, so row type 0x4
// becomes 0x20004; 0x1010 gives 0x100000 | 0x201 = 0x100201. The last three cases show matching is
// exact: case, a trailing space and the empty name are all refused.
INSTANTIATE_TEST_SUITE_P(
    Names, PrinterModelCreatorTest,
    ::testing::Values(CreatorCase{"TQL 4-203", 0, 0x9102, 0x20004}, // also a later row of the second brand
                      CreatorCase{"Model-F135", 0, 0x1010, 0x100201},
                      CreatorCase{"Model-F150", 0, 0x1901, 0x11101},
                      CreatorCase{"Model-F176", 0, 0x2202, 0x20002},
                      CreatorCase{"tql 4-203", kErrorUnknownModel, 0, 0},
                      CreatorCase{"TQL 4-203 ", kErrorUnknownModel, 0, 0},
                      CreatorCase{"", kErrorUnknownModel, 0, 0}));

} // namespace
