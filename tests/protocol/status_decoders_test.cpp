/*
 * Exercises the status decoders, which read fixed-offset or numbered fields from a telegram's data
 * text and turn them into display records. Alarm and job decoders take a revision that moves their
 * offsets and changes how codes map to texts. WorkOrderState is the one stateful piece: it keeps
 * each part's last identifier between Apply calls, so its change counters depend on the order of
 * telegrams until ResetCounters. Several cases cut the data short to show that decoders stop at
 * the end of the text and leave empty or default values.
 */
#include "protocol/status_decoders.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A blank data field with values written at their offsets.
struct Field {
    // Unset positions read as spaces, so the decoders see blanks rather than missing characters
    // inside the given length.
    explicit Field(std::size_t length) : text(length, ' ') {}
    Field& At(std::size_t offset, std::string_view value) {
        // A value reaching past the current length grows the text, so Field(36).At(36, "Hot
        // motor") ends up 45 characters long and a trailing value needs no exact length.
        if (text.size() < offset + value.size()) text.resize(offset + value.size(), ' ');
        text.replace(offset, value.size(), value);
        return *this;
    }
    std::string text;
};

// With revision 2 the code is five characters at 2, the ready flags sit at 9 and 12, and the time
// is at 15. With revision 1 the code is four characters and each later offset moves back by one.
// The event number is the code without its first character, so "E1234" gives "1234".
TEST(StatusDecoders, AlarmIndicationByRevision) {
    const AlarmIndication wide = DecodeAlarmIndication(
        Field(36).At(2, "E1234").At(9, "1").At(12, "0").At(15, "2026-12-12:10:11:12").At(36, "Hot motor").text, 2);
    EXPECT_EQ(wide.code, "E1234");
    EXPECT_EQ(wide.eventNumber, "1234");
    EXPECT_TRUE(wide.controllerReady);
    EXPECT_FALSE(wide.toolReady);
    // Revision 2 joins the label and the time with no space, while revision 1 puts a space between
    // them. listText adds the text at 36 after one more space.
    EXPECT_EQ(wide.statusText, "Alarm Indication2026-12-12:10:11:12");
    EXPECT_EQ(wide.listText, "Alarm Indication2026-12-12:10:11:12 Hot motor");

    const AlarmIndication narrow = DecodeAlarmIndication(
        Field(14).At(2, "E123").At(8, "0").At(11, "1").At(14, "2026-12-12:10:11:12").text, 1);
    EXPECT_EQ(narrow.code, "E123");
    EXPECT_EQ(narrow.eventNumber, "123");
    EXPECT_FALSE(narrow.controllerReady);
    EXPECT_TRUE(narrow.toolReady);
    EXPECT_EQ(narrow.statusText, "Alarm Indication 2026-12-12:10:11:12");
    // Only an all-digit event number converts, so "12a" gives no value instead of 12.
    EXPECT_EQ(EventNumberValue(narrow.eventNumber), 123);
    EXPECT_EQ(EventNumberValue("12a"), std::nullopt);

    // "01E1" holds only two code characters, so the code is "E1" and, with no time present, the
    // status text is the bare label.
    const AlarmIndication cut = DecodeAlarmIndication("01E1", 2);  // never past the end
    EXPECT_EQ(cut.code, "E1");
    EXPECT_EQ(cut.statusText, "Alarm Indication");
}

TEST(StatusDecoders, AlarmStatusActiveOrNot) {
    // Active flag at 2, code at 5, ready flags at 11 and 14, time at 17.
    const AlarmStatus active = DecodeAlarmStatus(
        Field(17).At(2, "1").At(5, "E101").At(11, "1").At(14, "1").At(17, "2026-12-12:10:11:12").text);
    EXPECT_TRUE(active.active);
    EXPECT_EQ(active.code, "E101");
    EXPECT_TRUE(active.controllerReady);
    EXPECT_TRUE(active.toolReady);
    EXPECT_EQ(active.statusText, "Alarm Status 2026-12-12:10:11:12");
    // An inactive alarm shows only its code, and the field ends before the flags and the time.
    const AlarmStatus none = DecodeAlarmStatus(Field(9).At(2, "0").At(5, "E000").text);
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.statusText, "E000");
}

TEST(StatusDecoders, JobInfoByRevision) {
    // Revision 1 reads a two-digit job id at 2, the status at 6, the batch mode at 9, the size at
    // 12, the count at 18 and the time at 24.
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

    // Revision 4 reads a four-digit job id at 2, the status at 8, the batch mode at 11 and the
    // tight status at 61.
    const JobInfo revision4 = DecodeJobInfo(Field(63).At(2, "0005").At(8, "3").At(11, "1").At(61, "08").text, 4);
    EXPECT_EQ(revision4.jobId, 5);
    EXPECT_EQ(revision4.statusText, "Job Aborted");
    EXPECT_FALSE(revision4.keepsJobField);
    EXPECT_EQ(revision4.batchMode, "OK+NOK bolts counted");
    EXPECT_EQ(revision4.tightStatus, "LOOSENING");
    const JobInfo revision2 = DecodeJobInfo(Field(9).At(2, "0005").At(8, "3").text, 2);
    // The same status digit maps to a different text depending on the revision.
    EXPECT_EQ(revision2.statusText, "Job NOK");  // "3" is NOK before revision 4
}

// Revisions 3 and 4 carry the step fields; others show "NA" even when the text is long enough.
TEST(StatusDecoders, JobStepFieldsByRevision) {
    // Step at 47, total at 52, type at 57, and tight status at 61, all inside 63 characters for
    // every revision below.
    const std::string data = Field(63).At(2, "0005").At(47, "002").At(52, "007").At(57, "03").At(61, "01").text;
    struct Case {
        int revision;
        const char* step;
        const char* total;
        const char* type;
    };
    for (const Case& c : {Case{2, "NA", "NA", "NA"}, Case{3, "002", "007", "03"}, Case{4, "002", "007", "03"},
                          Case{5, "NA", "NA", "NA"}}) {
        SCOPED_TRACE(c.revision);
        const JobInfo job = DecodeJobInfo(data, c.revision);
        EXPECT_EQ(job.currentStep, c.step);
        EXPECT_EQ(job.totalSteps, c.total);
        EXPECT_EQ(job.stepType, c.type);
    }
    // A revision-4 field cut off before its steps shows them empty, not past the end.
    const JobInfo cut = DecodeJobInfo(Field(50).At(2, "0005").At(47, "002").text, 4);
    // Field(50) holds "002" at 47 to 49, so the step is whole, while the total at 52 lies past the
    // end and reads empty.
    EXPECT_EQ(cut.currentStep, "002");
    EXPECT_EQ(cut.totalSteps, "");
}

TEST(StatusDecoders, VehicleIdAndRadioTool) {
    // With revision 2 the text holds numbered parts, each a two-digit number followed by 25
    // characters, so 108 characters give four parts.
    std::string parts = "01" + std::string(25, 'A') + "02" + std::string(25, 'B') + "03" + std::string(25, 'C') +
                        "04" + std::string(25, 'D');
    const VehicleId four = DecodeVehicleId(parts, 2);
    ASSERT_EQ(four.parts.size(), 4u);
    EXPECT_EQ(four.parts[3], std::string(25, 'D'));
    EXPECT_FALSE(four.newVinText);
    // Revision 1 keeps the whole text as one part and marks it as new VIN text.
    const VehicleId one = DecodeVehicleId("VIN-1", 1);
    EXPECT_EQ(one.parts, std::vector<std::string>{"VIN-1"});
    EXPECT_TRUE(one.newVinText);

    // A three-digit entry count, here 2, precedes the entries. The expectations show how the two
    // entries set the identifier, lock and pset/job flags.
    const RadioToolStatus radio = DecodeRadioToolStatus("002" "04001001010000000" "0" "04002002010000000" "07");
    EXPECT_EQ(radio.identifierStatus, false);
    EXPECT_EQ(radio.toolLockStatus, true);
    EXPECT_FALSE(radio.psetJobStatus);
    // A count of 5 with only a partial entry stops at the end of the text and leaves the flag
    // false.
    const RadioToolStatus cut = DecodeRadioToolStatus("005" "0400100");  // a count larger than the entries
    EXPECT_FALSE(cut.identifierStatus);
}

// One 32-character part of a MID 0152: number, type, work-order flag, status, identifier.
std::string IdentifierPart(int number, char type, std::string_view workOrder, std::string_view status,
                           std::string_view identifier) {
    // The "0" prefix gives a two-character part number for parts 1 to 9. Seven characters come
    // before the identifier, so it gets 25 characters.
    std::string text = "0" + std::to_string(number) + type + std::string(workOrder) + std::string(status);
    text += identifier;
    // resize pads a short identifier with spaces and cuts a long one, so each part is exactly 32
    // characters.
    text.resize(32, ' ');
    return text;
}

// The work-order flag, not the type character, decides between work order and optional
// identifiers. Each kind is numbered in order of appearance, so part 4 is "Work Order Identifier
// 2". Type '0' gives "None" and a hidden row.
TEST(StatusDecoders, MultipleIdentifiersRowsByPart) {
    const std::string data = IdentifierPart(1, '1', "01", "01", "WO-1") + IdentifierPart(2, '0', "00", "05", "") +
                             IdentifierPart(3, '2', "00", "01", "OPT-A") + IdentifierPart(4, '3', "01", "07", "WO-2");
    WorkOrderState state;
    const WorkOrderRows rows = state.Apply(data);
    struct Expected {
        const char* kind;
        const char* workOrder;
        const char* status;
        bool shown;
        WorkOrderColour colour;
    };
    const Expected expected[] = {
        {"Work Order Identifier 1", "Yes", "Accepted", true, WorkOrderColour::Lime},
        {"None", "No", "", false, WorkOrderColour::White},
        {"Optional Identifier 1", "No", "Accepted", true, WorkOrderColour::Yellow},
        {"Work Order Identifier 2", "Yes", "Unknown", true, WorkOrderColour::White},
    };
    for (std::size_t i = 0; i < kIdentifierParts; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows[i].workOrder, expected[i].workOrder);
        EXPECT_EQ(rows[i].statusText, expected[i].status);
        EXPECT_EQ(rows[i].shown, expected[i].shown);
        EXPECT_EQ(rows[i].indicator, expected[i].colour);
        EXPECT_EQ(rows[i].labelBackground, expected[i].colour);
    }
    EXPECT_EQ(rows[0].typeText, "1");
    EXPECT_EQ(rows[0].identifier, "WO-1" + std::string(21, ' '));
}

// Status codes 0 to 4 have texts and 5 has an empty text. Every other value, negatives included,
// reads "Unknown".
TEST(StatusDecoders, IdentifierStatusTexts) {
    const std::pair<long long, const char*> cases[] = {{0, "Not accepted"}, {1, "Accepted"}, {2, "Bypassed"},
                                                       {3, "Reset"},        {4, "Next"},     {5, ""},
                                                       {6, "Unknown"},      {-1, "Unknown"}};
    for (const auto& [status, text] : cases) EXPECT_EQ(IdentifierStatusText(status), text) << status;
}

// Both shown parts count 1 on the first telegram. A repeat of the same identifiers adds nothing, a
// new identifier in part 1 raises its count to 2, and ResetCounters starts counting from zero
// again.
TEST(StatusDecoders, ChangeCountersCountNewIdentifiersUntilReset) {
    auto telegram = [](std::string_view first) {
        return IdentifierPart(1, '1', "01", "01", first) + IdentifierPart(2, '1', "00", "00", "SAME") +
               IdentifierPart(3, '0', "00", "05", "") + IdentifierPart(4, '0', "00", "05", "");
    };
    WorkOrderState state;
    WorkOrderRows rows = state.Apply(telegram("A"));
    EXPECT_EQ(rows[0].changeCount, 1);
    EXPECT_EQ(rows[1].changeCount, 1);

    rows = state.Apply(telegram("A"));  // the same texts: nothing counts
    EXPECT_FALSE(rows[0].changeCount);
    EXPECT_FALSE(rows[1].changeCount);
    EXPECT_EQ(rows[0].previousIdentifier, rows[0].identifier);

    rows = state.Apply(telegram("B"));
    EXPECT_EQ(rows[0].changeCount, 2);
    EXPECT_EQ(rows[0].previousIdentifier.substr(0, 1), "A");
    EXPECT_FALSE(rows[1].changeCount);

    state.ResetCounters();
    EXPECT_EQ(state.counter(0), 0);
    rows = state.Apply(telegram("C"));
    EXPECT_EQ(rows[0].changeCount, 1);
}

TEST(StatusDecoders, ShortMultipleIdentifiersNeverReadPastTheEnd) {
    // Part 1 whole, part 2 cut inside its identifier, parts 3 and 4 missing.
    const std::string data = IdentifierPart(1, '1', "00", "02", "X") + IdentifierPart(2, '2', "01", "01", "ABC").substr(0, 9);
    WorkOrderState state;
    const WorkOrderRows rows = state.Apply(data);
    EXPECT_EQ(rows[0].statusText, "Bypassed");
    EXPECT_EQ(rows[1].kind, "Work Order Identifier 1");
    EXPECT_EQ(rows[1].identifier, "AB");
    // Parts absent from the data default to hidden "None" rows with status "Unknown", unlike a
    // present type-0 part whose status 5 gives an empty text.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(rows[i].kind, "None");
        EXPECT_FALSE(rows[i].shown);
        EXPECT_EQ(rows[i].statusText, "Unknown");
        EXPECT_EQ(rows[i].identifier, "");
    }
}

// A value of 40 nines does not overflow the decoder and still sets the pset/job flag.
TEST(StatusDecoders, RadioToolValueOfManyDigitsDoesNotOverflow) {
    const std::string value(40, '9');
    const RadioToolStatus radio = DecodeRadioToolStatus("001" "04000040010000000" + value);
    EXPECT_EQ(radio.psetJobStatus, true);
}

}  // namespace
}  // namespace vantrel
