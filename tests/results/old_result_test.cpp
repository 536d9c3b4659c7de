/*
 * Checks DecodeOldResult, which reads a three-character revision prefix and then a fixed-column
 * data field into one text per label. Two space-padded fields are built once: kLong is read in the
 * long layout by revisions 2 to 6, and kShort by every other prefix the tests try. The revision
 * decides the layout and also which long-layout labels read "N/A", with each higher revision
 * carrying more of them. A field shorter than its layout still decodes: labels it does not reach
 * are left empty and complete is cleared.
 */
#include "results/old_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

// Starts from all spaces and writes each value over them at its offset, so the decoders see
// fixed-width columns with blank gaps; the map is ordered by offset, so a later value would
// overwrite an earlier one where they overlap.
std::string Field(std::size_t length, const std::map<std::size_t, std::string>& values) {
    std::string text(length, ' ');
    for (const auto& [offset, value] : values) text.replace(offset, value.size(), value);
    return text;
}

// Each value sits at the column the long layout reads. The expectations show how fields are read:
// "0000000042" becomes "42", "001234" becomes "12.34" and "-00150" becomes "-1.50" with two
// implied decimals, and the VIN loses its leading space, tab and padding. The tool and part fields
// keep their trailing spaces.
const std::string kLong = Field(308, {{0, "01"},  {2, "0000000042"}, {12, "02"}, {14, " VIN-77\t                 "},
                                      {41, "0012"}, {47, "005"},      {69, "0003"}, {75, "2"},    {78, "1"},
                                      {81, "0"},    {84, "7"},        {114, "001234"}, {122, "00047"},
                                      {171, "TOOL-99       "},        {187, "2026-12-12:10:11:12"}, {211, "02"},
                                      {215, "Part two"}, {242, "Part three"}, {269, "Part four"}, {296, "E123"},
                                      {302, "-00150"}});

// The same readings in the short layout: all ten digits of "9999999999" stay, "011" becomes "P11",
// and "000505" becomes "5.05".
const std::string kShort = Field(98, {{2, "9999999999"}, {14, "VIN-9"}, {41, "011"}, {46, "0004"}, {52, "5"},
                                      {55, "1"},          {58, "0"},     {61, "000505"}, {69, "00123"},
                                      {76, "2026-01-02:03:04:05"},       {97, "0"}});

TEST(OldResult, LongLayoutByRevision) {
    const std::map<std::string, std::string> full{
        {"tid", "42"},        {"vin", "VIN-77"},     {"jobid", "J12"},      {"pid", "P5"},
        {"batch", "3"},       {"tstat", "Loosening"}, {"bstat", "Ok"},      {"tqstat", "Low"},
        {"anstat", "High"},   {"tq", "12.34"},       {"an", "47"},          {"tool", "TOOL-99       "},
        {"time", "2026-12-12:10:11:12"}, {"type", "Loosening"}, {"part2", "Part two                 "},
        {"part3", "Part three               "}, {"part4", "Part four                "}, {"ED", "E123"},
        {"pvtCompTq", "-1.50"}};
    const struct {
        int revision;
        std::vector<std::string> notAvailable;
    } cases[] = {{2, {"type", "part2", "part3", "part4", "ED", "pvtCompTq"}},
                 {3, {"part2", "part3", "part4", "ED", "pvtCompTq"}},
                 {4, {"ED", "pvtCompTq"}},
                 {5, {"pvtCompTq"}},
                 {6, {}}};
    for (const auto& c : cases) {
        // ZeroPadded makes the three-character prefix, so revision 4 becomes "004".
        const OldResultTexts texts = DecodeOldResult(ZeroPadded(c.revision, 3) + kLong);
        EXPECT_EQ(texts.layout, OldResultLayout::Long);
        EXPECT_TRUE(texts.complete);
        // The label list has the same size for every revision, so a field the revision does not
        // carry is still present and reads "N/A".
        ASSERT_EQ(texts.labels.size(), OldResultLabels().size());
        for (const auto& [label, text] : full) {
            const bool absent = std::find(c.notAvailable.begin(), c.notAvailable.end(), label) != c.notAvailable.end();
            EXPECT_EQ(texts.Text(label), absent ? "N/A" : text) << c.revision << " " << label;
        }
    }
}

TEST(OldResult, ShortLayoutForEveryOtherRevision) {
    // "000", numbers above 6 and a non-numeric prefix all fall back to the short layout.
    for (const char* revision : {"001", "000", "007", "998", "999", "abc"}) {
        const OldResultTexts texts = DecodeOldResult(revision + kShort);
        EXPECT_EQ(texts.layout, OldResultLayout::Short) << revision;
        const std::map<std::string, std::string> expected{
            {"tid", "9999999999"}, {"vin", "VIN-9"},     {"pid", "P11"},      {"batch", "4"},
            {"tstat", "Torque less than target"},       {"tqstat", "Ok"},    {"anstat", "Low"},
            {"tq", "5.05"},        {"an", "123"},        {"time", "2026-01-02:03:04:05"},
            {"bstat", "Not Ready"}, {"jobid", "N/A"},    {"type", "N/A"},     {"tool", "N/A"},
            {"part2", "N/A"},      {"part3", "N/A"},     {"part4", "N/A"},    {"ED", "N/A"},
            {"pvtCompTq", "N/A"}};
        for (const auto& [label, text] : expected) EXPECT_EQ(texts.Text(label), text) << revision << " " << label;
    }
}

TEST(OldResult, StatusTexts) {
    const struct {
        char status;
        const char* text;
    } cases[] = {{'0', "Nok"},          {'1', "Ok"},
                 {'2', "Loosening"},    {'3', "Rehit"},
                 {'4', "Trigger lost"}, {'5', "Torque less than target"},
                 {'6', "Nok"},          {' ', "Nok"}};
    // '6' and a space are outside the mapped codes and read "Nok", the same text as '0'.
    for (const auto& c : cases) EXPECT_EQ(OldResultTighteningStatusText(c.status), c.text) << c.status;
}

// A reply shorter than its layout: what is there is shown, the rest is empty,
// and nothing is read past the end.
TEST(OldResult, ShortDataField) {
    // Only 120 characters of the long field: the torque digits at offsets 114 to 119 are still
    // whole.
    const OldResultTexts cut = DecodeOldResult("006" + kLong.substr(0, 120));
    EXPECT_FALSE(cut.complete);
    EXPECT_EQ(cut.Text("tid"), "42");
    EXPECT_EQ(cut.Text("tq"), "12.34");
    EXPECT_EQ(cut.Text("an"), "");  // cut inside the field
    EXPECT_EQ(cut.Text("tool"), "");
    EXPECT_EQ(cut.Text("pvtCompTq"), "");

    // Revision 2 never carries ED, so it stays "N/A" even with 300 characters present.
    const OldResultTexts cutRevision2 = DecodeOldResult("002" + kLong.substr(0, 300));
    EXPECT_EQ(cutRevision2.Text("ED"), "N/A");  // not carried, whatever the length

    // An empty reply has no revision and takes the short layout, so short-layout labels are empty
    // while long-only labels still read "N/A".
    const OldResultTexts nothing = DecodeOldResult("");
    EXPECT_EQ(nothing.layout, OldResultLayout::Short);
    EXPECT_FALSE(nothing.complete);
    EXPECT_EQ(nothing.Text("tid"), "");
    EXPECT_EQ(nothing.Text("jobid"), "N/A");
}

}  // namespace
}  // namespace vantrel
