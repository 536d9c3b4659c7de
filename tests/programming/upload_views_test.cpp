// What the upload views make of kept replies: the number lists, a parameter
// set's data and a mode's data, for every layout and for replies that end
// early or say more than they hold.
#include "programming/upload_views.h"

#include <gtest/gtest.h>

#include "programming/pset_download.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::programming {
namespace {

using Lines = std::vector<std::string>;

// ---- Lists ----

struct ListCase {
    // Names the generated test, so it must be a valid, unique parameter name.
    const char* what;
    // Which list the kept reply is read as. It decides the field widths and the texts shown.
    UploadList kind;
    // The kept reply, starting with its three-character revision.
    std::string kept;
    // The count as the view shows it, after reading it as a number.
    std::string count;
    // The IDs joined by commas and closed by a period, or empty when none is read.
    std::string numbers;
    Lines lines;
};

class UploadLists : public ::testing::TestWithParam<ListCase> {};

// The count is shown as its integer reading: "-01" gives "-1", "ab0" gives "0", and it is empty
// when the text ends first. Lines come only from complete numbers up to that count, so a short
// reply gives fewer lines. A revision or ID that is not a number reads as 0.
TEST_P(UploadLists, CountNumbersAndLines) {
    const ListCase& c = GetParam();
    const UploadListView view = ReadUploadList(c.kind, c.kept);
    EXPECT_EQ(view.count, c.count);
    EXPECT_EQ(view.numbers, c.numbers);
    EXPECT_EQ(view.lines, c.lines);
}

// Set lists have a three-digit count and three-digit IDs. Revision 2 (and 4, read the same way)
// adds a two-digit stage count per set after all the IDs. Revision 3 also adds a four-character
// field per set, shown at the start of its line. Job lists use two digits except in revision 2,
// which uses four. Mode lists have a three-digit count and four-digit IDs, and revision 2's stage
// counts are not shown.
const ListCase kListCases[] = {
    {"sets_revision_1", UploadList::PsetIds, "001003001005012", "3", "1,5,12.", {" ID = 1", " ID = 5", " ID = 12"}},
    {"sets_revision_0", UploadList::PsetIds, "000002001002", "2", "1,2.", {" ID = 1", " ID = 2"}},
    {"sets_revision_2_stage_counts_after_the_numbers", UploadList::PsetIds, "002002001007" "0512", "2", "1,7.",
     {" ID = 1  Tightening stages = 5", " ID = 7  Tightening stages = 12"}},
    {"sets_revision_4_as_2", UploadList::PsetIds, "004001009" "03", "1", "9.", {" ID = 9  Tightening stages = 3"}},
    {"sets_revision_3_fields_after_the_stage_counts", UploadList::PsetIds, "003003001002003050403P001P002P003", "3",
     "1,2,3.",
     {"P001 ID = 1  Tightening stages = 5", "P002 ID = 2  Tightening stages = 4",
      "P003 ID = 3  Tightening stages = 3"}},
    {"jobs_revision_1", UploadList::JobIds, "00103010210", "3", "1,2,10.", {" ID = 1", " ID = 2", " ID = 10"}},
    {"jobs_revision_2_four_digits", UploadList::JobIds, "002000200010150", "2", "1,150.", {" ID = 1", " ID = 150"}},
    {"jobs_revision_3_two_digits_again", UploadList::JobIds, "003020102", "2", "1,2.", {" ID = 1", " ID = 2"}},
    {"modes_revision_1", UploadList::ModeIds, "00100200010012", "2", "1,12.", {" ID = 1", " ID = 12"}},
    {"modes_revision_2_no_stages", UploadList::ModeIds, "0020010007" "05", "1", "7.", {" ID = 7"}},
    // Replies that do not hold what they say.
    {"count_above_the_numbers_present", UploadList::PsetIds, "001005001002", "5", "1,2.", {" ID = 1", " ID = 2"}},
    {"last_number_cut_short", UploadList::PsetIds, "00100300100", "3", "1.", {" ID = 1"}},
    {"count_below_the_numbers_present", UploadList::PsetIds, "001001001002003", "1", "1.", {" ID = 1"}},
    {"zero_count", UploadList::PsetIds, "001000001", "0", "", {}},
    {"negative_count", UploadList::PsetIds, "001-01001", "-1", "", {}},
    {"count_no_number", UploadList::PsetIds, "001ab0001", "0", "", {}},
    {"no_count", UploadList::JobIds, "001", "", "", {}},
    {"nothing", UploadList::ModeIds, "", "", "", {}},
    {"revision_no_number_reads_as_0", UploadList::PsetIds, "x2y001004", "1", "4.", {" ID = 4"}},
    {"number_no_number", UploadList::PsetIds, "001002abc007", "2", "0,7.", {" ID = 0", " ID = 7"}},
    {"revision_3_blocks_cut_short", UploadList::PsetIds, "003002001002050", "2", "1,2.",
     {" ID = 1  Tightening stages = 5", " ID = 2  Tightening stages = "}},
    {"revision_3_fields_cut_short", UploadList::PsetIds, "0030020010020504AB", "2", "1,2.",
     {"AB ID = 1  Tightening stages = 5", " ID = 2  Tightening stages = 4"}},
    {"field_bytes_shown_readably", UploadList::PsetIds, "003001001" "01" "\xE9\t\x01Z", "1", "1.",
     {"\xC3\xA9??Z ID = 1  Tightening stages = 1"}},
};

// The case name comes from `what`, so gtest can name each instance Kept/UploadLists.<what>.
INSTANTIATE_TEST_SUITE_P(Kept, UploadLists, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The caption and labels depend on the kind alone, so an empty reply is enough to read them.
TEST(UploadListTexts, CaptionAndLabelsPerKind) {
    struct Texts {
        UploadList kind;
        const char* caption;
        const char* countLabel;
        const char* listLabel;
    };
    const Texts kinds[] = {
        {UploadList::PsetIds, "Available Psets and Msets", "Number of Psets/Msets:", "Pset/Mset list"},
        {UploadList::JobIds, "Available Job", "Number of Jobs:", "Job list"},
        {UploadList::ModeIds, "Available Modes", "Number of Modes:", "Mode list"},
    };
    for (const Texts& t : kinds) {
        const UploadListView view = ReadUploadList(t.kind, "");
        EXPECT_EQ(view.caption, t.caption);
        EXPECT_EQ(view.countLabel, t.countLabel);
        EXPECT_EQ(view.listLabel, t.listLabel);
    }
}

TEST(UploadListTexts, LongestListsStayWithinTheirText) {
    std::string jobs = "0029999";
    // Revision 2 job IDs are four digits wide. Dropping the leading 1 from 10001 to 19999 gives
    // 0001 to 9999, so each of the 9999 IDs must reach the view.
    for (int n = 1; n <= 9999; ++n) jobs += std::to_string(10000 + n).substr(1);
    const UploadListView view = ReadUploadList(UploadList::JobIds, jobs);
    ASSERT_EQ(view.lines.size(), 9999u);
    EXPECT_EQ(view.lines.back(), " ID = 9999");
    EXPECT_TRUE(view.numbers.ends_with(",9998,9999."));
}

// ---- Parameter set data ----

constexpr std::string_view kName = "Pset five                ";  // 25 characters
// Fields 01 to 10.
const std::string kFields1To10 = std::string("01005" "02") + std::string(kName) +
                                 "031" "0405" "05003050" "06004000" "07003500" "0800010" "0900090" "1000045";
// Fields 11 and 12.
const std::string kFields11To12 = "11002500" "12001234";
// A revision 3 data field: the download layout, file version first.
const std::string kRevision3 = std::string("00000101" "01001" "02") + "Enter Name               " +
                               "031" "0400" "05003000" "06005000" "07999990" "0800000" "0909999" "1000000" "11002500"
                               "12002500" "13000500" "14000300" "1510000" "1604000" "1702" "181000" "19000" "20020"
                               "21000300" "2200000" "2309999" "240";

using Values = std::vector<std::pair<PsetField, std::string>>;

// One kept reply, the layout it must be read as, and the field texts expected from it.
struct PsetCase {
    const char* what;
    std::string kept;
    int layout;
    Values values;
};

class PsetData : public ::testing::TestWithParam<PsetCase> {};

TEST_P(PsetData, ValuesAndWhatIsShown) {
    const PsetCase& c = GetParam();
    // The layout is 1, 2 or 3. Any other revision, a revision that is not a number, and an empty
    // text all read as 1.
    const PsetDataView view = ReadPsetData(c.kept);
    EXPECT_EQ(view.layout, c.layout);
    for (const auto& [field, text] : c.values) EXPECT_EQ(view.value(field), text) << PsetFieldRowOf(field).name;
    for (const PsetFieldRow& row : PsetFieldRows()) {
        // A field is shown when its group is Always, when it is FromRevision2 and the layout is 2
        // or more, or, in layout 3, whatever its group. A hidden field must read empty.
        const bool shown = row.group == PsetFieldGroup::Always ||
                           (row.group == PsetFieldGroup::FromRevision2 && c.layout >= 2) || c.layout == 3;
        EXPECT_EQ(view.shown(row.field), shown) << row.name;
        if (!shown) {
            EXPECT_EQ(view.value(row.field), "") << row.name;
        }
    }
}

// In revision 1, torques are hundredths shown with two decimals (003050 gives 30.50), and rotation
// 1 reads as CW. Angles keep their digits with leading zeros.
const Values kRevision1Values{
    {PsetField::Id, "005"}, {PsetField::Name, std::string(kName)}, {PsetField::Rotation, "CW"},
    {PsetField::BatchSize, "05"}, {PsetField::TorqueMin, "30.50"}, {PsetField::TorqueMax, "40.00"},
    {PsetField::TorqueTarget, "35.00"}, {PsetField::AngleMin, "00010"}, {PsetField::AngleMax, "00090"},
    {PsetField::AngleTarget, "00045"}};

// Takes the base by value and returns it with `more` appended, leaving the shared revision 1 list
// unchanged.
Values With(Values values, const Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// Revision 3 starts with an untagged eight-character file version. Its angles lose leading zeros
// (09999 gives 9999), and its speeds drop the last two digits (10000 gives 100, 00050 gives 0).
// Its two-digit soft start time is tenths (02 gives 0.20). A minus sign is kept, non-digits read
// as 0.00, and rotation 0 reads as CCW. A revision 1 angle cut short keeps the digits it has
// ("000").
const PsetCase kPsetCases[] = {
    {"revision_1_hundredths_kept", "001" + kFields1To10, 1, kRevision1Values},
    {"revision_2_adds_first_target", "002" + kFields1To10 + kFields11To12, 2,
     With(kRevision1Values, {{PsetField::FirstTarget, "25.00"}, {PsetField::StartFinalAngle, "12.34"}})},
    {"other_revisions_read_as_1", "007" + kFields1To10 + kFields11To12, 1, kRevision1Values},
    {"revision_no_number_reads_as_1", "abc" + kFields1To10, 1, kRevision1Values},
    {"revision_3_every_field",
     "003" + kRevision3,
     3,
     {{PsetField::FileVersion, "00000101"}, {PsetField::Id, "001"}, {PsetField::Name, "Enter Name               "},
      {PsetField::Rotation, "CW"}, {PsetField::BatchSize, "00"}, {PsetField::TorqueMin, "30.00"},
      {PsetField::TorqueMax, "50.00"}, {PsetField::TorqueTarget, "9999.90"}, {PsetField::AngleMin, "0"},
      {PsetField::AngleMax, "9999"}, {PsetField::AngleTarget, "0"}, {PsetField::FirstTarget, "25.00"},
      {PsetField::StartFinalAngle, "25.00"}, {PsetField::CycleStart, "5.00"}, {PsetField::CycleComplete, "3.00"},
      {PsetField::Step1Speed, "100"}, {PsetField::Step2Speed, "40"}, {PsetField::SoftStartTime, "0.20"},
      {PsetField::SoftStartSpeed, "10"}, {PsetField::Step1Ramp, "0"}, {PsetField::Step2Ramp, "20"},
      {PsetField::RundownComplete, "3.00"}, {PsetField::RundownAngleMin, "0"},
      {PsetField::RundownAngleMax, "9999"}, {PsetField::RundownAngle, "0"}}},
    {"odd_values",
     "001" "01005" "02" + std::string(kName) + "030" "0405" "05-00150" "06000009" "07abcdef" "08-0001",
     1,
     {{PsetField::Rotation, "CCW"}, {PsetField::TorqueMin, "-1.50"}, {PsetField::TorqueMax, "0.09"},
      {PsetField::TorqueTarget, "0.00"}, {PsetField::AngleMin, "-0001"}}},
    {"revision_3_speeds_drop_the_remainder_and_time_keeps_tenths",
     "003" + kRevision3.substr(0, kRevision3.find("1510000")) + "1510099" "1600050" "1715" "180199",
     3,
     {{PsetField::Step1Speed, "100"}, {PsetField::Step2Speed, "0"}, {PsetField::SoftStartTime, "1.50"},
      {PsetField::SoftStartSpeed, "1"}, {PsetField::Step1Ramp, ""}, {PsetField::RundownAngle, ""}}},
    // Replies that end early: a text cut short shows what there is, a number cut short nothing.
    {"ends_in_the_name", "001" "01005" "02Pset", 1,
     {{PsetField::Id, "005"}, {PsetField::Name, "Pset"}, {PsetField::Rotation, ""}, {PsetField::TorqueMin, ""}}},
    {"ends_in_a_torque", "001" "01005" "02" + std::string(kName) + "031" "0405" "05003", 1,
     {{PsetField::BatchSize, "05"}, {PsetField::TorqueMin, ""}, {PsetField::TorqueMax, ""}}},
    {"ends_in_an_angle_of_revision_1", "001" + kFields1To10.substr(0, kFields1To10.size() - 2), 1,
     {{PsetField::AngleMax, "00090"}, {PsetField::AngleTarget, "000"}}},
    {"ends_in_an_angle_of_revision_3", "003" + kRevision3.substr(0, kRevision3.find("0909999") + 4), 3,
     {{PsetField::AngleMin, "0"}, {PsetField::AngleMax, ""}, {PsetField::CycleStart, ""}}},
    {"revision_alone", "003", 3, {{PsetField::FileVersion, ""}, {PsetField::Name, ""}, {PsetField::Rotation, ""}}},
    {"nothing", "", 1, {{PsetField::Id, ""}, {PsetField::Rotation, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Kept, PsetData, ::testing::ValuesIn(kPsetCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Each name and caption must be new to the rows before it, so a duplicate is reported at its
// second row.
TEST(PsetDataFields, NamesAndCaptionsAreDistinct) {
    std::vector<std::string_view> names, captions;
    for (const PsetFieldRow& row : PsetFieldRows()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), row.name), 0) << row.name;
        EXPECT_EQ(std::count(captions.begin(), captions.end(), row.caption), 0) << row.caption;
        names.push_back(row.name);
        captions.push_back(row.caption);
    }
    // There is one row per PsetField, and TorqueMin's short name is "TqMin".
    EXPECT_EQ(names.size(), kPsetFieldCount);
    EXPECT_EQ(PsetFieldRowOf(PsetField::TorqueMin).name, "TqMin");
}

// A revision 3 upload is the download's layout: what the download window
// writes of its initial values reads back as those values.
TEST(PsetDataFields, Revision3ReadsWhatTheDownloadWrites) {
    const auto download = PsetDownloadFields();
    ASSERT_EQ(download.size(), kPsetFieldCount);
    for (std::size_t at = 0; at < kPsetFieldCount; ++at)
        EXPECT_EQ(static_cast<std::size_t>(download[at].width), PsetFieldRows()[at].width) << download[at].control;

    std::vector<std::string> texts;
    for (const PsetDownloadField& field : download) texts.emplace_back(field.initialText);
    // A comma as decimal mark still writes a value that reads back as 30.50.
    texts[static_cast<std::size_t>(PsetField::TorqueMin)] = "30,5";
    // The download text has no revision, so "003" is added in front to have it read as layout 3.
    const PsetDataView view = ReadPsetData("003" + BuildPsetDownload(texts).downloadText);
    EXPECT_EQ(view.value(PsetField::FileVersion), "00000101");
    EXPECT_EQ(view.value(PsetField::Name), "Enter Name               ");
    EXPECT_EQ(view.value(PsetField::TorqueMin), "30.50");
    EXPECT_EQ(view.value(PsetField::TorqueTarget), "9999.90");
    EXPECT_EQ(view.value(PsetField::SoftStartTime), "0.20");
    EXPECT_EQ(view.value(PsetField::Step2Speed), "40");
    EXPECT_EQ(view.value(PsetField::RundownAngleMax), "9999");
    EXPECT_EQ(view.value(PsetField::RundownAngle), "0");
}

// ---- Mode data ----

std::string BoltLine(const char* number, const char* pset, const char* channel, const std::string& name) {
    // Pads the columns so each value sits under its heading. The number and pset are followed by
    // 12 and 14 spaces, the channel by 18.
    return std::string(number) + std::string(12, ' ') + pset + std::string(14, ' ') + channel + std::string(18, ' ') +
           name;
}

struct ModeCase {
    const char* what;
    std::string kept;
    std::string modeId, modeName, boltCount;
    Lines bolts;
};

class ModeData : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeData, LabelsAndBoltLines) {
    const ModeCase& c = GetParam();
    const ModeDataView view = ReadModeData(c.kept);
    EXPECT_EQ(view.modeId, c.modeId);
    EXPECT_EQ(view.modeName, c.modeName);
    EXPECT_EQ(view.boltCount, c.boltCount);
    // Every view starts with the heading and an empty line, even when no bolt is read.
    Lines expected{"BoltNumber:     PsetId:          Channel Id:          Bolt Name:", ""};
    expected.insert(expected.end(), c.bolts.begin(), c.bolts.end());
    EXPECT_EQ(view.lines, expected);
}

// Revision "001", four-digit mode ID "0003", a two-digit name length with the name, and a
// three-digit bolt count. Each bolt then has a three-digit pset, a three-digit channel, a
// four-digit bolt number, and a two-digit name length with its name. The second bolt's name length
// is 00.
const std::string kTwoBolts = "001" "0003" "05Mode3" "002" "005001000106Bolt A" "012002001000";

// The bolt count is shown as written ("005", "-01"), with no number reading. A length past the end
// takes what remains, while a negative or non-numeric length reads as 0. A longer name is cut at
// its 99 characters. A bolt cut inside its number still gives a line, its digits right-aligned.
// Control bytes show as '?', and byte E9 shows as é in UTF-8.
const ModeCase kModeCases[] = {
    {"two_bolts", kTwoBolts, "0003", "Mode3", "002",
     {BoltLine("0001", "005", "001", "Bolt A"), BoltLine("0010", "012", "002", "")}},
    {"count_above_the_bolts_present", "001" "0003" "05Mode3" "005" "005001000106Bolt A", "0003", "Mode3", "005",
     {BoltLine("0001", "005", "001", "Bolt A")}},
    {"count_below_the_bolts_present", kTwoBolts.substr(0, 14) + "001" + kTwoBolts.substr(17), "0003", "Mode3", "001",
     {BoltLine("0001", "005", "001", "Bolt A")}},
    {"mode_name_length_past_the_end", "001" "0003" "20Mode", "0003", "Mode", "", {}},
    {"bolt_name_length_past_the_end", "001" "0003" "05Mode3" "001" "005001000199Bolt", "0003", "Mode3", "001",
     {BoltLine("0001", "005", "001", "Bolt")}},
    {"bolt_cut_in_its_number", "001" "0003" "05Mode3" "001" "00500100", "0003", "Mode3", "001",
     {BoltLine("  00", "005", "001", "")}},
    {"negative_length_is_0", "001" "0003" "-1" "001" "005001000102AB", "0003", "", "001",
     {BoltLine("0001", "005", "001", "AB")}},
    {"length_no_number_is_0", "001" "0003" "ab" "001" "005001000102AB", "0003", "", "001",
     {BoltLine("0001", "005", "001", "AB")}},
    {"negative_count", "001" "0003" "05Mode3" "-01" "005001000106Bolt A", "0003", "Mode3", "-01", {}},
    {"longest_bolt_name", "001" "0003" "00" "001" "0050010001" "99" + std::string(120, 'n'), "0003", "", "001",
     {BoltLine("0001", "005", "001", std::string(99, 'n'))}},
    {"bytes_shown_readably", "001" "0003" "03M\xE9\n" "001" "005001000102\x01Z", "0003", "M\xC3\xA9?", "001",
     {BoltLine("0001", "005", "001", "?Z")}},
    {"revision_alone", "001", "", "", "", {}},
    {"nothing", "", "", "", "", {}},
};

// As for the lists, each case is named by its `what`.
INSTANTIATE_TEST_SUITE_P(Kept, ModeData, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vantrel::programming
