// The programming subsystem's handlers of the program data upload (MID 2501)
// and the job data upload (MID 0033).
#include "programming/program_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace vantrel::programming {
namespace {

using test::Entry;
using test::SimProgram;
using test::Upload;

// What a handler did, in order.
struct Recorded : HandlerOutput {
    // Each override appends a readable step, so tests compare the whole call sequence in order.
    // Every status must also go to the event panel.
    void Status(StatusPanel panel, const std::string& text) override {
        EXPECT_EQ(panel, kEventPanel);
        steps.push_back("status " + text);
    }
    void Enable(std::string_view control) override { steps.push_back("enable " + std::string(control)); }
    void WithholdAcknowledge() override { steps.push_back("withhold acknowledge"); }
    // Records arrive type-erased; any_cast on a pointer gives null for another type. The two
    // branches sort program and job records, and any other type fails the test.
    void Deliver(std::any record) override {
        if (const auto* program = std::any_cast<ProgramDataUploaded>(&record)) {
            steps.push_back("record");
            records.push_back(*program);
        } else if (const auto* job = std::any_cast<JobDataUploaded>(&record)) {
            steps.push_back("job record");
            jobs.push_back(*job);
        } else {
            ADD_FAILURE() << "a record of another type: " << record.type().name();
        }
    }
    std::vector<std::string> steps;
    std::vector<ProgramDataUploaded> records;
    std::vector<JobDataUploaded> jobs;
};

// Builds a fresh registry per call, requires no MID to be registered twice, and runs the handler
// for mid on the telegram. With no handler, it returns an empty record.
Recorded Handle(const std::string& data, int mid = 2501, int revision = 1) {
    HandlerRegistry registry;
    RegisterProgrammingHandlers(registry);
    EXPECT_TRUE(registry.duplicates().empty());
    ParsedTelegram telegram;
    telegram.mid = mid;
    telegram.revision = revision;
    telegram.data = data;
    Recorded out;
    const TelegramHandler* handler = registry.Find(mid);
    EXPECT_NE(handler, nullptr);
    if (handler) (*handler)(telegram, out);
    return out;
}

TEST(ProgramHandlers, AParameterSetIsAcknowledgedDeliveredAndEnablesItsView) {
    // A type-1 upload for set 5 is acknowledged, delivered and its view enabled, in that order.
    // The summary takes the set id, the name and the maximum speed 1200 from the data, with all 13
    // declared entries whole.
    const Recorded out = Handle(SimProgram('5'));
    EXPECT_EQ(out.steps, (std::vector<std::string>{"status Program data Pset Ack", "record", "enable prpsetdataview"}));
    ASSERT_EQ(out.records.size(), 1u);
    const ProgramDataUploaded& uploaded = out.records[0];
    EXPECT_EQ(uploaded.dataType, 1);
    EXPECT_EQ(uploaded.data, SimProgram('5'));
    ASSERT_TRUE(uploaded.parameterSet);
    EXPECT_EQ(uploaded.parameterSet->psetId, "5");
    EXPECT_EQ(uploaded.parameterSet->psetName, "Sim program");
    EXPECT_EQ(uploaded.parameterSet->toolMaxSpeed, 1200.0f);
    EXPECT_EQ(uploaded.parameterSet->declaredEntries, 13);
    EXPECT_EQ(uploaded.parameterSet->wholeEntries, 13);
}

// Only what the program window's fill takes is acknowledged as a parameter set.
TEST(ProgramHandlers, OtherTypesAreNotSupportedAndStillDelivered) {
    // The first characters give dataType: "003" yields 3 and "002" yields 2. "1  000" still yields
    // 1 but is not supported, and empty or non-numeric data yields 0. None of them gets a summary.
    const struct {
        const char* data;
        int dataType;
    } cases[] = {{"003000", 3}, {"002001" "012030010100000001", 2}, {"1  000", 1}, {"", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const Recorded out = Handle(c.data);
        EXPECT_EQ(out.steps, (std::vector<std::string>{"status Program data Not supported", "record"}));
        ASSERT_EQ(out.records.size(), 1u);
        EXPECT_EQ(out.records[0].dataType, c.dataType);
        EXPECT_EQ(out.records[0].data, c.data);
        EXPECT_FALSE(out.records[0].parameterSet);
    }
}

// Summaries use only whole entries. Cutting the upload to 44 characters leaves the name entry
// whole but the set-id entry short, so only one entry counts and no id is taken.
TEST(ProgramHandlers, TheSummaryCountsOnlyWholeEntries) {
    const struct {
        const char* name;
        std::string data;
        std::optional<std::string> psetId;
        std::optional<std::string> psetName;
        std::optional<float> toolMaxSpeed;
        int declared;
        int whole;
    } cases[] = {
        {"no entries", "001000", std::nullopt, std::nullopt, std::nullopt, 0, 0},
        {"the set's entry cut short", Upload({Entry(1001, "04", "000", 0, "Set"), Entry(1000, "01", "000", 0, "12")}).substr(0, 44),
         std::nullopt, "Set", std::nullopt, 2, 1},
        {"more declared than present", "001005" + Entry(1000, "01", "000", 0, "7"), "7", std::nullopt, std::nullopt, 5, 1},
        {"an unusable maximum speed", Upload({Entry(1204, "03", "101", 0, "nan")}), std::nullopt, std::nullopt,
         std::nullopt, 1, 1},
        {"the last of a PID stands", Upload({Entry(1204, "03", "101", 0, "900"), Entry(1204, "03", "101", 0, "1500.5")}),
         std::nullopt, std::nullopt, 1500.5f, 2, 2},
    };
    // Also pinned: five declared entries with one present counts 1 whole. A whole "nan" speed
    // gives no speed. When a PID repeats, the later value, 1500.5, wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Recorded out = Handle(c.data);
        ASSERT_EQ(out.records.size(), 1u);
        ASSERT_TRUE(out.records[0].parameterSet);
        const ProgramDataSummary& summary = *out.records[0].parameterSet;
        EXPECT_EQ(summary.psetId, c.psetId);
        EXPECT_EQ(summary.psetName, c.psetName);
        EXPECT_EQ(summary.toolMaxSpeed, c.toolMaxSpeed);
        EXPECT_EQ(summary.declaredEntries, c.declared);
        EXPECT_EQ(summary.wholeEntries, c.whole);
    }
}

// Whatever the data field holds, it is acknowledged and handed on as
// received: the window decodes it (and bounds its reading) where it shows it.
TEST(ProgramHandlers, AJobDataUploadIsAcknowledgedDeliveredAsReceivedAndEnablesItsView) {
    const struct {
        const char* name;
        int revision;
        std::string data;
    } cases[] = {
        {"the simulator's job", 1,
         "0101" "02Simulated job            " "030" "040030" "0500060" "060" "070" "080" "090" "100" "110" "1203"
         "13" "01:001:1:05;01:002:0:10;01:003:0:02;"},
        {"revision 0, empty", 0, ""},
        {"revision 3, cut short", 3, "010042" "02Jo"},
    };
    // At revisions 0, 1 and 3, whatever the data (empty, cut short or full), the same three steps
    // run. The record keeps the revision and data unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Recorded out = Handle(c.data, 33, c.revision);
        EXPECT_EQ(out.steps, (std::vector<std::string>{"status Job data Ack", "job record", "enable JobDataView"}));
        ASSERT_EQ(out.jobs.size(), 1u);
        EXPECT_EQ(out.jobs[0].revision, c.revision);
        EXPECT_EQ(out.jobs[0].data, c.data);
    }
}

}  // namespace
}  // namespace vantrel::programming
