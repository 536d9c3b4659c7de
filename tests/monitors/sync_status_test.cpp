/*
 * Checks the decoding of a sync status telegram and the texts built from it: the spindle count,
 * sync id, time, overall status, a grid of spindle rows and a one-line summary. Telegrams are
 * composed by SyncField and Records, so each test states the count and the records it means. The
 * decode does not fail on bad input: a cut telegram yields empty fields and a count of 0. The
 * number of rows is bounded by the announced count, by the whole records present and by
 * kSyncSpindleRows.
 */
#include "monitors/sync_status.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

// n, sync id, time and status, then the spindle records as given.
std::string SyncField(const std::string& count, const std::string& records, char status = '1') {
    // Layout: the count sits at offsets 2-3, the sync id at 6-10, the time at 13-31 and the status
    // at 34, and the 5-character spindle records start at 37. The short-telegram lengths below
    // follow from these offsets.
    return "01" + count + "02" + "00012" + "03" + "2024-05-06:07:08:09" + "04" + status + "05" + records;
}

// Spindles 1..n on channels 1..n, spindle 2 with status "2".
std::string Records(int n) {
    std::string records;
    for (int k = 1; k <= n; ++k) {
        // Pads a leading zero below 10 and takes k % 100, so the spindle and channel fields stay
        // two digits wide up to 99.
        const std::string two = (k < 10 ? "0" : "") + std::to_string(k % 100);
        // Each record is spindle, channel and one status character, with the spindle number reused
        // as the channel.
        records += two + two + (k == 2 ? '2' : '1');
    }
    return records;
}

const std::string kThreeSpindles = "01030200012032024-05-06:07:08:0904105010110202203031";

TEST(SyncStatus, DecodesTheSampleTelegram) {
    // Ties the spelled-out sample to the builders, so the builder-based tests and the fixed sample
    // describe the same telegram.
    ASSERT_EQ(kThreeSpindles, SyncField("03", Records(3)));
    const SyncStatus status = DecodeSyncStatus(kThreeSpindles);
    const SyncStatusTexts texts = SyncStatusTextsOf(status);
    EXPECT_EQ(texts.spindles, "3");
    EXPECT_EQ(texts.syncId, "00012");
    EXPECT_EQ(texts.time, "2024-05-06:07:08:09");
    EXPECT_EQ(texts.status, "OK");
    const SyncGridRows rows = SyncGridRowsOf(status);
    EXPECT_EQ(rows[0], (SpindleRowTexts{"1", "1", "OK"}));
    EXPECT_EQ(rows[1], (SpindleRowTexts{"2", "2", "NOK"}));  // status 2 is not OK
    EXPECT_EQ(rows[2], (SpindleRowTexts{"3", "3", "OK"}));
    // Only three spindles are announced, so the fourth row is default-constructed, that is empty.
    EXPECT_EQ(rows[3], SpindleRowTexts{});
    EXPECT_EQ(SyncStatusLine(status), "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles: 1/1 OK, 2/2 NOK, 3/3 OK");
}

TEST(SyncStatus, ThreeSpindlesAfterFiveLeaveRowsFourAndFiveEmpty) {
    // Each decode yields its own grid, so rows four and five after the three-spindle decode are
    // empty rather than left over from the five-spindle one.
    const SyncGridRows afterFive = SyncGridRowsOf(DecodeSyncStatus(SyncField("05", Records(5))));
    EXPECT_EQ(afterFive[4], (SpindleRowTexts{"5", "5", "OK"}));
    const SyncGridRows afterThree = SyncGridRowsOf(DecodeSyncStatus(kThreeSpindles));
    EXPECT_EQ(afterThree[2], (SpindleRowTexts{"3", "3", "OK"}));
    EXPECT_EQ(afterThree[3], SpindleRowTexts{});
    EXPECT_EQ(afterThree[4], SpindleRowTexts{});
}

struct SyncStateCase {
    char status;
    const char* text;
};

// Status 0 (or what reads as 0) is NOK, any other digit OK.
TEST(SyncStatus, OverallStatusZeroIsNokOtherDigitsOk) {
    // A blank or a letter reads as 0 and so gives NOK, the same as '0'.
    constexpr SyncStateCase kCases[] = {{'0', "NOK"}, {'1', "OK"}, {'2', "OK"},
                                        {'9', "OK"},  {' ', "NOK"}, {'x', "NOK"}};
    for (const SyncStateCase& c : kCases)
        EXPECT_EQ(SyncStatusTextsOf(DecodeSyncStatus(SyncField("00", "", c.status))).status, c.text) << c.status;
}

// Only a spindle status reading 1 is OK.
TEST(SyncStatus, SpindleStatusOnlyOneIsOk) {
    constexpr SyncStateCase kCases[] = {{'1', "OK"}, {'0', "NOK"}, {'2', "NOK"}, {'9', "NOK"}, {'x', "NOK"}};
    for (const SyncStateCase& c : kCases) {
        // The record "0704" plus a status gives spindle 7 on channel 4, and the grid drops the
        // leading zeros.
        const SyncStatus status = DecodeSyncStatus(SyncField("01", std::string("0704") + c.status));
        EXPECT_EQ(SyncGridRowsOf(status)[0], (SpindleRowTexts{"7", "4", c.text})) << c.status;
    }
}

TEST(SyncStatus, MoreThanFiftySpindlesFillFiftyRows) {
    // The count of 60 is kept and shown as announced, but the decoded spindles stop at the grid's
    // rows; row index 49 holds spindle 50.
    const SyncStatus status = DecodeSyncStatus(SyncField("60", Records(60)));
    EXPECT_EQ(status.announcedSpindles, 60);
    EXPECT_EQ(SyncStatusTextsOf(status).spindles, "60");
    ASSERT_EQ(status.spindles.size(), kSyncSpindleRows);
    EXPECT_EQ(SyncGridRowsOf(status)[49], (SpindleRowTexts{"50", "50", "OK"}));
}

struct CountCase {
    const char* name;
    std::string data;
    int announced;
    std::size_t rows;
};

// The rows are bounded by n, by the whole records present and by the grid.
TEST(SyncStatus, RowsBoundedByCountAndData) {
    const std::string three = SyncField("03", Records(3));
    // Traces: cutting the last character leaves the third record four characters long, so only two
    // rows are whole. "xx" reads as count 0, so no rows are decoded although records follow. "99"
    // with four records gives four rows.
    const CountCase kCases[] = {
        {"fewer than present", SyncField("02", Records(3)), 2, 2},
        {"more than present", SyncField("05", Records(3)), 5, 3},
        {"last record cut", three.substr(0, three.size() - 1), 3, 2},
        {"none present", SyncField("03", ""), 3, 0},
        {"count zero", SyncField("00", Records(3)), 0, 0},
        {"count no number", SyncField("xx", Records(3)), 0, 0},
        {"ninety-nine announced", SyncField("99", Records(4)), 99, 4},
    };
    for (const CountCase& c : kCases) {
        const SyncStatus status = DecodeSyncStatus(c.data);
        EXPECT_EQ(status.announcedSpindles, c.announced) << c.name;
        EXPECT_EQ(status.spindles.size(), c.rows) << c.name;
    }
}

struct ShortCase {
    std::size_t length;
    const char* spindles;
    const char* syncId;
    const char* time;
    const char* status;
    const char* line;
};

// A telegram cut anywhere: fields beyond the end are empty, the count 0, and the
// status is not claimed.
TEST(SyncStatus, ShortTelegramsShowOnlyWhatIsPresent) {
    constexpr ShortCase kCases[] = {
        {0, "0", "", "", "", "sync status: 0 spindles"},
        {3, "0", "", "", "", "sync status: 0 spindles"},
        {4, "3", "", "", "", "sync status: 3 spindles"},
        {9, "3", "000", "", "", "sync status: 000, 3 spindles"},
        {20, "3", "00012", "2024-05", "", "sync status: 00012 2024-05, 3 spindles"},
        {34, "3", "00012", "2024-05-06:07:08:09", "", "sync status: 00012 2024-05-06:07:08:09, 3 spindles"},
        {35, "3", "00012", "2024-05-06:07:08:09", "OK", "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles"},
        {42, "3", "00012", "2024-05-06:07:08:09", "OK",
         "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles: 1/1 OK"},
    };
    for (const ShortCase& c : kCases) {
        // Each length cuts the sample at a field edge or inside a field: 3 cuts the count (read
        // 0), 9 leaves "000" of the sync id, 20 leaves seven time characters, 35 reaches the
        // status and 42 holds exactly one record.
        const SyncStatus status = DecodeSyncStatus(std::string_view(kThreeSpindles).substr(0, c.length));
        const SyncStatusTexts texts = SyncStatusTextsOf(status);
        EXPECT_EQ(texts.spindles, c.spindles) << c.length;
        EXPECT_EQ(texts.syncId, c.syncId) << c.length;
        EXPECT_EQ(texts.time, c.time) << c.length;
        EXPECT_EQ(texts.status, c.status) << c.length;
        EXPECT_EQ(SyncStatusLine(status), c.line) << c.length;
    }
}

TEST(SyncStatus, FieldsShownAsTheyAreButTheLineLeavesOutPadding) {
    std::string data = kThreeSpindles;
    // Offset 6, length 5 is the sync id. The texts keep "  12 " as sent, while the line trims it
    // to "12".
    data.replace(6, 5, "  12 ");
    const SyncStatus status = DecodeSyncStatus(data);
    EXPECT_EQ(SyncStatusTextsOf(status).syncId, "  12 ");
    EXPECT_EQ(SyncStatusLine(status).substr(0, 22), "sync status: 12 2024-0");
}

}  // namespace
}  // namespace vantrel
