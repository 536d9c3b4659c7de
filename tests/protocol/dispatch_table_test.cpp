/*
 * Checks the table that maps each received MID to its handler, the MID of its acknowledge, the
 * condition under which that acknowledge may go out, the acknowledge's data and a pause before
 * sending. FindDispatchRow returns a pointer to a row or null, and the tests read the row's fields
 * directly. One test sweeps every MID from 0 to 9999 to enforce rules that tie the fields
 * together, and another confirms that MIDs without a row give null. AckAllowed is pinned
 * separately as a truth table of the condition against two no-ack flags.
 */
#include "protocol/dispatch_table.h"
#include "protocol/mid_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantrel {
namespace {

// Expected row contents; an ackMid of 0 together with condition None means the MID is never
// acknowledged at application level.
struct RowCase {
    int mid;
    Handler handler;
    int ackMid;
    AckCondition condition;
};

// Several rows share one acknowledge MID: 16 for MIDs 15 and 26, 108 for 106 and 107, and 125 for
// 121 through 124. MIDs 700, 900, 901 and 2501 are acknowledged with MID 5. MID 263 is both the
// acknowledge of 262 and a received row of its own that is never acknowledged.
TEST(DispatchTableTest, RowsGiveHandlerAckMidAndCondition) {
    using enum AckCondition;
    using H = Handler;
    const RowCase cases[] = {
        {2, H::CommStartAck, 0, None},         {4, H::CommandError, 0, None},
        {5, H::CommandAccepted, 0, None},      {11, H::PsetIdList, 0, None},
        {15, H::SelectedPset, 16, A},          {22, H::LockAtBatchDone, 23, A},
        {26, H::MultiIdAck, 16, B},            {28, H::MultiDataAck, 0, None},
        {35, H::JobInfo, 36, A},               {48, H::PairingStatus, 0, None},
        {52, H::VehicleId, 53, A},             {61, H::TighteningResult, 62, A},
        {71, H::AlarmIndication, 72, A},       {74, H::AlarmAcknowledged, 75, B},
        {76, H::AlarmStatus, 77, B},           {81, H::TimeReply, 0, None},
        {91, H::SyncStatus, 92, A},            {101, H::SyncResult, 102, A},
        {106, H::MultiSpindleStation, 108, B}, {107, H::MultiSpindleBolt, 108, B},
        {121, H::LineControlStarted, 125, A},  {122, H::LineControlAlert, 125, B},
        {123, H::LineControlAlert, 125, B},    {124, H::LineControlAlert, 125, B},
        {152, H::MultipleIdentifiers, 153, A}, {211, H::ExternalInputs, 212, A},
        {215, H::IoDeviceStatus, 0, None},     {217, H::RelayFunction, 218, A},
        {221, H::DiginFunction, 222, A},       {242, H::Silent, 243, C},
        {251, H::SelectorSocket, 252, A},      {262, H::TagData, 263, A},
        {263, H::TagData, 0, None},            {301, H::HistogramData, 0, None},
        {401, H::Silent, 402, C},              {421, H::VantrelDisabled, 422, A},
        {700, H::RadioToolStatus, 5, A},       {900, H::TraceCurve, 5, A},
        {901, H::TracePlot, 5, A},             {1201, H::OperationOverall, 1203, A},
        {1202, H::OperationObject, 1203, A},   {2501, H::ProgramData, 5, A},
        {2601, H::ModeIdList, 0, None},        {2603, H::ModeData, 0, None},
        {2604, H::SelectedMode, 2605, A},      {9997, H::LinkAck, 0, None},
        {9998, H::LinkError, 0, None},         {9999, H::KeepAlive, 0, None},
    };
    for (const auto& c : cases) {
        const DispatchRow* row = FindDispatchRow(c.mid);
        // ASSERT ends this test at the first absent row, because the following lines dereference
        // the pointer.
        ASSERT_NE(row, nullptr) << "MID " << c.mid;
        EXPECT_EQ(row->mid, c.mid);
        EXPECT_EQ(row->handler, c.handler) << "MID " << c.mid;
        EXPECT_EQ(row->ackMid, c.ackMid) << "MID " << c.mid;
        EXPECT_EQ(row->condition, c.condition) << "MID " << c.mid;
    }
}

// Rows acknowledged with MID 5 carry Fixed data that is the received MID written as four digits,
// so MID 700 sends "0700".
TEST(DispatchTableTest, CommandAcceptedAcksNameTheReceivedMid) {
    const struct {
        int mid;
        std::string_view data;
    } cases[] = {{700, "0700"}, {900, "0900"}, {901, "0901"}, {2501, "2501"}};
    for (const auto& c : cases) {
        const DispatchRow* row = FindDispatchRow(c.mid);
        ASSERT_NE(row, nullptr) << c.mid;
        EXPECT_EQ(row->ackDataKind, AckDataKind::Fixed) << c.mid;
        EXPECT_EQ(row->ackData, c.data);
    }
}

// Only MIDs 106 and 107 use the Mid108Flag data kind and wait 200 ms before acknowledging; the
// sweep below checks that no other row pauses.
TEST(DispatchTableTest, MultiSpindleResultsPauseAndCarryTheFlag) {
    for (int mid : {106, 107}) {
        const DispatchRow* row = FindDispatchRow(mid);
        ASSERT_NE(row, nullptr) << mid;
        EXPECT_EQ(row->ackDataKind, AckDataKind::Mid108Flag) << mid;
        EXPECT_EQ(row->pauseBeforeMs, 200) << mid;
    }
}

TEST(DispatchTableTest, RowsAreConsistentAcrossAllMids) {
    // Visits every MID from 0 to 9999 and enforces, for each row found: it has a name, ackMid is 0
    // exactly when the condition is None, no acknowledge means no data kind, only Fixed rows hold
    // ack data, and only 106 and 107 pause.
    for (int mid = 0; mid <= 9999; ++mid) {
        const DispatchRow* row = FindDispatchRow(mid);
        if (row == nullptr) continue;
        SCOPED_TRACE(::testing::Message() << "MID " << mid);
        EXPECT_NE(MidName(mid), "Unknown Message Id");
        // Comparing the two booleans for equality expresses "if and only if" in one check.
        EXPECT_EQ(row->ackMid == 0, row->condition == AckCondition::None);
        if (row->ackMid == 0) {
            EXPECT_EQ(row->ackDataKind, AckDataKind::None);
        }
        if (row->ackDataKind != AckDataKind::Fixed) {
            EXPECT_TRUE(row->ackData.empty());
        }
        if (mid != 106 && mid != 107) {
            EXPECT_EQ(row->pauseBeforeMs, 0);
        }
    }
}

// Covers values outside 0..9999 (10000 and -5) and MIDs 16 and 62, which appear only as
// acknowledges of other rows.
TEST(DispatchTableTest, MidsWithoutRowAreGarbage) {
    // 411 and 1 have names but nothing the engine does on receipt.
    for (int mid : {0, 1, 3, 16, 62, 411, 2500, 9996, 10000, -5}) {
        EXPECT_EQ(FindDispatchRow(mid), nullptr) << "MID " << mid;
    }
}

// Encodes the acknowledge rule: A sends only when neither flag is set, B is blocked only by
// doNotSendAck, C is blocked only by rxNoAck, and None never sends.
TEST(AckAllowedTest, TruthTable) {
    using enum AckCondition;
    const struct {
        AckCondition condition;
        bool doNotSendAck, rxNoAck, allowed;
    } cases[] = {
        {A, false, false, true},     {A, true, false, false},     {A, false, true, false},
        {A, true, true, false},      {B, false, false, true},     {B, true, false, false},
        {B, false, true, true},      {B, true, true, false},      {C, false, false, true},
        {C, true, false, true},      {C, false, true, false},     {C, true, true, false},
        {None, false, false, false}, {None, true, false, false},  {None, false, true, false},
        {None, true, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AckAllowed(c.condition, c.doNotSendAck, c.rxNoAck), c.allowed)
            << "condition " << static_cast<int>(c.condition) << " doNotSendAck " << c.doNotSendAck
            << " rxNoAck " << c.rxNoAck;
    }
}

}  // namespace
}  // namespace vantrel
