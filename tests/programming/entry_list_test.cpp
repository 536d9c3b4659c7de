// A count and exactly that many well-formed entries, as a controller takes a download.
#include "programming/entry_list.h"

#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace vantrel::programming {
namespace {

using test::Entry;

// Each constant is one whole entry built by the fixture, so a case can join a count text with
// whole entries or cut one of them; kEmpty holds an empty value, so a zero length must still read
// as well formed.
const std::string kToolType = Entry(1203, "01", "000", 0, "1");
const std::string kName = Entry(1001, "04", "000", 0, "Sim program");
const std::string kEmpty = Entry(2003, "03", "001", 0, "");

// ReadCountedEntries answers all or nothing: a three-digit count, then exactly that many
// well-formed entries and no character more, else nullopt with no partial list; "003" over two
// entries and "001" over two are both refused.
TEST(EntryList, TakesExactlyTheDeclaredWellFormedEntries) {
    const struct {
        const char* name;
        std::string text;
        int entries;  // -1: refused
    } cases[] = {
        {"two entries", "002" + kToolType + kName, 2},
        {"an empty value", "001" + kEmpty, 1},
        {"no entries", "000", 0},
        {"fewer entries than declared", "003" + kToolType + kName, -1},
        {"more entries than declared", "001" + kToolType + kName, -1},
        {"something after the last entry", "001" + kToolType + "x", -1},
        {"the last value cut short", "002" + kToolType + kName.substr(0, kName.size() - 1), -1},
        {"a head cut short", "002" + kToolType + kName.substr(0, 16), -1},
        {"a letter in the PID", "001" + std::string("0120A") + kToolType.substr(5), -1},
        {"a blank in the unit", "001" + kToolType.substr(0, 10) + " 00" + kToolType.substr(13), -1},
        {"a sign in the step", "001" + kToolType.substr(0, 13) + "-001" + kToolType.substr(17), -1},
        {"a count that is no number", "0x1" + kToolType, -1},
        {"a count cut short", "01", -1},
        {"nothing", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = ReadCountedEntries(c.text);
        if (c.entries < 0) {
            EXPECT_FALSE(entries.has_value());
            continue;
        }
        ASSERT_TRUE(entries.has_value());
        // The size goes to int because entries is an int, so that -1 can mark a refusal.
        EXPECT_EQ(static_cast<int>(entries->size()), c.entries);
    }
    // The entries are views into the text: it must outlive them.
    const std::string text = "002" + kToolType + kName;
    const auto read = ReadCountedEntries(text);
    ASSERT_TRUE(read);
    // Index 1 is kName, the second entry joined into text.
    EXPECT_EQ((*read)[1].pid, 1001);
    EXPECT_EQ((*read)[1].value, "Sim program");
}

}  // namespace
}  // namespace vantrel::programming
