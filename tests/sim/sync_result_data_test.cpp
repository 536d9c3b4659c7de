// The simulator's sync result as the tester reads it.
#include "sim/sync_result_data.h"

#include <gtest/gtest.h>

#include "results/sync_result.h"
#include "results/sync_result_texts.h"

namespace vantrel::sim {
namespace {

// The default sample carries three spindles, so the data is 154 characters plus 18 for each of
// them: 208 characters in all.
TEST(SyncResultData, NumberedFieldsAndThreeSpindles) {
    SyncResultSample sample;
    sample.torque = 1234;
    sample.angle = 90;
    const std::string data = SyncResultData(sample);
    ASSERT_EQ(data.size(), 154u + 3 * 18);
    // Parameter numbers 01 to 18, each just before its value.
    constexpr std::size_t kValueOffsets[] = {2,  6,  33, 37, 42, 48,  54,  57,  65,
                                             73, 81, 88, 95, 102, 123, 144, 151, 154};
    // Each value is preceded by its two-digit parameter number: at i = 0 the two characters before
    // offset 2 must read "01", and at i = 17 the two before offset 154 must read "18".
    for (std::size_t i = 0; i < std::size(kValueOffsets); ++i) {
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(data.substr(kValueOffsets[i] - 2, 2), number) << i;
    }

    const SyncResultTexts texts = DecodeSyncResultTexts(data);
    EXPECT_EQ(texts.Text("vin"), sample.vin);
    EXPECT_EQ(texts.Text("job"), "J1");
    EXPECT_EQ(texts.Text("time"), sample.time);
    EXPECT_EQ(texts.Text("ptime"), sample.psetTime);
    EXPECT_EQ(texts.Text("ttq"), "20.00");
    EXPECT_EQ(texts.Text("maxan"), "270");
    EXPECT_EQ(texts.Text("soverall"), "Ok");
    ASSERT_EQ(texts.spindles.size(), 3u);
    const char* const results[] = {"Ok", "Inc", "Nok"};
    // Spindle k's first cell is its one-based number and its third is its result; the sample's
    // three spindles are Ok, Inc and Nok.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(texts.spindles[k].cells[0], std::to_string(k + 1));
        EXPECT_EQ(texts.spindles[k].cells[2], results[k]);
    }
    // A torque of 1234 reads back with two decimals, as "12.34".
    EXPECT_EQ(texts.spindles[0].cells[4], "12.34");

    // The result panel reads the first spindle.
    const ReceivedResult shown = DecodeSyncResult(data);
    // The panel takes its torque and angle from the first spindle, and the row status adds "SYNC "
    // in front of the overall result.
    EXPECT_EQ(shown.panel.torque, "12.34");
    EXPECT_EQ(shown.panel.angle, "90");
    EXPECT_EQ(shown.row.status, "SYNC Ok");
}

TEST(SyncResultData, SpindleCountAndFaultyAnnouncement) {
    SyncResultSample sample;
    sample.ok = false;
    // Sixty spindles lay out whole, and the last one, at index 59, numbers itself "60".
    sample.spindles = 60;
    SyncResultTexts texts = DecodeSyncResultTexts(SyncResultData(sample));
    EXPECT_EQ(texts.spindles.size(), 60u);
    EXPECT_EQ(texts.spindles[59].cells[0], "60");
    EXPECT_EQ(texts.Text("soverall"), "Not Ok");

    sample.spindles = 2;
    // The announced count is written apart from the spindles laid out; the decoder keeps 99 as
    // announced but reads only the two records that are there.
    sample.announcedSpindles = 99;
    texts = DecodeSyncResultTexts(SyncResultData(sample));
    EXPECT_EQ(texts.announcedSpindles, 99);
    EXPECT_EQ(texts.spindles.size(), 2u);
}

}  // namespace
}  // namespace vantrel::sim
