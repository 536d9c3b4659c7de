/*
 * Checks MidName, the lookup from a message id to its display text. The checks cover exact strings
 * for sample rows, the fallback text for ids without a row, and the count of named ids in 0 to
 * 9999.
 */
#include "protocol/mid_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantrel {
namespace {

struct NameCase {
    int mid;
    std::string_view name;
};

TEST(MidNameTest, KnownMidsGiveTheirExactNames) {
    // Compared exactly, case and spelling as stored (for example the lowercase text of 131).
    const NameCase cases[] = {
        {1, "Communication Start"},
        {2, "Communication Start Acknowledge"},
        {19, "Set Parameter set batch size"},
        {26, "Multistage Number Upload Reply"},
        {81, "Time Upload Acknowledge"},
        {106, "Last Multrax tightening data result"},
        {131, "set line control start"},
        {401, "Automatic/Manual mode"},
        {411, "AutoDisable settings reply"},
        {900, "Trace curve"},
        {2510, "Multistage Number Upload Request"},
        {2603, "Mode date upload reply"},
        {9997, "Link Accepted Acknowledged"},
        {9999, "Keep Alive Message"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MidName(c.mid), c.name) << "MID " << c.mid;
    }
}

TEST(MidNameTest, MidsOutsideTheTableAreUnknown) {
    // Mostly ids right beside named ones (412, 2511, 9996, 10000), plus 0 and a negative id.
    for (int mid : {0, 7, 49, 104, 412, 2511, 9996, 10000, -1}) {
        EXPECT_EQ(MidName(mid), "Unknown Message Id") << "MID " << mid;
    }
}

TEST(MidNameTest, TableHoldsEveryNamedMidAndNoMore) {
    // A dropped or duplicated row shows up as a different number of named MIDs.
    int named = 0;
    // Scans the whole 0 to 9999 range and counts every id whose text differs from the fallback;
    // 179 must change together with the table.
    for (int mid = 0; mid <= 9999; ++mid) {
        if (MidName(mid) != "Unknown Message Id") ++named;
    }
    EXPECT_EQ(named, 179);
}

}  // namespace
}  // namespace vantrel
