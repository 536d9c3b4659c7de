/*
 * OperationEntry passes ParameterEntryText a fixed "02" field and a three-digit unit, and Entries
 * puts a three-digit count in front of a list of entries. OverallText and ObjectText hold each
 * fixed field as text, with defaults that decode cleanly so a test changes only the field it is
 * about; text() joins them in telegram order. A non-empty objectCount or entryCount replaces the
 * real count, so a test can announce more items than follow.
 */
#pragma once
// Builds MID 1201 and 1202 data fields the way a controller lays them out, for
// the operation result tests.
#include <string>
#include <string_view>
#include <vector>

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"

namespace vantrel::testing {

inline std::string OperationEntry(int pid, std::string_view value, int unit = 0, int step = 0) {
    const std::string unitText = ZeroPadded(unit, 3);
    return ParameterEntryText({pid, "02", unitText, step}, value);
}

inline std::string Entries(const std::vector<std::string>& entries, std::string count = {}) {
    // ZeroPadded turns two entries into "002".
    std::string out = count.empty() ? ZeroPadded(static_cast<long long>(entries.size()), 3) : count;
    for (const std::string& entry : entries) out += entry;
    return out;
}

struct OverallText {
    std::string messages = "003";
    std::string number = "001";
    std::string resultId = "0000000042";
    std::string time = "2026-05-06:07:08:09";
    std::string status = "1";
    std::string type = "00";
    // Each object is a four-digit id followed by a one-digit status.
    std::vector<std::string> objects{"00011", "00020"};
    std::string objectCount;  // empty: the number of objects
    std::vector<std::string> entries;
    std::string entryCount;

    std::string text() const {
        std::string out = messages + number + resultId + time + status + type +
                          (objectCount.empty() ? ZeroPadded(static_cast<long long>(objects.size()), 3) : objectCount);
        for (const std::string& object : objects) out += object;
        return out + Entries(entries, entryCount);
    }
};

struct ObjectText {
    std::string messages = "003";
    std::string number = "002";
    std::string resultId = "0000000042";
    std::string objectId = "0001";
    std::vector<std::string> entries;
    std::string entryCount;

    std::string text() const { return messages + number + resultId + objectId + Entries(entries, entryCount); }
};

}  // namespace vantrel::testing
