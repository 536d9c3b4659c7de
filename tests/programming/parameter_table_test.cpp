// The parameter table and what hangs off it: faults here send a wrong byte.
#include "programming/parameter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "program_fixture.h"

namespace vantrel::programming {
namespace {

using test::Id;

// Pins the table's size: ProgramRows has 111 rows and IdentifierRows 5. The program rows' send
// rules split into 78 text, 25 position, 2 position-plus-one and 6 speed. These add up to 111, so
// a row with any other rule would break the sum.
TEST(ParameterTable, HoldsTheFullSendAndTheIdentifierRows) {
    EXPECT_EQ(ProgramRows().size(), 111u);
    EXPECT_EQ(IdentifierRows().size(), 5u);
    std::map<SendRule, int> counts;
    for (const ParameterRow& row : ProgramRows()) ++counts[row.send];
    EXPECT_EQ(counts[SendRule::Text], 78);
    EXPECT_EQ(counts[SendRule::Position], 25);
    EXPECT_EQ(counts[SendRule::PositionPlusOne], 2);
    EXPECT_EQ(counts[SendRule::Speed], 6);
}

// Runs over ParameterRows rather than ProgramRows. Each (pid, step) pair and each control name
// must occur once; insert returns false in second on a duplicate, and the streamed values name the
// offender.
TEST(ParameterTable, PidAndStepNameOneRowAndControlsAreUnique) {
    std::set<std::pair<int, int>> keys;
    std::set<std::string_view> controls;
    std::map<int, std::set<int>> stepsByPid;
    for (const ParameterRow& row : ParameterRows()) {
        EXPECT_TRUE(keys.insert({row.pid, row.step}).second) << row.pid << "/" << row.step;
        EXPECT_TRUE(controls.insert(row.control).second) << row.control;
        stepsByPid[row.pid].insert(row.step);
    }
    // An upload entry finds its row by PID alone unless the PID has steps.
    for (const auto& [pid, steps] : stepsByPid) {
        // Only PIDs with several steps are checked. A PID with a single row may sit on any step,
        // as 2055 does on step 7 below.
        if (steps.size() > 1) {
            EXPECT_FALSE(steps.count(0)) << pid;
        }
    }
    // Lookup by PID and step: 2052 answers on steps 1 and 2, while steps 0 and 3 find nothing
    // rather than a neighbouring row.
    EXPECT_EQ(FindControl(2052, 1), Id("EStep1Speed"));
    EXPECT_EQ(FindControl(2052, 2), Id("EStep2Speed"));
    EXPECT_FALSE(FindControl(2052, 0));
    EXPECT_FALSE(FindControl(2052, 3));
    // 2055's only row is on step 7, so the lookup must match the step stored in the row, not
    // assume 0.
    EXPECT_EQ(FindControl(2055, 7), Id("ESoftStartSpeed"));
    // stepsByPid holds the PID of every row, so a count of zero means no row exists for any
    // read-only PID.
    for (const ReadOnlyPid& readOnly : ReadOnlyPids()) EXPECT_FALSE(stepsByPid.count(readOnly.pid)) << readOnly.pid;
}

// Every row's data type is one of four codes. Speed rows carry kSpeedRuleUnit, fill by the speed
// rule and need a unit label; every other row uses one of the five fixed unit codes.
TEST(ParameterTable, CodesAreTheProtocolsAndSpeedsChooseTheirUnit) {
    const std::set<std::string_view> types{"01", "03", "04", "06"};
    const std::set<std::string_view> units{"000", "001", "050", "200", "800"};
    std::vector<std::string_view> speedRows;
    for (const ParameterRow& row : ParameterRows()) {
        EXPECT_TRUE(types.count(row.type)) << row.control;
        if (row.send == SendRule::Speed) {
            EXPECT_EQ(row.unit, kSpeedRuleUnit) << row.control;
            EXPECT_EQ(row.fill, FillRule::Speed) << row.control;
            EXPECT_FALSE(row.unitLabel.empty()) << row.control;
            speedRows.push_back(row.control);
        } else {
            EXPECT_TRUE(units.count(row.unit)) << row.control;
        }
    }
    // The speed rows and SpeedConversionOrder must name the same controls. Both are sorted, so
    // order does not matter, but the vector comparison still counts repeats: a control listed
    // twice in the conversion order fails.
    std::vector<std::string_view> converted(SpeedConversionOrder().begin(), SpeedConversionOrder().end());
    std::sort(speedRows.begin(), speedRows.end());
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ(speedRows, converted);
}

// Exactly 28 list definitions are expected. Each must be on its own control, which must exist and
// be of list kind, with at least two entries, an initial position from -1 to entries minus one,
// and a non-empty initial text.
TEST(ParameterTable, EveryListControlHasItsListAndEveryListItsControl) {
    EXPECT_EQ(ListDefinitions().size(), 28u);
    std::set<std::string_view> listed;
    for (const ListDefinition& list : ListDefinitions()) {
        EXPECT_TRUE(listed.insert(list.control).second) << list.control;
        const std::optional<ControlId> control = FindControl(list.control);
        ASSERT_TRUE(control) << list.control;
        EXPECT_EQ(KindOf(ParameterRows()[*control]), ControlKind::List) << list.control;
        EXPECT_GE(list.entries.size(), 2u) << list.control;
        EXPECT_GE(list.initialPosition, -1);
        EXPECT_LT(list.initialPosition, static_cast<int>(list.entries.size()));
        EXPECT_FALSE(list.initialText.empty());
    }
    // The converse check: each list-kind row must have a definition.
    for (const ParameterRow& row : ParameterRows()) {
        if (KindOf(row) != ControlKind::List) continue;
        EXPECT_TRUE(FindList(row.control)) << row.control;
        // A list row that sends its position must fill by position, and one that fills by position
        // must send it; NotRead and ToolType rows are exempt. For example, a Position send with a
        // text fill fails.
        const bool fillMatchesSend = row.fill == FillRule::NotRead || row.fill == FillRule::ToolType ||
                                     (row.send == SendRule::Position) == (row.fill == FillRule::Position);
        EXPECT_TRUE(fillMatchesSend) << row.control;
    }
}

TEST(ParameterTable, ListsHoldWhatTheControllerMaySend) {
    struct Case {
        std::string_view control;
        std::size_t entries;
        int initialPosition;
    };
    // Entry counts and initial positions of chosen lists. For example, EToolType has 18 entries
    // starting at -1 and RundownAngle has 3 starting at 0.
    const Case cases[] = {
        {"TighteningControlType", 29, -1}, {"EToolType", 18, -1},       {"EBatchCount", 5, -1},
        {"EMeasureAngleAt", 5, -1},        {"RundownAngle", 3, 0},      {"SpeedUnit", 2, 0},
        {"ERotationDirection", 2, 0},      {"EIdentifierTreatment", 5, 0}, {"ESoftStop", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ListDefinition* list = FindList(c.control);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->entries.size(), c.entries);
        EXPECT_EQ(list->initialPosition, c.initialPosition);
    }
    // The loop above returns from the test if either list is missing, so these lookups are
    // dereferenced only when found. "Tool family 17" is EToolType's last entry, index 17 of 18.
    EXPECT_EQ(FindList("ESoftStop")->entries[0], "Yes");
    EXPECT_EQ(FindList("EToolType")->entries[17], "Tool family 17");
}

TEST(ParameterTable, GroupsAndPagesHoldEveryRow) {
    std::map<Group, int> rowsPerGroup;
    std::vector<std::string_view> top;
    for (const ParameterRow& row : ParameterRows()) {
        // Top-group rows are collected in table order and must be exactly these five; every other
        // row is counted under its group.
        if (row.group == Group::Top)
            top.push_back(row.control);
        else
            ++rowsPerGroup[row.group];
    }
    EXPECT_EQ(top, (std::vector<std::string_view>{"EToolType", "EpsetName", "EpsetId", "EDynPsetId", "EDynPsetName"}));
    std::set<Page> pages;
    // Page ids must be unique and include kFirstPageShown. Each group must be on a known page and
    // own at least one row, and GroupOf must return that very definition (same address).
    for (const PageDefinition& page : Pages()) EXPECT_TRUE(pages.insert(page.page).second);
    EXPECT_TRUE(pages.count(kFirstPageShown));
    for (const GroupDefinition& group : Groups()) {
        EXPECT_TRUE(pages.count(group.page)) << group.name;
        EXPECT_GT(rowsPerGroup[group.group], 0) << group.name;
        EXPECT_EQ(&GroupOf(group.group), &group);
    }
    // The loop's operator[] adds an entry for every defined group. Equal sizes therefore mean no
    // row belongs to a group that has no definition.
    EXPECT_EQ(rowsPerGroup.size(), Groups().size());
    // Each top field must be a control; the last-updated field is the one name allowed without a
    // row.
    for (std::string_view field : TopFieldOrder())
        EXPECT_TRUE(FindControl(field) || field == kLastUpdatedField.control) << field;
}

// Thirty-four non-top program rows carry a positive input limit.
TEST(ParameterTable, TypingLimits) {
    int limited = 0;
    for (const ParameterRow& row : ProgramRows())
        if (row.group != Group::Top && row.inputLimit > 0) ++limited;
    EXPECT_EQ(limited, 34);
    const ParameterRow& softStart = ParameterRows()[Id("ESoftStartSpeed")];
    // With true as its second argument, TypingLimit lifts the soft-start speed from 2 characters
    // to kRpmInputLimit. EAbortTime, which has no limit of its own, falls back to kTextLimit, and
    // EpsetName is held to 25.
    EXPECT_EQ(TypingLimit(softStart, false), 2);
    EXPECT_EQ(TypingLimit(softStart, true), kRpmInputLimit);
    EXPECT_EQ(TypingLimit(ParameterRows()[Id("EAbortTime")], false), kTextLimit);
    EXPECT_EQ(TypingLimit(ParameterRows()[Id("EpsetName")], false), 25);
    EXPECT_EQ(ParameterRows()[Id("EMaxCohNok")].initialText, "0");
}

// Positions of PIDs in a send order.
std::vector<int> PidsOf(std::span<const ControlId> order) {
    // Maps a send order of control ids to their rows' PIDs, keeping order and repeats, so send
    // orders can be compared as PID lists.
    std::vector<int> pids;
    for (ControlId control : order) pids.push_back(ParameterRows()[control].pid);
    return pids;
}

// Returns the index of the first occurrence, or the vector's size when the PID is absent. The
// tests use that size (109 or 90) to assert that a PID is not sent.
std::ptrdiff_t At(const std::vector<int>& pids, int pid) {
    return std::find(pids.begin(), pids.end(), pid) - pids.begin();
}

TEST(SendOrders, FullSendIsTheTableOrder) {
    ASSERT_EQ(FullSendOrder().size(), 111u);
    // Position i sends control i, so the full send is the table's 111 rows in order.
    for (std::size_t i = 0; i < FullSendOrder().size(); ++i) EXPECT_EQ(FullSendOrder()[i], i);
}

TEST(SendOrders, ChangedSendMovesThreeRowsAndLeavesOutTheDynamicSet) {
    // 109 is 111 minus PIDs 1040 and 1041, for which At returns the size. The send opens with
    // 1203, 1001, 1000, puts 100 right after 1020, and runs 2142, 2095, 2094, 2143 in sequence.
    const std::vector<int> changed = PidsOf(ChangedSendOrder());
    ASSERT_EQ(changed.size(), 109u);
    EXPECT_EQ(std::vector<int>(changed.begin(), changed.begin() + 3), (std::vector<int>{1203, 1001, 1000}));
    EXPECT_EQ(At(changed, 1040), 109);
    EXPECT_EQ(At(changed, 1041), 109);
    EXPECT_EQ(At(changed, 1020) + 1, At(changed, 100));
    EXPECT_EQ(At(changed, 2142) + 1, At(changed, 2095));
    EXPECT_EQ(At(changed, 2095) + 1, At(changed, 2094));
    EXPECT_EQ(At(changed, 2094) + 1, At(changed, 2143));
    // Everything else keeps the table's order.
    std::vector<int> rest, table;
    // Removing the moved PIDs from the changed order, and those plus 1040 and 1041 from the table,
    // must leave equal lists. Since 1203, 1001 and 1000 are not filtered, the table must also
    // begin with them.
    for (int pid : changed)
        if (pid != 1020 && pid != 2095 && pid != 2094) rest.push_back(pid);
    for (const ParameterRow& row : ProgramRows())
        if (row.pid != 1020 && row.pid != 2095 && row.pid != 2094 && row.pid != 1040 && row.pid != 1041)
            table.push_back(row.pid);
    EXPECT_EQ(rest, table);
}

TEST(SendOrders, DynamicSendStopsAtTheHighSpeedRampThenWritesTheIdentifiers) {
    const std::vector<int> dynamic = PidsOf(DynamicSendOrder());
    const std::vector<int> changed = PidsOf(ChangedSendOrder());
    // The dynamic send is the changed send's first three PIDs, then its run from 2060 to 1024,
    // then the identifier PIDs 10, 12, 13, 14 and 31. That makes 90 entries.
    const auto first = std::find(changed.begin(), changed.end(), 2060);
    const auto last = std::find(changed.begin(), changed.end(), 1024);
    std::vector<int> expected{1203, 1001, 1000};
    // last + 1 makes the copied range include 1024 itself.
    expected.insert(expected.end(), first, last + 1);
    expected.insert(expected.end(), {10, 12, 13, 14, 31});
    EXPECT_EQ(dynamic, expected);
    EXPECT_EQ(dynamic.size(), 90u);
    // 2138 and 2159 fall outside the copied run, so At returns the size, 90.
    EXPECT_EQ(At(dynamic, 2138), 90);  // EGradTqMin
    EXPECT_EQ(At(dynamic, 2159), 90);
}

}  // namespace
}  // namespace vantrel::programming
