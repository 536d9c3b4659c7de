#pragma once
// Helpers of the programming tests: controls by name, and the entries of a
// send read back from its text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "programming/parameter_table.h"
#include "programming/program_model.h"
#include "protocol/parameter_entry.h"

namespace vantrel::programming::test {

inline ControlId Id(std::string_view control) {
    const std::optional<ControlId> id = FindControl(control);
    EXPECT_TRUE(id.has_value()) << control;
    return id.value_or(0);
}

struct SentEntry {
    int pid = 0;
    int step = 0;
    std::string type, unit, value;
    std::string raw;  // the whole entry as written
};

// The entries of a text of entries; fails the test when the text does not
// consist of exactly the entries it declares.
inline std::vector<SentEntry> ReadEntries(std::string_view text, std::size_t prefixLength) {
    std::vector<SentEntry> entries;
    const auto declared = static_cast<std::size_t>(std::stoi(std::string(text.substr(prefixLength - 3, 3))));
    ParameterEntryReader reader(text.substr(prefixLength));
    for (;;) {
        const std::string_view before = reader.rest();
        const std::optional<ReadEntry> entry = reader.Next();
        if (!entry) break;
        EXPECT_TRUE(entry->complete());
        entries.push_back({entry->pid, entry->step, std::string(entry->dataType), std::string(entry->unit),
                           std::string(entry->value),
                           std::string(before.substr(0, before.size() - reader.rest().size()))});
    }
    EXPECT_TRUE(reader.rest().empty()) << "left over: " << reader.rest();
    EXPECT_EQ(entries.size(), declared);
    return entries;
}

// MID 2500 texts start with "001" and the count.
inline std::vector<SentEntry> DownloadEntries(std::string_view text) {
    EXPECT_EQ(text.substr(0, 3), "001");
    return ReadEntries(text, 6);
}

// The entry a full send writes for one control.
inline std::string FullSendEntry(const ProgramModel& model, std::string_view control) {
    const ParameterRow& row = ParameterRows()[Id(control)];
    for (const SentEntry& entry : DownloadEntries(model.FullSend()))
        if (entry.pid == row.pid && entry.step == row.step) return entry.raw;
    ADD_FAILURE() << control << " not sent";
    return {};
}

inline std::vector<int> Pids(const std::vector<SentEntry>& entries) {
    std::vector<int> pids;
    for (const SentEntry& entry : entries) pids.push_back(entry.pid);
    return pids;
}

// A program data upload of the given entries.
inline std::string Upload(const std::vector<std::string>& entries) {
    std::string data = "001";
    const std::string count = std::to_string(entries.size());
    data += std::string(3 - count.size(), '0') + count;
    for (const std::string& entry : entries) data += entry;
    return data;
}

inline std::string Entry(int pid, std::string_view type, std::string_view unit, int step, std::string_view value) {
    return ParameterEntryText({pid, type, unit, step}, value);
}

// A program as a controller uploads it for set 1 to 9: tool type 1, speeds in
// percent (50, 25, 10) with a tool maximum speed of 1200 rpm.
inline std::string SimProgram(char pset = '1') {
    std::string data =
        "001013"
        "012030010100000001"
        "01001011040000000Sim program"
        "01000001010000000P"
        "01003019040000000" "2026-01-01:00:00:00"
        "012040040310100001200"
        "021030010100000000"
        "020520040180000015000"
        "020520040180000022500"
        "020550040180000001000"
        "020000040300100002" "5.0"
        "020600010100000001"
        "010020010100000002"
        "001000010100000005";
    data[data.find('P')] = pset;
    return data;
}

}  // namespace vantrel::programming::test
