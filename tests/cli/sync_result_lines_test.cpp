/*
 * Checks the one-line text of a sync result: the panel values first, then every spindle record
 * separated by " | ". It uses sync data built by hand and decoded by both DecodeSyncResult and
 * DecodeSyncResultTexts.
 */
#include "cli/sync_result_lines.h"

#include <gtest/gtest.h>

#include "results/sync_result.h"

namespace vantrel::cli {
namespace {

// A sync result with the count at 2, the status at 151 and the records from 154.
SyncResultReceived Sync(std::string_view count, std::string_view records) {
    // Lays out 154 blank characters, writes the count at 2, the time at 123 and the status '1' at
    // 151, then appends the spindle records. Each record takes 19 characters. For example, "0101"
    // "1" "1" "001234" "1" "00180" prints as "1/1 Ok Tq Ok 12.34 An Ok 180".
    std::string data(154, ' ');
    data.replace(2, 2, count);
    data.replace(123, 19, "2026-12-12:10:11:12");
    data[151] = '1';
    data += records;
    return {"001" + data, DecodeSyncResult(data), DecodeSyncResultTexts(data)};
}

TEST(SyncResultLine, PanelValuesThenEverySpindle) {
    struct Case {
        const char* name;
        SyncResultReceived sync;
        const char* line;
    };
    const Case cases[] = {
        {"three spindles", Sync("03", "0101" "1" "1" "001234" "1" "00180" "0202" "3" "0" "001000" "2" "00007"
                                      "0303" "0" "2" "000050" "0" "00001"),
         "sync result: 2026-12-12:10:11:12 SYNC Ok torque 12.34 angle 180 spindles 3: "
         "1/1 Ok Tq Ok 12.34 An Ok 180 | 2/2 Inc Tq Low 10.00 An High 7 | 3/3 Nok Tq High 0.50 An Low 1"},
        {"more announced than there", Sync("05", "0101" "1" "1" "001234" "1" "00180"),
         "sync result: 2026-12-12:10:11:12 SYNC Ok torque 12.34 angle 180 spindles 1 (5 announced): "
         "1/1 Ok Tq Ok 12.34 An Ok 180"},
        {"none", Sync("00", ""), "sync result: 2026-12-12:10:11:12 SYNC Ok torque 0.00 angle 0 spindles 0"},
    };
    // The second case announces 5 spindles but holds one record, so the line says "spindles 1 (5
    // announced)".
    for (const Case& c : cases) EXPECT_EQ(SyncResultLine(c.sync), c.line) << c.name;
}

}  // namespace
}  // namespace vantrel::cli
