#include "protocol/status_decoders.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A blank data field with values written at their offsets.
struct Field {
    explicit Field(std::size_t length) : text(length, ' ') {}
    Field& At(std::size_t offset, std::string_view value) {
        if (text.size() < offset + value.size()) text.resize(offset + value.size(), ' ');
        text.replace(offset, value.size(), value);
        return *this;
    }
    std::string text;
};

TEST(StatusDecoders, AlarmIndicationByRevision) {
    const AlarmIndication wide = DecodeAlarmIndication(
        Field(36).At(2, "E1234").At(9, "1").At(12, "0").At(15, "2026-12-12:10:11:12").At(36, "Hot motor").text, 2);
    EXPECT_EQ(wide.code, "E1234");
    EXPECT_EQ(wide.eventNumber, "1234");
    EXPECT_TRUE(wide.controllerReady);
    EXPECT_FALSE(wide.toolReady);
    EXPECT_EQ(wide.statusText, "Alarm Indication2026-12-12:10:11:12");
    EXPECT_EQ(wide.listText, "Alarm Indication2026-12-12:10:11:12 Hot motor");

    const AlarmIndication narrow = DecodeAlarmIndication(
        Field(14).At(2, "E123").At(8, "0").At(11, "1").At(14, "2026-12-12:10:11:12").text, 1);
    EXPECT_EQ(narrow.code, "E123");
    EXPECT_EQ(narrow.eventNumber, "123");
    EXPECT_FALSE(narrow.controllerReady);
    EXPECT_TRUE(narrow.toolReady);
    EXPECT_EQ(narrow.statusText, "Alarm Indication 2026-12-12:10:11:12");
    EXPECT_EQ(EventNumberValue(narrow.eventNumber), 123);
    EXPECT_EQ(EventNumberValue("12a"), std::nullopt);

    const AlarmIndication cut = DecodeAlarmIndication("01E1", 2);  // never past the end
    EXPECT_EQ(cut.code, "E1");
    EXPECT_EQ(cut.statusText, "Alarm Indication");
}

TEST(StatusDecoders, AlarmStatusActiveOrNot) {
    const AlarmStatus active = DecodeAlarmStatus(
        Field(17).At(2, "1").At(5, "E101").At(11, "1").At(14, "1").At(17, "2026-12-12:10:11:12").text);
    EXPECT_TRUE(active.active);
    EXPECT_EQ(active.code, "E101");
    EXPECT_TRUE(active.controllerReady);
    EXPECT_TRUE(active.toolReady);
    EXPECT_EQ(active.statusText, "Alarm Status 2026-12-12:10:11:12");
    const AlarmStatus none = DecodeAlarmStatus(Field(9).At(2, "0").At(5, "E000").text);
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.statusText, "E000");
}

TEST(StatusDecoders, JobInfoByRevision) {
    const JobInfo first = DecodeJobInfo(
        Field(43).At(2, "05").At(6, "0").At(9, "0").At(12, "0005").At(18, "0003").At(24, "2026-12-12:10:11:12").text, 1);
    EXPECT_EQ(first.jobId, 5);
    EXPECT_EQ(first.statusText, "Not Completed");
    EXPECT_TRUE(first.keepsJobField);
    EXPECT_EQ(first.batchMode, "OK bolts counted");
    EXPECT_EQ(first.size, "0005");
    EXPECT_EQ(first.count, "0003");
    EXPECT_EQ(first.timeStamp, "2026-12-12:10:11:12");
    EXPECT_EQ(first.currentStep, "NA");

    const JobInfo revision4 = DecodeJobInfo(Field(63).At(2, "0005").At(8, "3").At(11, "1").At(61, "08").text, 4);
    EXPECT_EQ(revision4.jobId, 5);
    EXPECT_EQ(revision4.statusText, "Job Aborted");
    EXPECT_FALSE(revision4.keepsJobField);
    EXPECT_EQ(revision4.batchMode, "OK+NOK bolts counted");
    EXPECT_EQ(revision4.tightStatus, "LOOSENING");
    const JobInfo revision2 = DecodeJobInfo(Field(9).At(2, "0005").At(8, "3").text, 2);
    EXPECT_EQ(revision2.statusText, "Job NOK");  // "3" is NOK before revision 4
}

TEST(StatusDecoders, VehicleIdAndRadioTool) {
    std::string parts = "01" + std::string(25, 'A') + "02" + std::string(25, 'B') + "03" + std::string(25, 'C') +
                        "04" + std::string(25, 'D');
    const VehicleId four = DecodeVehicleId(parts, 2);
    ASSERT_EQ(four.parts.size(), 4u);
    EXPECT_EQ(four.parts[3], std::string(25, 'D'));
    EXPECT_FALSE(four.newVinText);
    const VehicleId one = DecodeVehicleId("VIN-1", 1);
    EXPECT_EQ(one.parts, std::vector<std::string>{"VIN-1"});
    EXPECT_TRUE(one.newVinText);

    const RadioToolStatus radio = DecodeRadioToolStatus("002" "04001001010000000" "0" "04002002010000000" "07");
    EXPECT_EQ(radio.identifierStatus, false);
    EXPECT_EQ(radio.toolLockStatus, true);
    EXPECT_FALSE(radio.psetJobStatus);
    const RadioToolStatus cut = DecodeRadioToolStatus("005" "0400100");  // a count larger than the entries
    EXPECT_FALSE(cut.identifierStatus);
}

}  // namespace
}  // namespace vantrel
