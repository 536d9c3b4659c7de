/*
 * Checks the decoding of a tool data reply into one text per entry of the ToolDataFields table,
 * and the one-line summary built from those texts. Replies come from kRevision3 or kRevision5 with
 * a three-character revision in front, and WithValue swaps in a single value at the offset the
 * table gives. Fields from a revision newer than the one sent read "N/A", and revisions outside 2
 * to 5 decode as revision 1. Numbers are parsed as whole integers, and a field that runs past the
 * end of a short reply reads empty or 0.
 */
#include "monitors/tool_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

// Cuts a longer text as well as padding a shorter one, so a value never runs into the next
// parameter number.
std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width, ' ');
    return padded;
}

// A revision-3 reply as a controller sends it: 160 characters, parameters 01 to 14.
const std::string kRevision3 = "01SIMTOOL0000001"
                               "020000001234"
                               "032024-01-01:00:00:00"
                               "040000000001"
                               "05001234"
                               "062024-02-02:00:00:00"
                               "070000000077"
                               "0801"
                               "0902"
                               "10003"
                               "11" + Padded("SIM 1.0", 19) +
                               "12002550"
                               "13001000"
                               "14120000";
// Revision 5 adds the primary tool (15) and the tool model (16).
const std::string kRevision5 = kRevision3 + "1502" + "16" + Padded("  NR-61 ", 14);

// The data field with the value of one control replaced.
std::string WithValue(std::string data, std::string_view control, std::string_view value) {
    // Overwrites the named control's field with the value padded to that field's width; a control
    // that is not in the table leaves the data unchanged.
    for (const ToolDataField& field : ToolDataFields())
        if (field.control == control) data.replace(field.offset, field.length, Padded(value, field.length));
    return data;
}

using Expected = std::vector<std::pair<std::string_view, std::string_view>>;

void ExpectTexts(const ToolDataTexts& tool, const Expected& expected, const std::string& context) {
    // Stops the case on a size mismatch before the loop indexes past either list.
    ASSERT_EQ(tool.values.size(), expected.size()) << context;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(tool.values[k].control, expected[k].first) << context;
        EXPECT_EQ(tool.values[k].text, expected[k].second) << context << ' ' << expected[k].first;
    }
}

TEST(ToolDataFields, EachValueFollowsItsParameterNumber) {
    std::set<std::string_view> controls;
    std::size_t end = 0;
    for (const ToolDataField& field : ToolDataFields()) {
        // Each field starts two characters after the previous one ends, which leaves room for its
        // parameter number; the first starts at 2, counted from the data after the revision.
        EXPECT_EQ(field.offset, end + 2) << field.control;
        end = field.offset + field.length;
        EXPECT_TRUE(controls.insert(field.control).second) << field.control;
        EXPECT_EQ(field.caption.back(), ':') << field.control;
        EXPECT_GE(field.fromRevision, 1);
        EXPECT_LE(field.fromRevision, kNewestToolDataRevision);
    }
    // Sixteen distinct controls, and the revision 5 sample ends exactly where the last field ends.
    EXPECT_EQ(controls.size(), 16u);
    EXPECT_EQ(kRevision3.size(), 160u);
    EXPECT_EQ(kRevision5.size(), end);
}

TEST(ToolData, RevisionThreeSampleShowsEveryValue) {
    // Shows how field kinds differ: calValue "001234" becomes "12.34", TightsinceServ "0000000077"
    // loses its zeros as "77", and Tooltype keeps "01" as text. The sample does not hold the last
    // two fields, and revision 3 does not carry them either.
    const ToolDataTexts tool = DecodeToolData(RevisionTagged(3, kRevision3));
    EXPECT_EQ(tool.revision, 3);
    ExpectTexts(tool,
                {{"toolSer", "SIMTOOL0000001"},
                 {"tight", "1234"},
                 {"lDate", "2024-01-01:00:00:00"},
                 {"serialNr", "0000000001"},
                 {"calValue", "12.34"},
                 {"lastService", "2024-02-02:00:00:00"},
                 {"TightsinceServ", "77"},
                 {"Tooltype", "01"},
                 {"motorSize", "02"},
                 {"OpenEndData", "003"},
                 {"SWVersion", "SIM 1.0"},
                 {"ToolMaxTorque", "25.50"},
                 {"GearRatio", "10.00"},
                 {"ToolFullSpeed", "1200.00"},
                 {"PrimaryTool", "N/A"},
                 {"ToolModel", "N/A"}},
                "revision 3");
}

// Revision 1, 0 (which must not leave the previous decode's texts standing), one
// newer than the table and an unreadable one: the four fields every revision
// carries, "N/A" in the twelve others, although the data holds all of them.
TEST(ToolData, RevisionsOutsideTwoToFiveReadAsRevisionOne) {
    const Expected kRevision1Texts{
        {"toolSer", "SIMTOOL0000001"}, {"tight", "1234"},         {"lDate", "2024-01-01:00:00:00"},
        {"serialNr", "0000000001"},    {"calValue", "N/A"},       {"lastService", "N/A"},
        {"TightsinceServ", "N/A"},     {"Tooltype", "N/A"},       {"motorSize", "N/A"},
        {"OpenEndData", "N/A"},        {"SWVersion", "N/A"},      {"ToolMaxTorque", "N/A"},
        {"GearRatio", "N/A"},          {"ToolFullSpeed", "N/A"},  {"PrimaryTool", "N/A"},
        {"ToolModel", "N/A"}};
    // Pairs of revision prefix and the revision expected to be read: "abc" and "-03" read 0, while
    // 0, 6 and 999 keep their value in tool.revision but still decode as revision 1.
    const std::pair<std::string_view, int> kCopies[] = {{"001", 1}, {"000", 0}, {"006", 6}, {"999", 999},
                                                        {"abc", 0}, {"-03", 0}};
    for (const auto& [revision, read] : kCopies) {
        // kRevision5 holds all sixteen fields, so every "N/A" here comes from the revision and not
        // from the data being short.
        const ToolDataTexts tool = DecodeToolData(std::string(revision) + kRevision5);
        EXPECT_EQ(tool.revision, read) << revision;
        ExpectTexts(tool, kRevision1Texts, std::string(revision));
    }
}

// Each revision fills the fields from its own on; revision 5 then 4 leaves the
// tool model at "N/A" the second time.
TEST(ToolData, RevisionDependentFieldsByRevision) {
    struct Case {
        int revision;
        std::string_view maxTorque, primaryTool, toolModel;
    };
    constexpr Case kCases[] = {
        {2, "N/A", "N/A", "N/A"},
        {3, "25.50", "N/A", "N/A"},
        {5, "25.50", "02", "NR-61"},
        {4, "25.50", "02", "N/A"},
    };
    for (const Case& c : kCases) {
        const ToolDataTexts tool = DecodeToolData(RevisionTagged(c.revision, kRevision5));
        EXPECT_EQ(tool.Text("calValue"), "12.34") << c.revision;
        EXPECT_EQ(tool.Text("SWVersion"), "SIM 1.0") << c.revision;
        EXPECT_EQ(tool.Text("ToolMaxTorque"), c.maxTorque) << c.revision;
        // Gear ratio is expected to be "N/A" exactly when max torque is, so both first appear with
        // revision 3.
        EXPECT_EQ(tool.Text("GearRatio"), c.maxTorque == "N/A" ? "N/A" : "10.00") << c.revision;
        EXPECT_EQ(tool.Text("PrimaryTool"), c.primaryTool) << c.revision;
        EXPECT_EQ(tool.Text("ToolModel"), c.toolModel) << c.revision;
    }
}

// The tool serial number loses its padding; the controller serial number keeps it.
TEST(ToolData, ToolSerialTrimmedControllerSerialAsItIs) {
    // Tab and blanks are trimmed from toolSer and Tooltype, while serialNr keeps its leading blank
    // and the padding up to its ten-character width.
    std::string data = WithValue(kRevision3, "toolSer", " \tT-17");
    data = WithValue(data, "serialNr", " SN 42");
    data = WithValue(data, "Tooltype", " 7");
    const ToolDataTexts tool = DecodeToolData(RevisionTagged(3, data));
    EXPECT_EQ(tool.Text("toolSer"), "T-17");
    EXPECT_EQ(tool.Text("serialNr"), " SN 42    ");
    EXPECT_EQ(tool.Text("Tooltype"), "7");
}

// Counts of ten digits pass 2^31 and 2^32; hundredths are printed from
// the integer, so no rounding and a sign in front of the whole value.
TEST(ToolData, NumbersReadWhole) {
    struct Case {
        std::string_view control, field, text;
    };
    // Traces: "-00123" gives "-1.23" and "-00005" gives "-0.05", so the sign goes in front of the
    // whole value. Leading blanks as in "   150" are accepted, and "abc" and "none" read 0.
    constexpr Case kCases[] = {
        {"tight", "2147483648", "2147483648"},
        {"tight", "9999999999", "9999999999"},
        {"TightsinceServ", "4294967296", "4294967296"},
        {"TightsinceServ", "0000000000", "0"},
        {"TightsinceServ", "none", "0"},
        {"calValue", "001234", "12.34"},
        {"calValue", "000005", "0.05"},
        {"calValue", "999999", "9999.99"},
        {"calValue", "-00123", "-1.23"},
        {"calValue", "-00005", "-0.05"},
        {"calValue", "   150", "1.50"},
        {"calValue", "abc", "0.00"},
        {"ToolFullSpeed", "120000", "1200.00"},
        {"GearRatio", "000100", "1.00"},
    };
    for (const Case& c : kCases) {
        const ToolDataTexts tool = DecodeToolData(RevisionTagged(3, WithValue(kRevision3, c.control, c.field)));
        EXPECT_EQ(tool.Text(c.control), c.text) << c.control << ' ' << c.field;
    }
}

// A reply cut short: a text shows what is there, a number not held whole reads
// 0 (its leading digits would be another number), and a field the revision does
// not carry stays "N/A".
TEST(ToolData, ShortReplyReadsNothingPastTheEnd) {
    struct Case {
        std::size_t length;
        Expected texts;
    };
    // Offsets traced from the sample: toolSer is at 2-15, tight at 18-27, lDate at 30-48, serialNr
    // at 51-60 and calValue at 63-68. At length 9 toolSer keeps "SIMTOOL", at 25 tight is cut and
    // reads 0, at 40 lDate shows ten characters, and at 66 calValue is cut while at 69 it is
    // whole.
    const Case kCases[] = {
        {0, {{"toolSer", ""}, {"tight", "0"}, {"lDate", ""}, {"calValue", "0.00"}, {"ToolModel", "N/A"}}},
        {9, {{"toolSer", "SIMTOOL"}, {"tight", "0"}, {"serialNr", ""}}},
        {25, {{"toolSer", "SIMTOOL0000001"}, {"tight", "0"}, {"lDate", ""}}},
        {40, {{"tight", "1234"}, {"lDate", "2024-01-01"}, {"serialNr", ""}, {"calValue", "0.00"}}},
        {66, {{"serialNr", "0000000001"}, {"calValue", "0.00"}, {"lastService", ""}, {"TightsinceServ", "0"}}},
        {69, {{"calValue", "12.34"}, {"lastService", ""}}},
        {114, {{"motorSize", "02"}, {"OpenEndData", "00"}, {"SWVersion", ""}, {"ToolMaxTorque", "0.00"}}},
        {159, {{"GearRatio", "10.00"}, {"ToolFullSpeed", "0.00"}, {"PrimaryTool", "N/A"}}},
    };
    for (const Case& c : kCases) {
        const ToolDataTexts tool = DecodeToolData(RevisionTagged(3, std::string_view(kRevision3).substr(0, c.length)));
        ASSERT_EQ(tool.values.size(), ToolDataFields().size());
        for (const auto& [control, text] : c.texts) EXPECT_EQ(tool.Text(control), text) << c.length << ' ' << control;
    }
    // Even the revision cut short: revision 0, read as 1.
    const ToolDataTexts cut = DecodeToolData("00");
    EXPECT_EQ(cut.Text("tight"), "0");
    EXPECT_EQ(cut.Text("calValue"), "N/A");
}

TEST(ToolDataLine, EveryCaptionWithItsValue) {
    // Each caption is followed by its text, with ", " between fields after the "tool data: "
    // prefix.
    EXPECT_EQ(ToolDataLine(DecodeToolData(RevisionTagged(3, kRevision3))),
              "tool data: Tool Serial No: SIMTOOL0000001, No Of Tightening: 1234, "
              "Last Calibration date: 2024-01-01:00:00:00, Serial Number: 0000000001, Calibration value: 12.34, "
              "Last service date: 2024-02-02:00:00:00, Tight. since service: 77, Tool type: 01, Motor size: 02, "
              "Open End Data: 003, SW Version: SIM 1.0, Tool max torque: 25.50, Gear ratio: 10.00, "
              "Tool full speed: 1200.00, Primary Tool: N/A, Tool Model: N/A");
    // Trailing blanks go, leading ones stay; an empty value shows as "".
    const std::string paddedSerial = WithValue(kRevision3, "serialNr", " SN 42").substr(0, 61);
    EXPECT_EQ(ToolDataLine(DecodeToolData(RevisionTagged(1, paddedSerial))),
              "tool data: Tool Serial No: SIMTOOL0000001, No Of Tightening: 1234, "
              "Last Calibration date: 2024-01-01:00:00:00, Serial Number:  SN 42, Calibration value: N/A, "
              "Last service date: N/A, Tight. since service: N/A, Tool type: N/A, Motor size: N/A, "
              "Open End Data: N/A, SW Version: N/A, Tool max torque: N/A, Gear ratio: N/A, "
              "Tool full speed: N/A, Primary Tool: N/A, Tool Model: N/A");
    // With no data after the revision, empty texts are written as "" so the line still shows a
    // value for every caption.
    EXPECT_TRUE(ToolDataLine(DecodeToolData("001"))
                    .starts_with("tool data: Tool Serial No: \"\", No Of Tightening: 0, "
                                 "Last Calibration date: \"\", "));
}

}  // namespace
}  // namespace vantrel
