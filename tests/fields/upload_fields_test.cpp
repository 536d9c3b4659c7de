// The field view of the parameter set data, program data and mode data
// uploads, the link error in both directions, and the replies the tester reads
// nothing of: each field at its place with its value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/telegram_fields.h"
#include "programming/pset_download.h"
#include "protocol/parameter_entry.h"
#include "sim/classic_pset.h"
#include "sim/program_store.h"
#include "sim/reply_table.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

constexpr std::size_t kData = 20;

// raw is the text exactly as it stands in the telegram, and value is how the field view shows it
// (trimmed, scaled or named).
struct Expected {
    std::string name;
    std::size_t offset;  // in the data field
    std::string raw;
    std::string value;
};

struct Case {
    std::string what;
    std::string telegram;
    TelegramDirection direction;
    std::vector<Expected> fields;
    std::vector<std::string> absent;  // names that must not show
};

// Returns the first field with that name, or nullptr. A test for absence relies on the nullptr.
const TelegramField* Find(const std::vector<TelegramField>& fields, std::string_view name) {
    for (const TelegramField& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

// Revision 1: fields 01 to 10, each after its number; revision 2 adds 11 and 12.
const std::string kPsetRevision1 = "01005" "02" "Door hinge               " "031" "0412" "05003050" "06005000"
                                   "07004000" "0800010" "0900090" "1000045";

// Joins each download field's initial text in the order PsetDownloadFields gives, then takes the
// text BuildPsetDownload writes for it.
std::string PsetRevision3() {
    std::vector<std::string> texts;
    for (const programming::PsetDownloadField& field : programming::PsetDownloadFields())
        texts.emplace_back(field.initialText);
    return programming::BuildPsetDownload(texts).downloadText;
}

// Data type "001" and count "003", then three parameter entries. The third has an empty value, so
// its unit is the last field shown.
std::string ProgramData() {
    return "001" "003" + ParameterEntryText({1001, "04", "000", 0}, "Sim program") +
           ParameterEntryText({2052, "01", "800", 1}, "4500") + ParameterEntryText({2003, "03", "001", 0}, "");
}

// The simulator's reply data for its MID 2602 rule under a default config, used as MID 2603 data.
std::string ModeData() {
    const sim::SimulatorConfig config;
    return sim::RuleData(*sim::FindMidRule(2602), sim::ReplyContext{config, {}, 1});
}

std::vector<Case> Cases() {
    const std::string revision3 = PsetRevision3();
    // Revision 1 pset data puts each value after its two-digit number. So Pset Id sits at 2 and
    // Pset Name at 7 (2+3+2). The padded name shows trimmed, "1" shows as CW, and "003050" shows
    // as 30.50. Program data cut at 30 characters leaves 24 characters from offset 6 as "rest". A
    // bolt name length of 00 gives no name field. A name length of 20 over 4 characters shows
    // "Mode" and stops there. The sent link error has no failed MID.
    return {
        {"pset data revision 1", test::Telegram(13, 1, kPsetRevision1), TelegramDirection::Received,
         {{"Pset Id", 2, "005", "005"}, {"Pset Name", 7, "Door hinge               ", "Door hinge"},
          {"Rotation direction", 34, "1", "CW"}, {"Batch size", 37, "12", "12"},
          {"Torque Min", 41, "003050", "30.50"}, {"Angle Target", 79, "00045", "00045"}},
         {"First target", "Pset File Version", "rest"}},
        {"pset data revision 2", test::Telegram(13, 2, kPsetRevision1 + "11002500" "12001234"),
         TelegramDirection::Received,
         {{"Torque Max", 49, "005000", "50.00"}, {"First target", 86, "002500", "25.00"},
          {"Start Final Angle", 94, "001234", "12.34"}},
         {"Cycle Start", "rest"}},
        {"pset data revision 3, as the download writes it", test::Telegram(13, 3, revision3),
         TelegramDirection::Received,
         {{"Pset File Version", 0, "00000101", "00000101"}, {"Pset Id", 10, "001", "001"},
          {"Rotation direction", 42, "1", "CW"}, {"Torque Min", 49, "003000", "30.00"},
          {"Angle Min", 73, "00000", "0"}, {"Rundown angle", 182, "0", "0"}},
         {"rest"}},
        {"pset data of the simulator, revision 2",
         test::Telegram(13, 2, sim::PsetDataInRevision(revision3, 2)), TelegramDirection::Received,
         {{"Pset Id", 2, "001", "001"}, {"Start Final Angle", 94, "002500", "25.00"}},
         {"Cycle Start", "rest"}},
        {"program data", test::Telegram(2501, 1, ProgramData()), TelegramDirection::Received,
         {{"data type", 0, "001", "1"}, {"number of entries", 3, "003", "3"}, {"entry 1 PID", 6, "01001", "1001"},
          {"entry 1 length", 11, "011", "11"}, {"entry 1 data type", 14, "04", "04"},
          {"entry 1 unit", 16, "000", "000"}, {"entry 1 step", 19, "0000", "0"},
          {"entry 1 value", 23, "Sim program", "Sim program"}, {"entry 2 PID", 34, "02052", "2052"},
          {"entry 2 step", 47, "0001", "1"}, {"entry 2 value", 51, "4500", "4500"},
          {"entry 3 unit", 65, "001", "001"}},
         {"entry 3 value", "entry 4 PID", "rest"}},
        {"program data cut in an entry's value", test::Telegram(2501, 1, ProgramData().substr(0, 30)),
         TelegramDirection::Received,
         {{"number of entries", 3, "003", "3"}, {"rest", 6, ProgramData().substr(6, 24), ProgramData().substr(6, 24)}},
         {"entry 1 PID", "entry 1 value"}},
        {"program data of the simulator", test::Telegram(2501, 1, sim::ProgramDataText(sim::ShortProgram(1))),
         TelegramDirection::Received,
         {{"entry 1 PID", 6, "01203", "1203"}, {"entry 1 value", 23, "1", "1"}, {"entry 2 PID", 24, "01001", "1001"}},
         {"rest"}},
        {"mode data of the simulator", test::Telegram(2603, 1, ModeData()), TelegramDirection::Received,
         {{"mode id", 0, "0001", "1"}, {"mode name length", 4, "08", "8"}, {"mode name", 6, "Sim mode", "Sim mode"},
          {"number of bolts", 14, "001", "1"}, {"bolt 1 parameter set", 17, "001", "1"},
          {"bolt 1 channel", 20, "001", "1"}, {"bolt 1 number", 23, "0001", "1"},
          {"bolt 1 name length", 27, "06", "6"}, {"bolt 1 name", 29, "Bolt 1", "Bolt 1"}},
         {"bolt 2 parameter set", "rest"}},
        {"mode data, a bolt without a name",
         test::Telegram(2603, 1, "0003" "05Mode3" "002" "005001000106Bolt A" "012002001000"),
         TelegramDirection::Received,
         {{"mode name", 6, "Mode3", "Mode3"}, {"bolt 1 name", 26, "Bolt A", "Bolt A"},
          {"bolt 2 parameter set", 32, "012", "12"}, {"bolt 2 number", 38, "0010", "10"},
          {"bolt 2 name length", 42, "00", "0"}},
         {"bolt 2 name", "rest"}},
        {"mode data, a name longer than the data", test::Telegram(2603, 1, "0003" "20Mode"),
         TelegramDirection::Received, {{"mode name", 6, "Mode", "Mode"}}, {"number of bolts", "rest"}},
        {"link error from the controller", test::Telegram(9998, 1, "00610003"), TelegramDirection::Received,
         {{"failed MID", 0, "0061", "61"}, {"error code", 4, "0003", "3"}}, {"rest"}},
        {"link error the tester sends", BuildTelegram({9998, 1, true, 7}, "0003"), TelegramDirection::Sent,
         {{"error code", 0, "0003", "3"}}, {"failed MID", "rest"}},
        {"user data", test::Telegram(242, 1, "Line 4 start"), TelegramDirection::Received,
         {{"user data", 0, "Line 4 start", "Line 4 start"}}, {"data"}},
        {"automatic/manual mode", test::Telegram(401, 1, "1"), TelegramDirection::Received,
         {{"automatic/manual mode", 0, "1", "1"}}, {"data"}},
        {"alarm acknowledged", test::Telegram(74, 1, "E404"), TelegramDirection::Received,
         {{"acknowledged alarm", 0, "E404", "E404"}}, {"data"}},
        {"multistage numbers", test::Telegram(26, 1, "002001002"), TelegramDirection::Received,
         {{"multistage numbers", 0, "002001002", "002001002"}}, {"data"}},
        {"multistage data", test::Telegram(28, 1, "001 Stage"), TelegramDirection::Received,
         {{"multistage data", 0, "001 Stage", "001 Stage"}}, {"data"}},
    };
}

TEST(UploadFields, EachFieldAtItsPlaceWithItsValue) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<TelegramField> fields = DescribeTelegram(c.telegram, c.direction);
        for (const TelegramField& field : fields) {
            // The bound is checked first because substr would throw on an offset past the end.
            ASSERT_LE(field.offset + field.width, c.telegram.size()) << field.name;
            EXPECT_EQ(field.raw, c.telegram.substr(field.offset, field.width)) << field.name;
        }
        for (const Expected& expected : c.fields) {
            const TelegramField* field = Find(fields, expected.name);
            ASSERT_NE(field, nullptr) << expected.name;
            EXPECT_EQ(field->offset, kData + expected.offset) << expected.name;
            EXPECT_EQ(field->raw, expected.raw) << expected.name;
            EXPECT_EQ(field->value, expected.value) << expected.name;
        }
        for (const std::string& name : c.absent) EXPECT_EQ(Find(fields, name), nullptr) << name;
    }
}

// Fields follow each other without a gap: every character of a well-formed
// upload belongs to one field, the two-digit numbers of the parameter set data
// excepted.
TEST(UploadFields, WellFormedUploadsAreCoveredWhole) {
    // numbers counts the two-digit field numbers in pset data. Revision 1 has 10 and the
    // download's revision 3 has 24, and program and mode data have none.
    const struct {
        std::string telegram;
        std::size_t numbers;
    } cases[] = {
        {test::Telegram(13, 1, kPsetRevision1), 10},
        {test::Telegram(13, 3, PsetRevision3()), 24},
        {test::Telegram(2501, 1, ProgramData()), 0},
        {test::Telegram(2603, 1, ModeData()), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.telegram);
        std::size_t covered = 0;
        // Fields starting before kData belong to the header and are left out of the count.
        for (const TelegramField& field : DescribeTelegram(c.telegram))
            if (field.offset >= kData) covered += field.width;
        // In revision 1 the data holds 84 characters: the fields cover 64 and the ten numbers take
        // 20.
        EXPECT_EQ(covered + 2 * c.numbers, c.telegram.size() - kData - 1);  // the NUL that ends the telegram
    }
}

}  // namespace
}  // namespace vantrel
