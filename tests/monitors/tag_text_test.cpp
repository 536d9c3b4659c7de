#include "monitors/tag_text.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

struct TagCase {
    const char* data;
    const char* text;
};

// Four pairs from offset 2. A pair reads its leading hexadecimal digits in
// either case; none, or a pair the data does not reach, reads 0.
constexpr TagCase kTags[] = {
    {"01FF000A10", "255-000-010-016"},
    {"010A1B2C3D", "010-027-044-061"},
    {"01ff000a10", "255-000-010-016"},
    {"01fF0a1B2c", "255-010-027-044"},
    {"01FF000A10XYZ", "255-000-010-016"},  // nothing after the four pairs is read
    {"01G1FFZZ10", "000-255-000-016"},     // no hex digit
    {"01AG0-  10", "010-000-000-016"},     // leading hex digits only
    {"01FF0", "255-000-000-000"},          // a pair cut to one digit
    {"01F", "015-000-000-000"},
    {"01", "000-000-000-000"},
    {"", "000-000-000-000"},
};

TEST(TagText, FourHexPairsAsDecimalTriples) {
    for (const TagCase& c : kTags) EXPECT_EQ(TagIdText(c.data), c.text) << c.data;
}

TEST(TagText, EveryRevisionOfTheKeptCopyAlike) {
    for (const int revision : {1, 2, 999})
        EXPECT_EQ(KeptTagIdText(RevisionTagged(revision, "01FF000A10")), "255-000-010-016") << revision;
    EXPECT_EQ(KeptTagIdText("00"), "000-000-000-000");
}

TEST(TagText, BytesInDataOrder) {
    const std::array<int, 4> expected{10, 27, 44, 61};
    EXPECT_EQ(TagIdBytes("010A1B2C3D"), expected);
}

TEST(TagLine, PrefixedText) { EXPECT_EQ(TagLine(TagIdText("01FF000A10")), "tag: 255-000-010-016"); }

}  // namespace
}  // namespace vantrel
