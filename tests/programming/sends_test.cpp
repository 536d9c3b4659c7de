// The full, changed and dynamic selection sends: which entries, in which
// order, behind which prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "program_fixture.h"
#include "programming/program_model.h"

namespace vantrel::programming {
namespace {

using test::DownloadEntries;
using test::Id;
using test::Pids;
using test::ReadEntries;
using test::SimProgram;

// The three entries that Fill leaves identifying the set of SimProgram('2'). Both sends below
// carry them: the changed send puts "001003" in front of them, and the dynamic selection puts
// "003".
constexpr std::string_view kLoadedIdentity =
    "012030010100000001" "01001011040000000Sim program" "010000010100000002";

// True when pid occurs anywhere in pids. Used to check single entries without fixing their place
// in a send.
bool Has(const std::vector<int>& pids, int pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

// Maps each control of a send order to its row's pid. The result is the pid sequence a send must
// follow when every row of that order is present.
std::vector<int> OrderPids(std::span<const ControlId> order) {
    std::vector<int> pids;
    for (ControlId control : order) pids.push_back(ParameterRows()[control].pid);
    return pids;
}

// Every control changed by the user: a text typed or an entry chosen.
ProgramModel EverythingChanged() {
    // A fresh model. Every control marked below comes from the user's edits alone, with no load.
    ProgramModel model;
    // The loop below reaches EDynPsetId again and overwrites this "5" with "1". Setting it first
    // only makes the name edit acceptable.
    model.EditText(Id("EDynPsetId"), "5");  // before the name, which needs it
    // Covers every row of ParameterRows, not just the program rows. List controls choose their
    // second entry and text controls take "1". Each edit must give no error, and a failing one
    // reports its control.
    for (ControlId control = 0; control < ParameterRows().size(); ++control) {
        const ParameterRow& row = ParameterRows()[control];
        if (row.control == kSpeedUnitControl) continue;  // a unit change, tested on its own
        if (KindOf(row) == ControlKind::List)
            EXPECT_EQ(model.SelectEntry(control, 1).error, "") << row.control;
        else
            EXPECT_EQ(model.EditText(control, "1").error, "") << row.control;
    }
    return model;
}

// Holds for a fresh model and for a fully edited one. The full send ignores marks: it always
// writes "001111" and then every row in FullSendOrder.
TEST(FullSend, WritesEveryRowBehindTheCount) {
    ProgramModel model;
    for (const ProgramModel& state : {model, EverythingChanged()}) {
        const std::string text = state.FullSend();
        EXPECT_EQ(text.substr(0, 6), "001111");
        EXPECT_EQ(Pids(DownloadEntries(text)), OrderPids(FullSendOrder()));
    }
}

// Nothing is marked in either model, yet the changed send is never empty: the count is 003 and the
// identity entries follow.
TEST(ChangedSends, NothingMarkedWritesTheSetsIdentityOnly) {
    ProgramModel fresh;
    // A fresh model writes -1 in its first identity entry, followed by an empty name entry and an
    // empty number entry.
    EXPECT_EQ(fresh.ChangedSend(), "001003" "01203002010000000-1" "01001000040000000" "01000000010000000");

    ProgramModel loaded;
    loaded.Fill(SimProgram('2'));
    EXPECT_EQ(loaded.ChangedSend(), "001003" + std::string(kLoadedIdentity));
    // The dynamic send takes set number 2 from the load. Its text is the same three entries behind
    // the bare count "003", with no "001" in front.
    const DynamicSend dynamic = loaded.DynamicSelectionSend();
    EXPECT_EQ(dynamic.error, "");
    EXPECT_EQ(dynamic.psetId, 2);
    EXPECT_EQ(dynamic.downloadText, "003" + std::string(kLoadedIdentity));
}

TEST(ChangedSends, ChangedValueAfterALoad) {
    ProgramModel model;
    model.Fill(SimProgram('2'));
    // One edit after the load adds a fourth entry, ending in the typed "30". This raises the count
    // from 003 to 004.
    model.EditText(Id("EtqTarget"), "30");
    const std::string changed =
        "00100401203001010000000101001011040000000Sim program0100000101000000020200000203001000030";
    EXPECT_EQ(model.ChangedSend(), changed);
    const DynamicSend dynamic = model.DynamicSelectionSend();
    // DynamicPsetSelectionData puts the set number, padded to "002", in front of the dynamic text,
    // which begins with its own count "004".
    const BuiltData data = DynamicPsetSelectionData("2", dynamic.downloadText);
    EXPECT_EQ(data.data, "00200401203001010000000101001011040000000Sim program0100000101000000020200000203001000030");
    // A send clears no mark: the next one writes the change again.
    EXPECT_EQ(model.ChangedSend(), changed);
    EXPECT_EQ(model.value(Id("EtqTarget")).mark, Mark::Maroon);
}

// Every edited row appears, in ChangedSendOrder for the changed send and in DynamicSendOrder for
// the selection.
TEST(ChangedSends, EveryMarkedRowInEachSendsOrder) {
    const ProgramModel model = EverythingChanged();
    std::vector<int> changed = OrderPids(ChangedSendOrder());
    // EverythingChanged skips SpeedUnit (pid 2103), so its entry is removed from the expected
    // order. Without this the expected list would hold a row that is never marked.
    changed.erase(std::find(changed.begin(), changed.end(), 2103));  // SpeedUnit is not marked
    EXPECT_EQ(Pids(DownloadEntries(model.ChangedSend())), changed);

    const DynamicSend dynamic = model.DynamicSelectionSend();
    ASSERT_EQ(dynamic.error, "");
    std::vector<int> selection = OrderPids(DynamicSendOrder());
    selection.erase(std::find(selection.begin(), selection.end(), 2103));
    // Entries start at offset 3 because the dynamic text has only a three-digit count in front of
    // them.
    EXPECT_EQ(Pids(ReadEntries(dynamic.downloadText, 3)), selection);
}

TEST(ChangedSends, WhatEachSendLeavesOut) {
    ProgramModel model;
    model.EditText(Id("EpsetId"), "4");
    model.EditText(Id("EDynPsetId"), "7");
    model.EditText(Id("EDynPsetName"), "Dyn");
    model.EditText(Id("EGradTqMin"), "1.5");
    model.EditText(Id("EVinNumber"), "VIN123");
    const std::vector<int> full = Pids(DownloadEntries(model.FullSend()));
    const std::vector<int> changed = Pids(DownloadEntries(model.ChangedSend()));
    const DynamicSend dynamic = model.DynamicSelectionSend();
    const std::vector<int> selection = Pids(ReadEntries(dynamic.downloadText, 3));

    // The changed send carries pid 2138 but not pid 10. The selection carries pid 10 but not 2138,
    // so each send leaves out a row the other writes.
    EXPECT_EQ(changed, (std::vector<int>{1203, 1001, 1000, 2138}));
    EXPECT_EQ(selection, (std::vector<int>{1203, 1001, 1000, 10}));
    // The full send has rows 1040 and 1041, which were never edited, but never pid 10. Pid 10 is
    // the VIN, and only the selection carries it.
    EXPECT_TRUE(Has(full, 1040) && Has(full, 1041) && Has(full, 2138));
    EXPECT_FALSE(Has(full, 10));
    // The VIN entry ends the selection: pid 00010, followed by the typed "VIN123".
    EXPECT_TRUE(dynamic.downloadText.ends_with("00010006040000000VIN123"));
}

// After a load SpeedUnit is Green rather than Maroon. Editing a speed therefore leaves pid 2103
// out of the changed send.
TEST(ChangedSends, SpeedUnitOnlyWhenMarked) {
    ProgramModel model;
    model.Fill(SimProgram());
    model.EditText(Id("EStep2Speed"), "30");
    EXPECT_EQ(Pids(DownloadEntries(model.ChangedSend())), (std::vector<int>{1203, 1001, 1000, 2052}));
    // The typed 30 travels as 3000, the same scale at which a shown 50 percent travels as 5000 in
    // the speed unit tests.
    EXPECT_TRUE(model.ChangedSend().ends_with("020520040180000023000"));
}

TEST(DynamicSelection, TheSetNumberMustBeOneTheTelegramCanCarry) {
    struct Case {
        std::string psetId;
        std::string expected;  // the start of the MID 2505 data, or the error
    };
    // The set number must read as an integer from 0 to 999. A leading blank and plus are accepted
    // (" +12" gives "012"). Trailing characters, signs below zero, 1000 and an empty text are
    // refused.
    const Case cases[] = {
        {"7", "007"}, {"0", "000"}, {"999", "999"}, {" +12", "012"},
        {"abc", "Invalid Pset Id"}, {"", "Invalid Pset Id"}, {"1000", "Invalid Pset Id"},
        {"-1", "Invalid Pset Id"}, {"7a", "Invalid Pset Id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psetId);
        ProgramModel model;
        model.EditText(Id("EpsetId"), c.psetId);
        const DynamicSend send = model.DynamicSelectionSend();
        const BuiltData data = DynamicPsetSelectionData(c.psetId, send.downloadText);
        const BuiltData job = PsetInDynamicJobData(c.psetId);
        // On a refused number all three builders return kInvalidPsetId, and the selection data
        // stays empty rather than holding a partial prefix.
        if (c.expected == kInvalidPsetId) {
            EXPECT_EQ(send.error, kInvalidPsetId);
            EXPECT_EQ(data.error, kInvalidPsetId);
            EXPECT_EQ(job.error, kInvalidPsetId);
            EXPECT_EQ(data.data, "");
        } else {
            EXPECT_EQ(send.error, "");
            // An accepted number is padded to three digits, and the rest of the data is exactly
            // the dynamic send's text.
            EXPECT_EQ(data.data.substr(0, 3), c.expected);
            EXPECT_EQ(data.data.substr(3), send.downloadText);
            // PsetInDynamicJobData returns the padded three digits alone.
            EXPECT_EQ(job.data, c.expected);
        }
    }
}

}  // namespace
}  // namespace vantrel::programming
