/*
 * Tests the per-kind function vocabularies: the list item for a number, the whole list with its
 * closing empty entry, mapping a list position back to a function, and parsing a typed number. The
 * relay list and the input list are spelled differently, and the expected items keep each form
 * exactly, spacing included.
 */
#include "monitors/function_names.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct ItemCase {
    FunctionKind kind;
    int number;
    const char* item;
};

// Families spelled out and the odd names kept as the controller writes them.
constexpr ItemCase kItems[] = {
    {FunctionKind::Relay, 0, " NOT_USED  =  0 "},
    {FunctionKind::Relay, 1, " OK  =  1 "},
    {FunctionKind::Relay, 166, " KAVOR_RESERVED_20  =  166 "},
    {FunctionKind::Relay, 250, " KAVOR_RESERVED_104  =  250 "},
    {FunctionKind::Relay, 266, " BATCH_DOWN_BIT_7  =  266 "},
    {FunctionKind::Relay, 284, " LOCK_AT_BATCH_OK  =  284 "},
    {FunctionKind::Relay, 320, " SLOWDOWN_TIGHT  =  320 "},
    {FunctionKind::Digin, 1, "RESET_BATCH = 1"},
    {FunctionKind::Digin, 75, "CUSTOMER_INPUT_8 = 75"},
    {FunctionKind::Digin, 114, "LOGIC_10 = 114"},
    {FunctionKind::Digin, 137, "TOOL_IN_ PARK_ POSITION = 137"},
    {FunctionKind::Digin, 138, "NOT_USED138 = 138"},
    {FunctionKind::Digin, 151, "PERFORM_AIR_HOSE_TEST = 151"},
};

TEST(FunctionNames, ItemsAsTheListsShowThem) {
    // Comparing whole items checks the spacing around the name and the number, which differs
    // between the relay form and the input form.
    for (const ItemCase& c : kItems) EXPECT_EQ(FunctionItem(c.kind, c.number), c.item) << c.number;
}

TEST(FunctionNames, EachListIsItsVocabularyThenOneEmptyEntry) {
    // Relays run from 0 to 320 and inputs from 0 to 151. The extra position, 321 or 152, is the
    // empty item, and names past either end, such as -1, are empty.
    for (const auto& [kind, count] : {std::pair{FunctionKind::Relay, 321}, std::pair{FunctionKind::Digin, 152}}) {
        const std::vector<std::string> items = FunctionListItems(kind);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(count) + 1);
        EXPECT_TRUE(items.back().empty());
        for (int number = 0; number < count; ++number) EXPECT_FALSE(items[static_cast<std::size_t>(number)].empty());
        EXPECT_EQ(FunctionName(kind, count), "");
        EXPECT_EQ(FunctionName(kind, -1), "");
    }
}

// Choosing the closing empty entry must not name function 321 or 152.
TEST(FunctionNames, TheEmptyEntryNamesNoFunction) {
    EXPECT_EQ(FunctionAtListPosition(FunctionKind::Relay, 320), 320);
    // Position 321 is the empty item, so it yields no function rather than a number past the
    // vocabulary.
    EXPECT_EQ(FunctionAtListPosition(FunctionKind::Relay, 321), std::nullopt);
    EXPECT_EQ(FunctionAtListPosition(FunctionKind::Digin, 151), 151);
    EXPECT_EQ(FunctionAtListPosition(FunctionKind::Digin, 152), std::nullopt);
    EXPECT_EQ(FunctionAtListPosition(FunctionKind::Digin, -1), std::nullopt);
}

struct TypedCase {
    const char* text;
    std::optional<int> number;
};

// Only what fits the three-digit field passes: no sign, no fourth digit.
constexpr TypedCase kTyped[] = {
    {"1", 1}, {" 42 ", 42}, {"999", 999}, {"007", 7},
    {"", std::nullopt}, {"0", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
    {"1000", std::nullopt}, {"12a", std::nullopt}, {"99999999999", std::nullopt},
};

TEST(FunctionNames, TypedNumbersMustFitThreeDigits) {
    // Surrounding blanks are trimmed and leading zeros accepted, so "007" is 7; zero, any sign, a
    // fourth digit or a letter gives nullopt.
    for (const TypedCase& c : kTyped) EXPECT_EQ(ParseFunctionNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vantrel
