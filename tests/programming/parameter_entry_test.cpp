// The parameter-entry writer and reader shared by the program data telegrams
// and the radio tool status.
#include "protocol/parameter_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

TEST(ParameterEntry, WritesThePidLengthTypeUnitStepAndValue) {
    struct Case {
        EntryHead head;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {{2052, "01", "800", 1}, "4500", "020520040180000014500"},
        {{2003, "03", "001", 0}, "", "02003000030010000"},
        {{1005, "01", "000", 0}, "-1", "01005002010000000-1"},
        {{10, "04", "000", 0}, "VIN123", "00010006040000000VIN123"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParameterEntryText(c.head, c.value), c.expected);
}

TEST(ParameterEntry, ValueLongerThanLengthCanCountIsCutSoLengthStaysTrue) {
    const std::string entry = ParameterEntryText({1001, "04", "000", 0}, std::string(1200, 'x'));
    EXPECT_EQ(entry.substr(5, 3), "999");
    EXPECT_EQ(entry.size(), kEntryHeadLength + 999);
}

TEST(ParameterEntry, ReadsEntriesOneAfterTheOther) {
    ParameterEntryReader reader("020520040180000014500" "01001011040000000Sim program" "02003000030010000");
    const auto first = reader.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pid, 2052);
    EXPECT_EQ(first->length, 4u);
    EXPECT_EQ(first->dataType, "01");
    EXPECT_EQ(first->unit, "800");
    EXPECT_EQ(first->step, 1);
    EXPECT_EQ(first->value, "4500");
    EXPECT_TRUE(first->complete());
    const auto second = reader.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value, "Sim program");
    const auto third = reader.Next();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->value, "");
    EXPECT_TRUE(third->complete());
    EXPECT_FALSE(reader.Next());
}

// The data may end anywhere; the reader stops at its end and says so.
TEST(ParameterEntry, StopsAtTheEndOfItsData) {
    const std::string buffer = "01001011040000000Sim program" "01000001010000000" "7";
    struct Case {
        std::size_t cut;
        std::size_t entries;
        std::string lastValue;
        bool lastComplete;
    };
    const Case cases[] = {
        {0, 0, "", true},
        {16, 0, "", true},           // head of the first entry cut
        {17, 1, "", false},          // head only
        {20, 1, "Sim", false},       // value cut
        {28, 1, "Sim program", true},
        {44, 1, "Sim program", true},  // second head cut
        {45, 2, "", false},
        {46, 2, "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        // A view into a longer buffer: anything read past the cut would show.
        ParameterEntryReader reader(std::string_view(buffer).substr(0, c.cut));
        std::size_t count = 0;
        std::optional<ReadEntry> last;
        while (auto entry = reader.Next()) {
            ++count;
            last = entry;
        }
        EXPECT_EQ(count, c.entries);
        if (last) {
            EXPECT_EQ(last->value, c.lastValue);
            EXPECT_EQ(last->complete(), c.lastComplete);
        }
    }
}

TEST(ParameterEntry, FieldsThatAreNoNumbersReadAsZero) {
    ParameterEntryReader reader("ABCDExyz0180000014500");
    const auto entry = reader.Next();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->pid, 0);
    EXPECT_EQ(entry->length, 0u);
    EXPECT_EQ(entry->value, "");
    EXPECT_FALSE(entry->wellFormed());
    EXPECT_EQ(reader.rest(), "4500");  // read on as the next entry's start
}

// Well formed: digits in every head field and the whole value.
TEST(ParameterEntry, TellsAWellFormedEntry) {
    const struct {
        const char* text;
        bool digitsInHead;
        bool wellFormed;
    } cases[] = {
        {"020520040180000014500", true, true},
        {"02052004018000001450", true, false},   // value cut short
        {"0205200401800 0014500", false, false},  // a blank in the step
        {"02052004A180000014500", false, false},  // a letter in the type
        {"+20520040180000014500", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ParameterEntryReader reader(c.text);
        const auto entry = reader.Next();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->digitsInHead, c.digitsInHead);
        EXPECT_EQ(entry->wellFormed(), c.wellFormed);
    }
}

}  // namespace
}  // namespace vantrel
