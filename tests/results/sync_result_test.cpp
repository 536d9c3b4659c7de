/*
 * Checks DecodeSyncResult, which turns a sync result's data field into two things: a panel of
 * torque and angle values with colours, and a log row with status, time stamp and a stored copy
 * prefixed by 001.
 */
#include "results/sync_result.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A blank sync result with status, torque and angle at their offsets.
std::string SyncData(char ok, char torqueStatus, std::string_view torque, char angleStatus, std::string_view angle) {
    // 172 characters reach exactly the end of the five-digit angle starting at offset 167.
    std::string data(172, ' ');
    data.replace(123, 19, "2026-12-12:10:11:12");
    data[151] = ok;
    data[159] = torqueStatus;
    data.replace(160, 6, torque);
    data[166] = angleStatus;
    data.replace(167, 5, angle);
    return data;
}

TEST(SyncResult, PanelColoursAndLogRow) {
    struct Case {
        char ok, torqueStatus, angleStatus;
        const char* status;
        ResultColor torqueColor, angleColor;
    };
    // Statuses 1, 0 and 2 give Green, Yellow and Red, and a blank angle status gives Red. Both 0
    // and x as overall flag read SYNC Nok.
    const Case cases[] = {
        {'1', '1', '0', "SYNC Ok", ResultColor::Green, ResultColor::Yellow},
        {'0', '2', '1', "SYNC Nok", ResultColor::Red, ResultColor::Green},
        {'x', '0', ' ', "SYNC Nok", ResultColor::Yellow, ResultColor::Red},
    };
    for (const Case& c : cases) {
        const std::string data = SyncData(c.ok, c.torqueStatus, "001234", c.angleStatus, "00180");
        const ReceivedResult sync = DecodeSyncResult(data);
        EXPECT_EQ(sync.row.status, c.status);
        EXPECT_EQ(sync.row.timeStamp(), "2026-12-12:10:11:12");
        EXPECT_EQ(sync.row.storedCopy, "001" + data);
        // Torque 001234 is read as hundredths (12.34); angle 00180 as a whole number (180).
        EXPECT_EQ(sync.panel.torque, "12.34");
        EXPECT_EQ(sync.panel.angle, "180");
        EXPECT_EQ(sync.panel.torqueColor, c.torqueColor) << c.status;
        EXPECT_EQ(sync.panel.angleColor, c.angleColor) << c.status;
    }
}

TEST(SyncResult, ShortDataFieldReadsNothingPastItsEnd) {
    // At 163 the overall flag (151) and torque status (159) remain, but the torque digits and
    // angle status are lost. So the values fall back to zero and the angle colour to Red.
    const std::string data = SyncData('1', '1', "000005", '1', "00001").substr(0, 163);  // cut inside the torque
    const ReceivedResult sync = DecodeSyncResult(data);
    EXPECT_EQ(sync.panel.torque, "0.00");
    EXPECT_EQ(sync.panel.angle, "0");
    EXPECT_EQ(sync.panel.angleColor, ResultColor::Red);
    EXPECT_EQ(sync.row.status, "SYNC Ok");
    EXPECT_EQ(DecodeSyncResult("").row.timeStamp(), "");
}

}  // namespace
}  // namespace vantrel
