/*
 * Checks how a tightening result is decoded by revision. LayoutFor picks one of three layouts.
 * DecodeReceivedResult fills the live panel and a log row whose stored copy is the data behind a
 * three-digit revision. DecodeStoredResult turns such a copy into labelled window texts with
 * colours. The Data helper builds blank fields with values at fixed offsets, and status tables,
 * number parsing and truncated input are checked separately.
 */
#include "results/tightening_result.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

// A data field of the given length, blank, with values written at their places.
class Data {
public:
    // Starts as all blanks, so any offset not written holds a space.
    explicit Data(std::size_t length) : text_(length, ' ') {}
    // std::string::replace throws if the offset is past the current end, but a value running past
    // the end grows the text. Returning *this lets writes chain.
    Data& At(std::size_t offset, std::string_view value) {
        text_.replace(offset, value.size(), value);
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Gives <absent> for a label the window lacks, so a missing label can be told apart from one with
// empty text.
std::string Label(const ResultWindowTexts& window, const std::string& label) {
    const auto found = window.labels.find(label);
    return found == window.labels.end() ? "<absent>" : found->second.text;
}

// 530 characters cover the long layout up to the stage counts at 508 and 512.
Data LongResult(std::size_t length = 530) {
    Data data(length);
    data.At(2, "0001").At(8, "02").At(12, "Station 7               X")
        .At(39, "  VIN-123                ")
        .At(66, "0012").At(72, "005").At(77, "02").At(88, "0010").At(94, "0003")
        .At(100, "1").At(103, "0").At(106, "1").At(109, "0").At(112, "2")
        .At(139, "001000").At(147, "002000").At(155, "001500").At(163, "001234")
        .At(171, "00010").At(178, "00090").At(185, "00045").At(192, "00047")
        .At(199, "00005").At(206, "00080").At(213, "00040").At(283, "0000004711")
        .At(309, "TOOL-99       ").At(325, "2026-12-12:10:11:12").At(346, "2026-12-01:08:00:00")
        .At(397, "02").At(401, "Part two").At(482, "E123").At(488, "-00150")
        .At(508, "08").At(512, "03");
    // Eight stage records sit 11 characters apart: torque 0000n0 (n tenths, e.g. 0.30 for n = 3)
    // and angle 0000n. From the second record on, each write starts where the text ends, so the
    // text grows past 530 to 604.
    for (int n = 1; n <= 8; ++n) {
        data.At(516 + 11 * (n - 1), "0000" + std::to_string(n) + "0");
        data.At(522 + 11 * (n - 1), "0000" + std::to_string(n));
    }
    return data;
}

// Among these cases, revisions 0, 1, 7 and 997 take the revision 1 layout, 2 to 6 and 998 the long
// one, and only 999 the short one.
TEST(TighteningResult, LayoutsByRevision) {
    const struct {
        int revision;
        ResultLayout layout;
    } cases[] = {{1, ResultLayout::Revision1}, {0, ResultLayout::Revision1}, {2, ResultLayout::Long},
                 {6, ResultLayout::Long},      {7, ResultLayout::Revision1}, {998, ResultLayout::Long},
                 {999, ResultLayout::Short},   {997, ResultLayout::Revision1}};
    for (const auto& c : cases) EXPECT_EQ(LayoutFor(c.revision), c.layout) << c.revision;
}

// ResultNumber reads six characters from offset 0, skipping leading blanks and stopping at the
// first non-digit. So 12x456 yields 12, shown as 0.12, and letters or nothing yield 0.
TEST(TighteningResult, NumbersAndHundredths) {
    const struct {
        const char* field;
        const char* hundredths;
    } cases[] = {{"001234", "12.34"}, {"000005", "0.05"}, {"-00150", "-1.50"}, {"  -150", "-1.50"},
                 {"abcdef", "0.00"},  {"", "0.00"},       {"12x456", "0.12"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatHundredths(ResultNumber(c.field, 0, 6)), c.hundredths) << c.field;
}

// The same status byte can read differently by layout: 2 is Loosening in the long layout and Loose
// in revision 1. The other bytes tried fall back to Nok or High, and strategy 26 to Unknown
// strategy used.
TEST(TighteningResult, TextTables) {
    EXPECT_EQ(TighteningStatusText('2', ResultLayout::Long), "Loosening");
    EXPECT_EQ(TighteningStatusText('2', ResultLayout::Revision1), "Loose");
    EXPECT_EQ(TighteningStatusText('5', ResultLayout::Short), "Torque less than target");
    EXPECT_EQ(TighteningStatusText('9', ResultLayout::Long), "Nok");
    EXPECT_EQ(LogStatusText('2'), "Loosening");
    EXPECT_EQ(LogStatusText('5'), "Tq less target");
    EXPECT_EQ(LogStatusText('x'), "Nok");
    EXPECT_EQ(PartStatusText('0'), "Low");
    EXPECT_EQ(PartStatusText('7'), "High");
    EXPECT_EQ(BatchStatusText('2'), "Not Used");
    EXPECT_EQ(StrategyText(25), "PVT comp with snug");
    EXPECT_EQ(StrategyText(26), "Unknown strategy used");
    EXPECT_EQ(ResultTypeText(7), "Sync tightening");
    EXPECT_EQ(ResultTypeText(0), "Tightening");
}

TEST(TighteningResult, ReceivedLongResultFillsPanelAndLogRow) {
    // Torque 001234 at 163 and angle 00047 at 192 give 12.34 and 47. The rundown angle limits come
    // from 199 and 206, and the stored copy is the data behind 002.
    const ReceivedResult result = DecodeReceivedResult(2, LongResult().text());
    EXPECT_EQ(result.panel.torque, "12.34");
    EXPECT_EQ(result.panel.torqueColor, ResultColor::Green);
    EXPECT_EQ(result.panel.angle, "47");
    EXPECT_EQ(result.panel.angleColor, ResultColor::Fuchsia);
    EXPECT_EQ(result.panel.rundownAngleMin, "5");
    EXPECT_EQ(result.panel.rundownAngleMax, "80");
    EXPECT_EQ(result.panel.statusLedGreen, true);
    EXPECT_EQ(result.row.status, "Ok");
    EXPECT_EQ(result.row.timeStamp(), "2026-12-12:10:11:12");
    EXPECT_EQ(result.row.storedCopy, "002" + LongResult().text());
}

TEST(TighteningResult, ReceivedRevision1AndShortResults) {
    Data revision1(211);
    // Offset 87 holds the tightening status in this layout, and its 2 gives Loosening in the log
    // row; torque 000505 at 120 reads 5.05.
    revision1.At(87, "2").At(90, "0").At(93, "3").At(120, "000505").At(149, "00123").At(156, "2026-01-02:03:04:05");
    const ReceivedResult first = DecodeReceivedResult(1, revision1.text());
    EXPECT_EQ(first.panel.torque, "5.05");
    EXPECT_EQ(first.panel.torqueColor, ResultColor::Yellow);  // fuchsia only in the other layouts
    EXPECT_EQ(first.panel.angleColor, ResultColor::Red);
    EXPECT_FALSE(first.panel.statusLedGreen);
    EXPECT_EQ(first.row.status, "Loosening");

    Data short999(101);
    // The 999 layout is 101 characters, with torque at 42 and time at 53. Zeros in the status
    // bytes give a Nok row and a fuchsia torque.
    short999.At(39, "0").At(40, "0").At(42, "000100").At(48, "00009").At(53, "2026-01-02:03:04:06");
    const ReceivedResult second = DecodeReceivedResult(999, short999.text());
    EXPECT_EQ(second.panel.torque, "1.00");
    EXPECT_EQ(second.panel.torqueColor, ResultColor::Fuchsia);
    EXPECT_EQ(second.row.status, "Nok");
    EXPECT_EQ(second.row.timeStamp(), "2026-01-02:03:04:06");
}

TEST(TighteningResult, ShortTelegramNeverReadsPastItsEnd) {
    for (int revision : {1, 2, 6, 998, 999}) {
        SCOPED_TRACE(revision);
        // Two characters are shorter than any layout, so numbers read 0 and the time is empty. The
        // stored copy still decodes, with tstat Nok.
        const ReceivedResult result = DecodeReceivedResult(revision, "01");
        EXPECT_EQ(result.panel.torque, "0.00");
        EXPECT_EQ(result.row.timeStamp(), "");
        const ResultWindowTexts window = DecodeStoredResult(result.row.storedCopy);
        EXPECT_EQ(Label(window, "tq"), "0.00");
        EXPECT_EQ(Label(window, "tstat"), "Nok");
    }
    // Texts shorter than the three-digit revision prefix must decode without throwing.
    EXPECT_NO_THROW(DecodeStoredResult(""));
    EXPECT_NO_THROW(DecodeStoredResult("0"));
}

TEST(TighteningResult, StoredLongResultByRevision) {
    const struct {
        int revision;
        const char* type;
        const char* part2;
        const char* ed;
        const char* pvt;
        const char* stages;
        const char* firstStage;
    } cases[] = {
        {2, "N/A", "N/A", "N/A", "N/A", "NA", "  NA"},
        {3, "Loosening", "N/A", "N/A", "N/A", "NA", "  NA"},
        {4, "Loosening", "Part two                 ", "N/A", "N/A", "NA", "  NA"},
        {5, "Loosening", "Part two                 ", "E123", "N/A", "NA", "  NA"},
        {6, "Loosening", "Part two                 ", "E123", "-1.50", "NA", "  NA"},
        {998, "Loosening", "Part two                 ", "E123", "-1.50", "8", "0.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        // The prefix is zero-padded to three digits (002 to 006), or 998 as written.
        const ResultWindowTexts window =
            DecodeStoredResult(std::string(c.revision == 998 ? "998" : "00" + std::to_string(c.revision)) +
                               LongResult().text());
        // The caption numbers come from 0001 at offset 2 and 02 at offset 8, without leading
        // zeros, followed by the untrimmed station text.
        EXPECT_EQ(window.caption, "Result from (1,2) Station 7               X");
        EXPECT_EQ(Label(window, "vin"), "VIN-123");
        EXPECT_EQ(Label(window, "job"), "J12");
        EXPECT_EQ(Label(window, "pid"), "P5");
        EXPECT_EQ(Label(window, "strat"), "Torque con/Angle mon");
        EXPECT_EQ(Label(window, "tstat"), "Ok");
        // The window shows Ok as Lime, and angle status 0 as Yellow where the panel showed
        // fuchsia.
        EXPECT_EQ(window.labels.at("tstat").color, ResultColor::Lime);
        EXPECT_EQ(Label(window, "anstat"), "Low");
        EXPECT_EQ(window.labels.at("anstat").color, ResultColor::Yellow);
        EXPECT_EQ(Label(window, "anRdstat"), "High");
        EXPECT_EQ(Label(window, "tq"), "12.34");
        EXPECT_EQ(Label(window, "tid"), "4711");
        // Each newer revision fills one more field and leaves the rest N/A, and the stages read NA
        // until 998. part2 keeps its trailing blanks while the VIN is trimmed.
        EXPECT_EQ(Label(window, "type"), c.type);
        EXPECT_EQ(Label(window, "part2"), c.part2);
        EXPECT_EQ(Label(window, "ED"), c.ed);
        EXPECT_EQ(Label(window, "pvtCompTq"), c.pvt);
        EXPECT_EQ(Label(window, "Nos"), c.stages);
        EXPECT_EQ(Label(window, "mtq1"), c.firstStage);
    }
}

TEST(TighteningResult, MultistageShowsOnlyValidStages) {
    const ResultWindowTexts three = DecodeStoredResult("998" + LongResult().text());
    // Novs comes from the 03 at 512 and Nos from the 08 at 508. Stages past the valid count show
    // NA after two blanks.
    EXPECT_EQ(Label(three, "Novs"), "3");
    EXPECT_EQ(Label(three, "mtq3"), "0.30");
    EXPECT_EQ(Label(three, "man3"), "3");
    EXPECT_EQ(Label(three, "mtq4"), "  NA");
    EXPECT_EQ(Label(three, "man8"), "  NA");
    const ResultWindowTexts none = DecodeStoredResult("998" + LongResult().At(508, "08").At(512, "00").text());
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Label(none, "mtq" + std::to_string(n)), "  NA");
    // A valid count of 12 still yields only eight stage labels.
    const ResultWindowTexts many = DecodeStoredResult("998" + LongResult().At(512, "12").text());
    EXPECT_EQ(Label(many, "mtq8"), "0.80");
    EXPECT_EQ(Label(many, "mtq9"), "<absent>");
}

TEST(TighteningResult, StoredShortAndRevision1Results) {
    Data short999(101);
    short999.At(0, " VIN 9 ").At(25, "07").At(27, "003").At(39, "2");
    // In the short layout the VIN is trimmed, status 2 reads Loose with no colour, and the stage
    // text reads NA without padding.
    const ResultWindowTexts shortWindow = DecodeStoredResult("999" + short999.text());
    EXPECT_FALSE(shortWindow.caption);  // the caption of the result before stays
    EXPECT_EQ(Label(shortWindow, "vin"), "VIN 9");
    EXPECT_EQ(Label(shortWindow, "job"), "J7");
    EXPECT_EQ(Label(shortWindow, "tstat"), "Loose");
    EXPECT_EQ(shortWindow.labels.at("tstat").color, ResultColor::None);
    EXPECT_EQ(Label(shortWindow, "strat"), "N/A");
    EXPECT_EQ(Label(shortWindow, "mtq1"), "NA");

    Data revision1(211);
    revision1.At(2, "0003").At(8, "04").At(66, "09").At(70, "011").At(87, "4").At(201, "0000000042");
    // Stored revision 1 texts read the job at 66 and the pid at 70, and leave the type N/A but
    // mtq1 empty, unlike the other layouts.
    const ResultWindowTexts first = DecodeStoredResult("007" + revision1.text());  // revision 7: revision 1 layout
    EXPECT_TRUE(first.caption && first.caption->starts_with("Result from (3,4) "));
    EXPECT_EQ(Label(first, "job"), "J9");
    EXPECT_EQ(Label(first, "pid"), "P11");
    EXPECT_EQ(Label(first, "tstat"), "Lost trigger");
    EXPECT_EQ(Label(first, "tid"), "42");
    EXPECT_EQ(Label(first, "type"), "N/A");
    EXPECT_EQ(Label(first, "mtq1"), "");
}

}  // namespace
}  // namespace vantrel
