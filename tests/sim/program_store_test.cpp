// The simulated controller's programs: uploads, downloads stored, and the
// checks of MID 2500, 2504 and 2505.
#include "sim/program_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "programming/parameter_table.h"
#include "programming/program_model.h"
#include "protocol/parameter_entry.h"

namespace vantrel::sim {
namespace {

// Builds one parameter entry as the tester writes it, from its PID, type, unit, step and value.
std::string Entry(int pid, std::string_view type, std::string_view unit, int step, std::string_view value) {
    return ParameterEntryText({pid, type, unit, step}, value);
}

const std::string kSetTwo = Entry(1000, "01", "000", 0, "2");
const std::string kTorqueTarget30 = Entry(2000, "03", "001", 0, "30");
const std::string kVin = Entry(10, "04", "000", 0, "VIN123");

// Sets 1, 2 and 3 are listed; full switches the store from the short program to the full one.
ProgramStore Store(bool full = false) { return ProgramStore({1, 2, 3}, full); }

TEST(ProgramStore, TheShortProgramOfASet) {
    ProgramStore store = Store();
    // Set 1's short program goes up as MID 2501 with this exact text; set 3's upload differs in
    // the set number it names.
    const ProgramAnswer answer = store.Upload("0001001");
    EXPECT_EQ(answer.mid, 2501);
    EXPECT_EQ(answer.data,
              "001013"
              "01203001010000000101001011040000000Sim program010000010100000001"
              "010030190400000002026-01-01:00:00:00"
              "012040040310100001200021030010100000000"
              "020520040180000015000020520040180000022500020550040180000001000"
              "0200000403001000025.0020600010100000001010020010100000002001000010100000005");
    EXPECT_NE(store.Upload("0003001").data.find("010000010100000003"), std::string::npos);
}

// An upload request is a four-digit set and a three-digit type. Type 001 of a listed set gives its
// program; any other type gives that type with no entries whatever the set, as set 7 shows; an
// unlisted set is refused with code 02, and a request of the wrong length or with a non-digit is
// refused with code 01.
TEST(ProgramStore, UploadRequests) {
    const struct {
        const char* extra;
        int mid;
        const char* data;  // nullptr: the set's program
    } cases[] = {
        {"0002001", 2501, nullptr},
        {"0001003", 2501, "003000"},  // job data: not held here
        {"0007002", 2501, "002000"},
        {"0009001", 4, "000602"},     // not in the list
        {"000001", 4, "000601"},
        {"00020010", 4, "000601"},
        {"000x001", 4, "000601"},
        {"", 4, "000601"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        ProgramStore store = Store();
        const ProgramAnswer answer = store.Upload(c.extra);
        EXPECT_EQ(answer.mid, c.mid);
        EXPECT_EQ(answer.data, c.data ? std::string(c.data) : ProgramDataText(ShortProgram(2)));
    }
}

// An accepted command is answered with MID 0005 and its own MID; a refused one with MID 0004, the
// MID and a two-digit code: 02 for a set not listed, 01 for malformed data. A set number of 1002
// counts as malformed, not as unlisted, and a count off by one either way refuses the whole
// download.
TEST(ProgramStore, ChecksOfTheCommands) {
    const struct {
        const char* name;
        int mid;
        std::string data;
        const char* answer;  // MID 0005 or 0004 data
    } cases[] = {
        {"download", 2500, "001002" + kSetTwo + kTorqueTarget30, "2500"},
        {"download without entries but the set", 2500, "001001" + kSetTwo, "2500"},
        {"download of a set not listed", 2500, "001001" + Entry(1000, "01", "000", 0, "9"), "250002"},
        {"download without the set", 2500, "001001" + kTorqueTarget30, "250001"},
        {"download naming no set number", 2500, "001001" + Entry(1000, "01", "000", 0, "two"), "250001"},
        {"download with a set number too large", 2500, "001001" + Entry(1000, "01", "000", 0, "1002"), "250001"},
        {"download counting one entry more", 2500, "001003" + kSetTwo + kTorqueTarget30, "250001"},
        {"download counting one entry less", 2500, "001001" + kSetTwo + kTorqueTarget30, "250001"},
        {"download of job data", 2500, "003001" + kSetTwo, "250001"},
        {"download cut in its last value", 2500, "001002" + kSetTwo + kTorqueTarget30.substr(0, 18), "250001"},
        {"dynamic selection", 2505, "002002" + kTorqueTarget30 + kVin, "2505"},
        {"dynamic selection of a set not listed", 2505, "009001" + kTorqueTarget30, "250502"},
        {"dynamic selection of set 000", 2505, "000000", "250502"},
        {"dynamic selection with four digits of set", 2505, "0002001" + kTorqueTarget30, "250501"},
        {"dynamic selection with a blank in an entry", 2505, "002001 " + kTorqueTarget30.substr(1), "250501"},
        {"dynamic selection without a count", 2505, "002", "250501"},
        {"set in a dynamic job", 2504, "003", "2504"},
        {"set in a dynamic job not listed", 2504, "009", "250402"},
        {"set in a dynamic job of two digits", 2504, "03", "250401"},
        {"set in a dynamic job with more after it", 2504, "0030", "250401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStore store = Store();
        const ProgramAnswer answer = store.Command(c.mid, c.data);
        // The expected answer's length picks the MID: "2500" has four characters and means 0005,
        // "250001" has six and means 0004.
        EXPECT_EQ(answer.mid, std::string_view(c.answer).size() == 4 ? 5 : 4);
        EXPECT_EQ(answer.data, c.answer);
    }
}

// What was written comes back; a refused download changes nothing.
TEST(ProgramStore, ADownloadIsStoredEntryByEntry) {
    ProgramStore store = Store();
    const std::string before = store.Upload("0002001").data;
    // The entries come in a new order, PID 2000 before the set entry, and are still taken.
    ASSERT_EQ(store.Command(2500, "001003" + kTorqueTarget30 + kSetTwo + kVin).mid, 5);
    const std::string after = store.Upload("0002001").data;
    // Replaced in its place, added at the end.
    std::string expected = before;
    expected.replace(expected.find("0200000403001000025.0"), 21, "02000002030010000" "30");
    expected.replace(3, 3, "014");
    expected += kVin;
    EXPECT_EQ(after, expected);
    EXPECT_EQ(store.Upload("0001001").data, ProgramDataText(ShortProgram(1)));  // another set is untouched

    // A later good download overwrites 30 with 40; the one after it counts three entries but
    // carries two, so it is refused and 40 stays.
    ASSERT_EQ(store.Command(2500, "001002" + kSetTwo + Entry(2000, "03", "001", 0, "40")).mid, 5);
    EXPECT_NE(store.Upload("0002001").data.find("02000002030010000" "40"), std::string::npos);
    ASSERT_EQ(store.Command(2500, "001003" + kSetTwo + Entry(2000, "03", "001", 0, "50")).mid, 4);
    EXPECT_NE(store.Upload("0002001").data.find("02000002030010000" "40"), std::string::npos);
    // MID 2505 is accepted with an entry for PID 2000, yet the upload after it still shows 40.
    EXPECT_EQ(store.Command(2505, "002001" + Entry(2000, "03", "001", 0, "60")).mid, 5);
    EXPECT_NE(store.Upload("0002001").data.find("02000002030010000" "40"), std::string::npos);  // not stored
}

TEST(ProgramStore, AProgramNeverOutgrowsItsCount) {
    ProgramStore store = Store();
    // The set and 400 entries of new PIDs at a time: 13, 413, 813, then 1213 would not fit.
    auto download = [&](int firstPid) {
        std::string data = "001401" + kSetTwo;
        for (int pid = firstPid; pid < firstPid + 400; ++pid) data += Entry(pid, "01", "000", 0, "1");
        return store.Command(2500, data);
    };
    EXPECT_EQ(download(50000).mid, 5);
    EXPECT_EQ(download(60000).mid, 5);
    EXPECT_EQ(download(70000).data, "250001");
    // The refused download is not stored in part: the count stays at 813.
    EXPECT_EQ(store.Upload("0002001").data.substr(0, 6), "001813");
}

// Every parameter row once, each value one its control takes: filled into the
// program window's model, a full send writes the same entries back.
TEST(ProgramStore, TheFullProgramRoundTripsThroughTheProgramWindow) {
    ProgramStore store = Store(true);
    // Set 3's full program holds 111 entries.
    const std::string data = store.Upload("0003001").data;
    EXPECT_EQ(data.substr(0, 6), "001111");
    programming::ProgramModel model;
    // Fill must read every entry, cut nothing short and refuse none, and FullSend must give back
    // exactly the uploaded text.
    const programming::FillReport report = model.Fill(data);
    EXPECT_EQ(report.entriesRead, 111);
    EXPECT_FALSE(report.cutShort);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(model.FullSend(), data);
    std::set<std::string> values;
    for (const ProgramEntry& entry : FullProgram(3)) values.insert(entry.value);
    EXPECT_GT(values.size(), 60u) << "values alike from row to row would hide a misplaced one";
}

}  // namespace
}  // namespace vantrel::sim
