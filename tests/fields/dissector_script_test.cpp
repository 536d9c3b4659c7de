// The generated dissector, run by an independent reader of captures, shows
// every telegram's fields as the field view does: the same names, values and
// order, for received and sent layouts, framed or not.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "capture/pcapng_file.h"
#include "capture/tshark_packets.h"
#include "fields/dissector_script.h"
#include "fields/telegram_fields.h"
#include "sim/classic_pset.h"
#include "sim/histogram_data.h"
#include "sim/io_data.h"
#include "sim/event_data.h"
#include "sim/operation_results.h"
#include "sim/program_store.h"
#include "sim/reply_table.h"
#include "sim/revision_replies.h"
#include "sim/tool_status_data.h"
#include "sim/trace_data.h"
#include "telegram_text.h"

namespace vantrel {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Drops trailing spaces, LF and CR so that padded field values and CRLF output from the external
// tool compare equal to the field view's text.
std::string RightTrimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}


// The rows under each packet's "Vantrel telegram" tree of `tshark -V`.
std::vector<Rows> DissectedRows(const std::string& text) {
    // Each packet becomes one list of rows; packets stay in capture order, which is what lets the
    // tests index them alongside their inputs.
    std::vector<Rows> packets;
    bool inside = false;
    std::size_t start = 0;
    // A last line without a newline still gets parsed: end becomes the text size and start then
    // passes it, ending the loop.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // A line beginning "Vantrel telegram" opens a new packet; indented lines after it are its
        // rows, and any other line closes it.
        if (line.rfind("Vantrel telegram", 0) == 0) {
            packets.emplace_back();
            inside = true;
        } else if (inside && line.rfind("    ", 0) == 0) {
            const std::size_t colon = line.find(": ");
            // An indented line without ": " is skipped but keeps the packet open. A
            // deeper-indented line keeps everything after the first four spaces, so its name
            // starts with the extra spaces.
            if (colon == std::string::npos) continue;
            // For "    MID: 0061" the row is {"MID", "0061"}: the name runs from column 4 to the
            // colon, and the value is trimmed the same way as the field view's values.
            packets.back().push_back({line.substr(4, colon - 4), RightTrimmed(line.substr(colon + 2))});
        } else {
            inside = false;
        }
    }
    return packets;
}

// Gives the expected rows for the same bytes and direction, trimmed exactly as the dissected
// values are, so the two sides compare row by row.
Rows FieldViewRows(const std::string& bytes, TelegramDirection direction = TelegramDirection::Received) {
    Rows rows;
    for (const TelegramField& field : DescribeTelegram(bytes, direction))
        rows.push_back({field.name, RightTrimmed(field.value)});
    return rows;
}

class DissectorScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping before folder_ is set leaves it empty, and TearDown then removes nothing.
        if (!testing::TsharkInstalled()) GTEST_SKIP() << "tshark is not installed (scripts/setup installs it)";
        // The process id and test name keep the folders of concurrent runs and of separate tests
        // apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vantrel-dissector-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The generated script is written fresh for every test, so each test runs against the
        // current generator.
        std::ofstream(folder_ / "vantrel.lua") << vantrel::DissectorScript();
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Writes the records as one pcapng capture and dissects them with "-O vantrel -V", which
    // expands only the vantrel tree; other protocol layers print unindented headers that end each
    // packet's rows.
    std::vector<Rows> Dissect(const std::vector<CaptureRecord>& records) {
        const std::string capture = (folder_ / "capture.pcapng").string();
        std::string error;
        EXPECT_TRUE(WritePcapngFile(capture, records, &error)) << error;
        return DissectedRows(Tshark({"-r", QString::fromStdString(capture), "-O", "vantrel", "-V"}));
    }

    // tshark with the script loaded.
    std::string Tshark(const QStringList& arguments) {
        std::string error;
        // "-X lua_script:" loads the generated script into tshark. On failure the expectation
        // fails and an empty string is returned, so the later size assertion fails instead of the
        // test crashing.
        const std::optional<std::string> output = testing::TsharkOutput(
            QStringList{"-X", "lua_script:" + QString::fromStdString((folder_ / "vantrel.lua").string())} + arguments,
            &error);
        EXPECT_TRUE(output) << error;
        return output.value_or("");
    }

    std::filesystem::path folder_;
};

// Every record has the same timestamp and endpoint; only the bytes and the direction vary, and
// they are the only inputs that affect the dissection.
CaptureRecord Record(std::string bytes, TelegramDirection direction) {
    return {1'700'000'000'000'000, direction, "127.0.0.1:4545", std::move(bytes)};
}

TEST_F(DissectorScript, ShowsEveryTelegramAsTheFieldViewDoes) {
    // A revision 2 result built on blank data, with each field placed at its offset.
    const std::string result2 = test::Telegram(61, 2,
        test::BlankData(309).At(0, "010001020003My Controller             04VIN-42                   05")
            .At(66, "0012").At(72, "003").At(77, "01").At(100, "1").At(103, "0").At(106, "1").At(109, "0")
            .At(112, "1").At(139, "002000").At(147, "003000").At(155, "002500").At(163, "002510")
            .At(171, "00090").At(178, "00270").At(185, "00180").At(192, "00181").At(283, "0000004711").text());
    const std::string result1 = test::Telegram(61, 1,
        test::BlankData(211).At(2, "0001").At(39, "VIN-7").At(66, "01").At(70, "004").At(87, "0").At(90, "1")
            .At(93, "1").At(120, "-00150").At(149, "00042").text());
    // The same telegram wrapped in framing bytes, so framed input must dissect like unframed
    // input.
    const std::string framed = "\x02" + test::Telegram(5, 1, "0060") + "\x03";
    const struct Case {
        std::string bytes;
        TelegramDirection direction;
    } cases[] = {
        {result2, TelegramDirection::Received},
        {result1, TelegramDirection::Received},
        {test::Telegram(4, 1, "001897"), TelegramDirection::Received},
        {framed, TelegramDirection::Received},
        {test::Telegram(18, 1, "003"), TelegramDirection::Sent},
        {test::Telegram(60, 1, ""), TelegramDirection::Sent},
        {test::Telegram(9999, 1, ""), TelegramDirection::Sent},
        {"no telegram at all", TelegramDirection::Received},
        {test::Telegram(7777, 1, "unknown data"), TelegramDirection::Received},
        // The link error differs by direction.
        {test::Telegram(9998, 1, "00610003"), TelegramDirection::Received},
        {BuildTelegram({9998, 1, true, 7}, "0003"), TelegramDirection::Sent},
    };
    std::vector<CaptureRecord> records;
    for (const Case& c : cases) records.push_back(Record(c.bytes, c.direction));
    const std::vector<Rows> dissected = Dissect(records);
    // Every record must give exactly one tree, including the bytes that are no telegram and the
    // unknown MID.
    ASSERT_EQ(dissected.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].bytes);
        // For each case, the names, values and order the dissector shows must equal what the field
        // view shows.
        EXPECT_EQ(dissected[i], FieldViewRows(cases[i].bytes, cases[i].direction));
    }
    // The fields a person looks for first, with the analyser's own names.
    const std::string fields =
        Tshark({"-r", QString::fromStdString((folder_ / "capture.pcapng").string()), "-c", "1", "-T", "fields", "-e",
                "vantrel.torque", "-e", "vantrel.angle", "-e", "vantrel.tightening_status"});
    EXPECT_EQ(RightTrimmed(fields), "25.10\t181\tOk");
}

// The reader shows a long text cut, its label marked " [truncated]": where
// the field view's value begins with what it shows, the row is taken whole.
Rows WithoutTruncation(Rows dissected, const Rows& shown) {
    // Only a row whose name is the mark followed by the field view's name at the same index is
    // considered; any other mismatch is left for the comparison to report.
    constexpr std::string_view kMark = " [truncated]";
    for (std::size_t i = 0; i < dissected.size() && i < shown.size(); ++i) {
        auto& [name, value] = dissected[i];
        if (!name.starts_with(kMark) || name.substr(kMark.size()) != shown[i].first) continue;
        // The row is replaced only when the cut value is a prefix of the full one, so truncation
        // is forgiven but differing text is not.
        if (shown[i].second.starts_with(value)) dissected[i] = shown[i];
    }
    return dissected;
}

// The I/O, selector, tag, histogram, operation and trace telegrams as the simulator sends them.
TEST_F(DissectorScript, ShowsStatusAndResultTelegramsAsTheFieldViewDoes) {
    // Inputs for the simulator's builders: the operation parts, a 20-sample trace request and
    // default settings.
    const std::vector<sim::OperationPart> operation = sim::OperationParts({});
    sim::TraceRequest trace;
    trace.samples = 20;
    const sim::SimulatorConfig config;
    std::array<sim::IoPoint, sim::kIoLamps> relays{}, inputs{};
    // One relay and one input are set, so the I/O telegram carries both numbers and states.
    relays[0] = {17, true};
    inputs[7] = {284, true};
    // The 24 values of a classic parameter set, reused for all three revisions of MID 0013.
    std::array<std::string_view, sim::kClassicPsetFields> psetFields{
        "004", "Wheel nut", "2", "8", "003050", "005000", "004000", "00010", "00090", "00045", "002500", "001234",
        "000500", "000300", "10000", "04000", "02", "1000", "000", "020", "000300", "00000", "09999", "0"};
    const std::string classicPset = sim::ClassicPsetText("00000101", psetFields);
    // All are received-direction telegrams; several MIDs appear more than once with different
    // revisions or damaged data, so each layout variant is covered.
    const std::string telegrams[] = {
        test::Telegram(211, 1, sim::ExternalInputsData({true, false, false, false, false, false, false, true})),
        test::Telegram(215, 1, sim::IoDeviceStatusData(5, relays, inputs)),
        test::Telegram(217, 1, sim::FunctionStatusData(284, true)),
        test::Telegram(221, 1, sim::FunctionStatusData(12, false)),
        test::Telegram(22, 1, sim::LockAtBatchDoneData(true)),
        test::Telegram(251, 1, sim::SelectorSocketsData(2, {true, false, true})),
        test::Telegram(262, 1, sim::ToolTagData("0A1B2CFF")),
        test::Telegram(262, 1, sim::ToolTagData("2cfG Z9")),  // either case, and a pair that is no number
        test::Telegram(263, 1, ""),
        test::Telegram(301, 1, sim::HistogramData({})),
        test::Telegram(121, 1, ""),
        test::Telegram(1201, 1, operation.at(0).data),
        test::Telegram(1202, 1, operation.at(1).data),
        test::Telegram(900, 1, sim::TraceCurve(sim::kAngleTraceType, trace).whole()),
        test::Telegram(901, 1, sim::PlotLimitsData(7, trace.timeStamp)),
        test::Telegram(31, 1, sim::JobListData(1)),
        test::Telegram(31, 2, sim::JobListData(2)),
        test::Telegram(81, 1, "2026-12-13:20:15:00"),
        test::Telegram(700, 1, sim::RadioToolStatusData({{4000, "1"}})),
        test::Telegram(33, 1, sim::JobDataReply({config, {}, 1})),
        test::Telegram(33, 3, sim::JobDataReply({config, {}, 3})),
        // The uploads: parameter set data in its three layouts, program data
        // and mode data with their length-given texts.
        test::Telegram(13, 1, sim::PsetDataInRevision(classicPset, 1)),
        test::Telegram(13, 2, sim::PsetDataInRevision(classicPset, 2)),
        test::Telegram(13, 3, sim::PsetDataInRevision(classicPset, 3)),
        test::Telegram(2501, 1, sim::ProgramDataText(sim::ShortProgram(1))),
        test::Telegram(2501, 1, sim::ProgramDataText(sim::ShortProgram(1)).substr(0, 40)),
        test::Telegram(2603, 1, sim::RuleData(*sim::FindMidRule(2602), {config, {}, 1})),
        test::Telegram(2603, 1, "0003" "05Mode3" "002" "005001000106Bolt A" "012002001000"),
        test::Telegram(2603, 1, "0003" "20Mode"),
        test::Telegram(242, 1, "Line 4 start"),
        test::Telegram(401, 1, "1"),
        test::Telegram(74, 1, "E404"),
        test::Telegram(26, 1, "002001002"),
        test::Telegram(28, 1, "001 Stage"),
    };
    std::vector<CaptureRecord> records;
    for (const std::string& telegram : telegrams) records.push_back(Record(telegram, TelegramDirection::Received));
    const std::vector<Rows> dissected = Dissect(records);
    ASSERT_EQ(dissected.size(), std::size(telegrams));
    for (std::size_t i = 0; i < std::size(telegrams); ++i) {
        SCOPED_TRACE(telegrams[i]);
        // Truncated rows are replaced first, then the whole list must equal the field view, which
        // keeps the check strict on names, order and every value that is not cut.
        EXPECT_EQ(WithoutTruncation(dissected[i], FieldViewRows(telegrams[i])), FieldViewRows(telegrams[i]));
    }
}

}  // namespace
}  // namespace vantrel
