// The simulator's events read back by the tester's decoders: what the
// simulated controller lays out is what the tester finds at its offsets.
#include "sim/event_data.h"

#include <gtest/gtest.h>

#include "protocol/status_decoders.h"
#include "results/sync_result.h"

namespace vantrel::sim {
namespace {

// One alarm sample is laid out in the revision 2 and revision 1 layouts and as an alarm status,
// each decoded with the matching revision so the offsets agree.
TEST(EventData, AlarmsReadBackInBothLayouts) {
    AlarmSample alarm;
    alarm.code = "E1234";
    alarm.controllerReady = false;
    alarm.toolReady = true;
    const AlarmIndication wide = DecodeAlarmIndication(AlarmIndicationData(alarm, 2), 2);
    EXPECT_EQ(wide.code, "E1234");
    // The event number is the code without its leading letter.
    EXPECT_EQ(wide.eventNumber, "1234");
    EXPECT_FALSE(wide.controllerReady);
    EXPECT_TRUE(wide.toolReady);
    EXPECT_EQ(wide.listText, "Alarm Indication2026-12-12:10:00:00 Tool overheated");

    // Revision 1 gets a shorter code; the ready flags set above stay and are reused by the status
    // checks below.
    alarm.code = "E101";
    const AlarmIndication narrow = DecodeAlarmIndication(AlarmIndicationData(alarm, 1), 1);
    EXPECT_EQ(narrow.code, "E101");
    EXPECT_EQ(narrow.statusText, "Alarm Indication 2026-12-12:10:00:00");

    // The second argument of AlarmStatusData alone decides the decoded active flag, checked both
    // ways here.
    const AlarmStatus active = DecodeAlarmStatus(AlarmStatusData(alarm, true));
    EXPECT_TRUE(active.active);
    EXPECT_EQ(active.code, "E101");
    EXPECT_TRUE(active.toolReady);
    EXPECT_EQ(active.statusText, "Alarm Status 2026-12-12:10:00:00");
    EXPECT_FALSE(DecodeAlarmStatus(AlarmStatusData(alarm, false)).active);
}

// The same job sample is laid out and decoded in revisions 1 to 4; fields a revision lacks decode
// as "NA".
TEST(EventData, JobInfoReadsBackInEveryRevision) {
    JobInfoSample job;
    job.jobId = 7;
    job.status = 3;
    job.count = 4;
    job.tightStatus = 6;
    for (int revision = 1; revision <= 4; ++revision) {
        SCOPED_TRACE(revision);
        const JobInfo info = DecodeJobInfo(JobInfoData(job, revision), revision);
        EXPECT_EQ(info.jobId, 7);
        EXPECT_EQ(info.count, "0004");
        // The size reads "0010" while the count is 4, so the size does not come from count.
        EXPECT_EQ(info.size, "0010");
        EXPECT_EQ(info.timeStamp, job.time);
        // Status 3 reads as "Job NOK" until revision 4, where the same value reads "Job Aborted".
        EXPECT_EQ(info.statusText, revision == 4 ? "Job Aborted" : "Job NOK");
        EXPECT_EQ(info.currentStep, revision >= 3 ? "001" : "NA");  // revision 4 keeps the steps
        EXPECT_EQ(info.tightStatus, revision == 4 ? "BYPASSED" : "NA");
    }
}

TEST(EventData, VinIdentifiersRadioToolAndSyncReadBack) {
    // Only the first two characters of the last part are compared, so whatever the layout puts
    // after them in the field goes unchecked.
    const VehicleId vin = DecodeVehicleId(VehicleIdData({"V1", "V2", "V3", "V4"}, 2), 2);
    ASSERT_EQ(vin.parts.size(), 4u);
    EXPECT_EQ(vin.parts[3].substr(0, 2), "V4");

    // Each sample's first member decides the row kind: '1' and '3' give identifiers 1 and 2, '0'
    // gives None; Apply turns the laid-out data into one row per sample.
    std::array<IdentifierSample, 4> parts{};
    parts[0] = {'1', true, 1, "WO-1"};
    parts[1] = {'0', false, 5, ""};
    parts[2] = {'2', false, 0, "OPT"};
    parts[3] = {'3', true, 4, "NEXT"};
    WorkOrderState state;
    const WorkOrderRows rows = state.Apply(MultipleIdentifiersData(parts));
    EXPECT_EQ(rows[0].kind, "Work Order Identifier 1");
    EXPECT_EQ(rows[1].kind, "None");
    EXPECT_EQ(rows[2].statusText, "Not accepted");
    EXPECT_EQ(rows[3].kind, "Work Order Identifier 2");
    EXPECT_EQ(rows[3].statusText, "Next");

    const RadioToolStatus radio = DecodeRadioToolStatus(RadioToolStatusData({{4001, "0"}, {4002, "12"}, {17, "1"}}));
    EXPECT_FALSE(radio.psetJobStatus);
    EXPECT_EQ(radio.identifierStatus, false);
    EXPECT_EQ(radio.toolLockStatus, true);

    // Torque 1234 reads back as "12.34", so the layout carries torque in hundredths, while the
    // angle 90 stays as it is.
    SyncResultSample sample;
    sample.ok = false;
    sample.torque = 1234;
    sample.angle = 90;
    const ReceivedResult sync = DecodeSyncResult(SyncResultData(sample));
    EXPECT_EQ(sync.row.status, "SYNC Nok");
    EXPECT_EQ(sync.row.timeStamp(), sample.time);
    EXPECT_EQ(sync.panel.torque, "12.34");
    EXPECT_EQ(sync.panel.angle, "90");
}

TEST(EventData, DemoEventsCycleThroughEveryKind) {
    std::vector<int> mids;
    // DemoEvent is indexed by a running count; ten consecutive counts give ten distinct MIDs in
    // this order.
    for (long long n = 0; n < 10; ++n) mids.push_back(DemoEvent(n).mid);
    EXPECT_EQ(mids, (std::vector<int>{71, 74, 35, 52, 152, 101, 700, 91, 48, 262}));
    // Every one needs its subscription but the pairing status, which reaches every connection.
    for (int mid : mids) EXPECT_EQ(EventTopic(mid) == 0, mid == 48) << mid;
}

// The demo's cycle: every event of its own cycle once, then every change of the I/O once.
TEST(EventData, DemoCycleTakesTurnsBetweenEventsAndTheIo) {
    // Of the 32 turns, 20 must be events, so kIoDemoSteps must hold six steps for its two passes
    // to fill the other 12.
    std::vector<int> events;
    std::vector<IoDemoStep> steps;
    for (long long n = 0; n < 32; ++n) {
        const DemoTurn turn = DemoCycle(n);
        if (const auto* event = std::get_if<EventTelegram>(&turn))
            events.push_back(event->mid);
        else
            steps.push_back(std::get<IoDemoStep>(turn));
    }
    const std::vector<int> once{71, 74, 35, 52, 152, 101, 700, 91, 48, 262};
    std::vector<int> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(events, twice);
    std::vector<IoDemoStep> allSteps(std::begin(kIoDemoSteps), std::end(kIoDemoSteps));
    allSteps.insert(allSteps.end(), std::begin(kIoDemoSteps), std::end(kIoDemoSteps));
    EXPECT_EQ(steps, allSteps);
    // The events keep their own rounds: the second alarm is the second of DemoEvent.
    EXPECT_EQ(std::get<EventTelegram>(DemoCycle(16)).data, DemoEvent(10).data);
}

TEST(EventData, IoEventsNeedTheirSubscriptions) {
    const struct {
        int event;
        int subscription;
    } topics[] = {{22, 21},   {121, 120}, {122, 120}, {123, 120}, {124, 120}, {211, 210},
                  {217, 216}, {221, 220}, {251, 250}, {91, 90},   {262, 261}};
    // EventTopic maps each event MID to the MID whose subscription it needs; several events share
    // subscription 120.
    for (const auto& topic : topics) EXPECT_EQ(EventTopic(topic.event), topic.subscription) << topic.event;
    EXPECT_EQ(EventTopic(215), 0);  // an answer, not an event
    EXPECT_EQ(EventTopic(48), 0);   // the pairing status goes to everyone
}

}  // namespace
}  // namespace vantrel::sim
