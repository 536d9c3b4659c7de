/*
 * Checks DecodeSyncResultTexts, which reads a sync result made of numbered parameters followed by
 * fixed-size spindle records. It yields named field texts, an overall colour and a row of seven
 * cells for each spindle. Counts, statuses and numbers that are absent or malformed fall back to
 * defaults instead of being read past the data's end. DecodeStoredSyncResult does the same after
 * skipping a three-character revision prefix.
 */
#include "results/sync_result_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// One spindle record: spindle, channel, overall, torque status, torque, angle status, angle.
std::string Spindle(std::string_view spindle, char overall, char torqueStatus, std::string_view torque,
                    char angleStatus, std::string_view angle) {
    // Each record is 18 characters: two for the spindle, the channel 01, the overall and torque
    // statuses, six torque digits, the angle status and five angle digits.
    return std::string(spindle) + "01" + overall + torqueStatus + std::string(torque) + angleStatus +
           std::string(angle);
}

// A sync result with parameter numbers and every field at its offset, then the records.
std::string SyncData(std::string_view count, const std::vector<std::string>& spindles, char overall = '1') {
    // Each value follows its two-digit parameter number, 01 to 18; the spindle count comes right
    // after 01 and the records after 18. The VIN is ten bytes, one of them non-ASCII, padded with
    // fifteen spaces.
    std::string data = std::string("01") + std::string(count) + "02" + "VIN 4711 \xC4" + std::string(15, ' ') +
                       "03" + "07" + "04" + "012" + "05" + "0010" + "06" + "0003" + "07" + "0" + "08" +
                       "001500" + "09" + "002500" + "10" + "002000" + "11" + "00090" + "12" + "00270" + "13" +
                       "00180" + "14" + "2026-12-01:08:00:00" + "15" + "2026-12-12:10:11:12" + "16" + "00042" +
                       "17" + overall + "18";
    for (const std::string& spindle : spindles) data += spindle;
    return data;
}

const std::vector<std::string> kThreeSpindles{Spindle("01", '1', '1', "001234", '1', "00180"),
                                              Spindle("02", '3', '0', "-00050", '2', "00007"),
                                              Spindle("03", '0', '2', "099999", '0', "99999")};

TEST(SyncResultTexts, EveryFieldOfTheWindow) {
    const std::string data = SyncData("03", kThreeSpindles);
    // 154 characters of parameters, then 18 for each of the three records.
    ASSERT_EQ(data.size(), 154u + 3 * 18);
    const SyncResultTexts texts = DecodeSyncResultTexts(data);
    // Numbers lose their leading zeros, and job and pid gain a J or P. Torque limits are shown in
    // hundredths, the VIN keeps its non-ASCII byte but loses its padding, and batch status 0 reads
    // Not Completed.
    const std::pair<const char*, std::string> expected[] = {
        {"vin", "VIN 4711 \xC4"}, {"job", "J7"},       {"pid", "P12"},       {"tid", "42"},
        {"bstat", "Not Completed"}, {"bsize", "10"},   {"batch", "3"},       {"time", "2026-12-12:10:11:12"},
        {"ptime", "2026-12-01:08:00:00"}, {"mintq", "15.00"}, {"maxtq", "25.00"}, {"ttq", "20.00"},
        {"minan", "90"}, {"maxan", "270"}, {"tan", "180"}, {"soverall", "Ok"},
    };
    ASSERT_EQ(texts.fields.size(), std::size(expected));
    for (const auto& [name, text] : expected) EXPECT_EQ(texts.Text(name), text) << name;
    EXPECT_EQ(texts.overallColor, ResultColor::Lime);
    // An unknown field name gives an empty text rather than failing.
    EXPECT_EQ(texts.Text("no such field"), "");
}

TEST(SyncResultTexts, SpindleRowsInRecordOrder) {
    const SyncResultTexts texts = DecodeSyncResultTexts(SyncData("03", kThreeSpindles));
    ASSERT_EQ(texts.spindles.size(), 3u);
    const std::vector<std::vector<std::string>> expected{
        {"1", "1", "Ok", "Ok", "12.34", "Ok", "180"},
        {"2", "1", "Inc", "Low", "-0.50", "High", "7"},
        {"3", "1", "Nok", "High", "999.99", "Low", "99999"},
    };
    // Spindle number and channel drop their leading zero, and negative torque keeps its sign
    // (-00050 becomes -0.50). The status columns use the spindle and part tables checked below.
    for (std::size_t row = 0; row < expected.size(); ++row)
        for (std::size_t column = 0; column < kSyncSpindleColumns; ++column)
            EXPECT_EQ(texts.spindles[row].cells[column], expected[row][column]) << row << "," << column;
    const std::vector<std::string_view> headers(SyncSpindleHeaders().begin(), SyncSpindleHeaders().end());
    EXPECT_EQ(headers, (std::vector<std::string_view>{"Sp", "Ch", "Sp res", "Tq res", "Tq val", "An res", "An val"}));
}

TEST(SyncResultTexts, StatusTexts) {
    struct Case {
        char status;
        const char* spindle;
        const char* part;
    };
    // Only 1 reads Ok in both tables, and 0 reads Nok or Low. As spindle results, 2 and 3 read Dec
    // and Inc. Every other byte tried, blank and NUL included, reads Nok or High.
    const Case cases[] = {{'0', "Nok", "Low"}, {'1', "Ok", "Ok"},   {'2', "Dec", "High"}, {'3', "Inc", "High"},
                          {'4', "Nok", "High"}, {'9', "Nok", "High"}, {' ', "Nok", "High"}, {'\0', "Nok", "High"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpindleResultText(c.status), c.spindle) << int(c.status);
        EXPECT_EQ(SpindlePartText(c.status), c.part) << int(c.status);
    }
}

TEST(SyncResultTexts, OverallAndBatchStatus) {
    struct Case {
        char overall;
        const char* text;
        ResultColor color;
    };
    // Only 0 makes the overall status Not Ok and Red. A blank byte that is present reads Ok,
    // unlike an overall flag missing from the data.
    const Case cases[] = {{'0', "Not Ok", ResultColor::Red}, {'1', "Ok", ResultColor::Lime},
                          {'2', "Ok", ResultColor::Lime}, {' ', "Ok", ResultColor::Lime}};
    for (const Case& c : cases) {
        const SyncResultTexts texts = DecodeSyncResultTexts(SyncData("00", {}, c.overall));
        EXPECT_EQ(texts.Text("soverall"), c.text) << c.overall;
        EXPECT_EQ(texts.overallColor, c.color) << c.overall;
    }
    for (const auto& [status, text] : {std::pair{'0', "Not Completed"}, {'1', "Ok"}, {'2', "Not Used"}}) {
        std::string data = SyncData("00", {});
        // Offset 54 is the value after parameter number 07, the batch status.
        data[54] = status;
        EXPECT_EQ(DecodeSyncResultTexts(data).Text("bstat"), text);
    }
}

// The count has two digits, so it may announce 99 spindles: rows come only
// from whole records in the data, never from beyond its end.
TEST(SyncResultTexts, CountBoundedByTheRecordsThere) {
    struct Case {
        const char* name;
        std::string data;
        int announced;
        std::size_t rows;
    };
    // Ninety-nine records show that the largest two-digit count is honoured when every record is
    // present.
    std::vector<std::string> ninetyNine;
    for (int k = 1; k <= 99; ++k) {
        const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        ninetyNine.push_back(Spindle(number, '1', '1', "000100", '1', "00010"));
    }
    const std::string three = SyncData("03", kThreeSpindles);
    // Rows are the smaller of the announced count and the whole records present. A count that is
    // not a plain two-digit number gives 0 and no rows, and a record missing one character is
    // dropped.
    const Case cases[] = {
        {"ninety-nine spindles, all there", SyncData("99", ninetyNine), 99, 99},
        {"more announced than sent", SyncData("99", kThreeSpindles), 99, 3},
        {"fewer announced than sent", SyncData("02", kThreeSpindles), 2, 2},
        {"last record cut", three.substr(0, three.size() - 1), 3, 2},
        {"no number", SyncData("x3", kThreeSpindles), 0, 0},
        {"negative", SyncData("-1", kThreeSpindles), 0, 0},
        {"no records at all", three.substr(0, 154), 3, 0},
    };
    for (const Case& c : cases) {
        const SyncResultTexts texts = DecodeSyncResultTexts(c.data);
        EXPECT_EQ(texts.announcedSpindles, c.announced) << c.name;
        EXPECT_EQ(texts.spindles.size(), c.rows) << c.name;
    }
    EXPECT_EQ(DecodeSyncResultTexts(SyncData("99", ninetyNine)).spindles[98].cells[0], "99");
}

// A missing status must not read as OK; missing fields show empty or 0.
TEST(SyncResultTexts, ShortDataShowsNothingThatIsNotThere) {
    const std::string data = SyncData("03", kThreeSpindles);
    // 130 characters end inside the time field, so only its first seven characters show. The id
    // after it is gone and reads 0, no records remain, and the missing overall flag reads Not Ok.
    const SyncResultTexts cut = DecodeSyncResultTexts(data.substr(0, 130));
    EXPECT_EQ(cut.Text("time"), "2026-12");
    EXPECT_EQ(cut.Text("tid"), "0");
    EXPECT_EQ(cut.Text("soverall"), "Not Ok");
    EXPECT_EQ(cut.overallColor, ResultColor::Red);
    EXPECT_TRUE(cut.spindles.empty());

    // With no data at all, each field falls back on its own: empty VIN, J0, 0.00, and a batch
    // status of Not Used while the overall status reads Not Ok.
    const SyncResultTexts empty = DecodeSyncResultTexts("");
    EXPECT_EQ(empty.Text("vin"), "");
    EXPECT_EQ(empty.Text("job"), "J0");
    EXPECT_EQ(empty.Text("mintq"), "0.00");
    EXPECT_EQ(empty.Text("bstat"), "Not Used");
    EXPECT_EQ(empty.Text("soverall"), "Not Ok");
}

TEST(SyncResultTexts, StoredCopySkipsItsRevision) {
    const std::string data = SyncData("03", kThreeSpindles, '0');
    // Once the 001 prefix is skipped, the stored copy decodes like the bare data; a text of two
    // characters holds no records.
    const SyncResultTexts stored = DecodeStoredSyncResult("001" + data);
    EXPECT_EQ(stored.Text("soverall"), "Not Ok");
    EXPECT_EQ(stored.Text("vin"), DecodeSyncResultTexts(data).Text("vin"));
    ASSERT_EQ(stored.spindles.size(), 3u);
    EXPECT_EQ(stored.spindles[1].cells[2], "Inc");
    EXPECT_TRUE(DecodeStoredSyncResult("00").spindles.empty());
}

}  // namespace
}  // namespace vantrel
