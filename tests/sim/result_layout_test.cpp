/*
 * Checks the result data that TighteningResultData and OldResultData build from one
 * TighteningSample for a given revision, by reading each value at fixed offsets with FieldText and
 * FieldNumber as a tester's decoder would. DistinctSample fills neighbouring fields with differing
 * values, so a field read at a shifted offset fails instead of matching by chance. The
 * parameterized test sweeps one offset table per layout; the plain tests pin total sizes, the
 * numbered header and the fields only some revisions carry.
 */
#include "sim/result_layout.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

// time and psetTime differ, and torqueStatus differs from the statuses on either side of it, so
// reading either of those pairs swapped shows.
TighteningSample DistinctSample() {
    TighteningSample sample;
    sample.cellId = 42;
    sample.channelId = 3;
    sample.controllerName = "Result Controller";
    sample.vin = "VIN-ABC-123";
    sample.psetId = 17;
    sample.tighteningStatus = 0;
    sample.torqueStatus = 2;
    sample.angleStatus = 0;
    sample.torque = 1234;
    sample.angle = 271;
    sample.tighteningId = 987654;
    sample.time = "2024-05-06:07:08:09";
    sample.psetTime = "2024-01-02:03:04:05";
    sample.resultType = 2;
    sample.customerEventCode = "E123";
    sample.prevailingTorqueCompensation = 55;
    return sample;
}

// The offsets a tester's result decoder reads, per layout.
struct ResultOffsets {
    // Each offset is where a field starts; psetWidth is the pset field's width, while the other
    // widths are fixed in the test: 25 for the VIN, 1 per status, 6 torque, 5 angle, 19 time, 10
    // id.
    int revision;
    std::size_t vin, pset, psetWidth, status, torqueStatus, angleStatus, torque, angle, time, id;
};

// Revisions 2, 6 and 998 share one table, in which the id at 283 comes before the time at 325.
// Revision 999 has no numbered fields, so its VIN starts at 0.
constexpr ResultOffsets kLayouts[] = {
    {1, 39, 70, 3, 87, 90, 93, 120, 149, 156, 201},
    {7, 39, 70, 3, 87, 90, 93, 120, 149, 156, 201},  // unknown revisions use revision 1
    {2, 39, 72, 3, 100, 106, 109, 163, 192, 325, 283},
    {6, 39, 72, 3, 100, 106, 109, 163, 192, 325, 283},
    {998, 39, 72, 3, 100, 106, 109, 163, 192, 325, 283},
    {999, 0, 27, 3, 39, 40, 41, 42, 48, 53, 91},
};

class TighteningResultLayout : public ::testing::TestWithParam<ResultOffsets> {};

TEST_P(TighteningResultLayout, TheDecoderFindsEveryValue) {
    const ResultOffsets& at = GetParam();
    const std::string data = TighteningResultData(at.revision, DistinctSample());
    // The VIN is padded to 25 characters, hence Trimmed.
    EXPECT_EQ(Trimmed(FieldText(data, at.vin, 25)), "VIN-ABC-123");
    EXPECT_EQ(FieldNumber(data, at.pset, at.psetWidth), 17);
    EXPECT_EQ(FieldText(data, at.status, 1), "0");
    EXPECT_EQ(FieldText(data, at.torqueStatus, 1), "2");
    EXPECT_EQ(FieldText(data, at.angleStatus, 1), "0");
    EXPECT_EQ(FieldNumber(data, at.torque, 6), 1234);
    EXPECT_EQ(FieldNumber(data, at.angle, 5), 271);
    EXPECT_EQ(FieldText(data, at.time, 19), "2024-05-06:07:08:09");
    EXPECT_EQ(FieldNumber(data, at.id, 10), 987654);
    // The data must reach the end of the time field, wherever the time sits among the fields.
    EXPECT_GE(data.size(), at.time + 19);
}

INSTANTIATE_TEST_SUITE_P(Revisions, TighteningResultLayout, ::testing::ValuesIn(kLayouts));

TEST(TighteningResult, NumberedLayoutsCarryCellChannelAndName) {
    // Revisions 1, 2 and 5 all start with the cell id at 2, the channel at 8 and the controller
    // name, padded to 25 characters, at 12.
    for (const int revision : {1, 2, 5}) {
        const std::string data = TighteningResultData(revision, DistinctSample());
        EXPECT_EQ(FieldNumber(data, 2, 4), 42) << revision;
        EXPECT_EQ(FieldNumber(data, 8, 2), 3) << revision;
        EXPECT_EQ(FieldText(data, 12, 25), "Result Controller        ") << revision;
    }
}

TEST(TighteningResult, RevisionOneIsTheFullShortLayoutAndShortIsWithoutNumbers) {
    // 211 characters for revision 1 against 101 for the compact 999 layout, whose first characters
    // are the VIN itself.
    EXPECT_EQ(TighteningResultData(1, DistinctSample()).size(), 211u);
    const std::string compact = TighteningResultData(999, DistinctSample());
    EXPECT_EQ(compact.size(), 101u);
    EXPECT_EQ(FieldText(compact, 0, 3), "VIN");
}

TEST(TighteningResult, LaterRevisionsAddTheirFields) {
    const TighteningSample sample = DistinctSample();
    // Revision 2 grows to 365 characters; each later revision's own field is then checked at its
    // offset, and revision 6 must end before 508, where revision 998's multistage block starts.
    EXPECT_EQ(TighteningResultData(2, sample).size(), 365u);
    EXPECT_EQ(FieldNumber(TighteningResultData(3, sample), 397, 2), 2);
    EXPECT_EQ(FieldText(TighteningResultData(4, sample), 401, 5), "PART2");
    EXPECT_EQ(FieldText(TighteningResultData(5, sample), 482, 4), "E123");
    EXPECT_EQ(FieldNumber(TighteningResultData(6, sample), 488, 6), 55);
    EXPECT_LT(TighteningResultData(6, sample).size(), 508u);
}

TEST(TighteningResult, MultistageBlockOfRevision998) {
    // Each stage entry takes 11 characters, a 6-character torque and a 5-character angle, so the
    // second stage's values sit 11 after the first's.
    const std::string data = TighteningResultData(998, DistinctSample());
    EXPECT_EQ(FieldNumber(data, 508, 2), 2);  // stages
    EXPECT_EQ(FieldNumber(data, 512, 2), 2);  // stages run
    EXPECT_EQ(FieldNumber(data, 516, 6), 1500);
    EXPECT_EQ(FieldNumber(data, 522, 5), 90);
    EXPECT_EQ(FieldNumber(data, 516 + 11, 6), 2000);
    EXPECT_EQ(FieldNumber(data, 522 + 11, 5), 180);
    EXPECT_EQ(FieldNumber(data, 488, 6), 55);  // and everything of revision 6
}

TEST(OldResult, RevisionOneOffsets) {
    // The old result puts the tightening id first, at 2, ahead of the VIN at 14, unlike the
    // tightening result layouts.
    const std::string data = OldResultData(1, DistinctSample());
    EXPECT_EQ(FieldNumber(data, 2, 10), 987654);
    EXPECT_EQ(Trimmed(FieldText(data, 14, 25)), "VIN-ABC-123");
    EXPECT_EQ(FieldNumber(data, 41, 3), 17);
    EXPECT_EQ(FieldText(data, 52, 1), "0");
    EXPECT_EQ(FieldText(data, 55, 1), "2");
    EXPECT_EQ(data.size(), 98u);  // the batch status closes it at 97
}

}  // namespace
}  // namespace vantrel::sim
