// The request catalogue through the engine: every row's header, data field,
// Length and schedule row, written out by hand, edge cases included.
#include "protocol/request_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/dispatch_table.h"
#include "support/recording_window.h"

namespace vantrel {
namespace {

using testing::LineRecordingEngine;
using testing::RecordingWindow;

// The window is declared first, so it already exists when the engine is constructed with a
// reference to it; members are built in declaration order.
struct Engine {
    RecordingWindow window;
    LineRecordingEngine engine{window};
};

// The caller's pair used by most cases: a fixed pair in the header shows that
// the row ignored it.
constexpr int R = 7;
// Y and N keep the bool columns of each row short.
constexpr bool Y = true;
constexpr bool N = false;

// One request under test: the key and arguments given, the caller's revision and no-acknowledge
// flag, then the header, data field and schedule row the send must produce.
struct Case {
    const char* key;
    std::vector<std::string> arguments;
    int callerRevision;
    bool callerNoAck;
    int mid;
    int revision;
    bool noAck;
    std::string data;
    // When true, a send that asks for scheduling adds one schedule row and sends nothing. When
    // false, the request is sent as if no scheduling were asked.
    bool schedulable;
    // The reply the schedule row waits for. Default 5 is the MID of the command-accepted row;
    // uploads name their own reply, such as 11 for pset-id-upload.
    int expectedReply = 5;
    // For example, select-job at revision 1 with "05" states 22, at revision 2 with "0005" it
    // states 24, and user-text-graph states 137 for its 117 data characters.
    int statedLength = 0;  // 0: 20 plus the data length
};

// Pads a text to 25 characters with blanks, the width of one user-text-graph line.
std::string Line(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

// The caller's pair passes through for some rows. For example, pset-id-upload at revision 3
// without no-acknowledge keeps 3 and 0. Rows with a fixed pair show 1 and 0 whatever the caller
// gave, and multi-spindle-result-unsubscribe sets no-acknowledge even when the caller did not. The
// data often depends on the revision: pset-data-upload gives the long field only at revision 3,
// and sync-result-subscribe gives no data at revision 0.
const Case kCases[] = {
    // Header only.
    {"comm-stop", {}, R, Y, 3, 1, N, "", Y},
    {"pset-id-upload", {}, R, Y, 10, R, Y, "", Y, 11},
    {"pset-id-upload", {}, 3, N, 10, 3, N, "", Y, 11},
    {"pset-selected-subscribe", {}, R, Y, 14, R, Y, "", N},
    {"pset-selected-unsubscribe", {}, R, Y, 17, 1, N, "", N},
    {"lock-at-batch-done-subscribe", {}, R, Y, 21, R, Y, "", N},
    {"lock-at-batch-done-unsubscribe", {}, R, Y, 24, 1, N, "", N},
    {"job-id-upload", {}, R, Y, 30, R, N, "", Y, 31},
    {"job-info-subscribe", {}, R, Y, 34, R, Y, "", N},
    {"job-info-unsubscribe", {}, R, Y, 37, 1, N, "", N},
    {"tool-data-upload", {}, R, Y, 40, R, Y, "", Y, 41},
    {"disable-tool", {}, R, Y, 42, 1, N, "", Y},
    {"enable-tool", {}, R, Y, 43, 1, N, "", Y},
    {"disconnect-tool", {}, R, Y, 44, 1, N, "", Y},
    {"vin-subscribe", {}, R, Y, 51, R, Y, "", N},
    {"vin-unsubscribe", {}, R, Y, 54, 1, N, "", N},
    {"result-subscribe", {}, R, Y, 60, R, Y, "", N},
    {"result-unsubscribe", {}, R, Y, 63, 1, N, "", N},
    {"alarm-subscribe", {}, R, Y, 70, R, Y, "", N},
    {"alarm-unsubscribe", {}, R, Y, 73, 1, N, "", N},
    {"acknowledge-alarm-remotely", {}, R, Y, 78, 1, N, "", Y},
    {"read-time", {}, R, Y, 80, 1, N, "", Y, 81},
    {"sync-status-subscribe", {}, R, Y, 90, R, Y, "", N},
    {"sync-status-unsubscribe", {}, R, Y, 93, 1, N, "", N},
    {"sync-result-unsubscribe", {}, R, Y, 103, 1, N, "", N},
    {"multi-spindle-result-unsubscribe", {}, R, N, 109, R, Y, "", N},
    {"flash-green-light", {}, R, Y, 113, 1, N, "", Y},
    {"line-control-subscribe", {}, R, Y, 120, R, Y, "", N},
    {"line-control-unsubscribe", {}, R, Y, 126, 1, N, "", N},
    {"abort-job", {}, R, Y, 127, 1, N, "", Y},
    {"batch-increment", {}, R, Y, 128, 1, N, "", Y},
    {"set-line-control-start", {}, R, Y, 131, 1, N, "", Y},
    {"set-line-control-alert-1", {}, R, Y, 132, 1, N, "", Y},
    {"set-line-control-alert-2", {}, R, Y, 133, 1, N, "", Y},
    {"identifier-result-parts-subscribe", {}, R, Y, 151, R, Y, "", Y},
    {"identifier-result-parts-unsubscribe", {}, R, Y, 154, 1, N, "", Y},
    {"bypass-identifier", {}, R, Y, 155, 1, N, "", Y},
    {"reset-latest-identifier", {}, R, Y, 156, 1, N, "", Y},
    {"reset-all-identifiers", {}, R, Y, 157, 1, N, "", Y},
    {"external-inputs-subscribe", {}, R, Y, 210, R, Y, "", N},
    {"external-inputs-unsubscribe", {}, R, Y, 213, 1, N, "", N},
    {"user-data-subscribe", {}, R, Y, 241, R, Y, "", N},
    {"user-data-unsubscribe", {}, R, Y, 244, 1, N, "", N},
    {"selector-socket-subscribe", {}, R, Y, 250, R, Y, "", N},
    {"selector-socket-unsubscribe", {}, R, Y, 253, 1, N, "", N},
    {"tool-tag-upload", {}, R, Y, 260, R, Y, "", Y, 262},
    {"tool-tag-subscribe", {}, R, Y, 261, R, Y, "", N},
    {"tool-tag-unsubscribe", {}, R, Y, 264, 1, N, "", N},
    {"controller-reboot", {}, R, Y, 270, 1, N, "", Y},
    {"auto-manual-mode-subscribe", {}, R, Y, 400, R, Y, "", N},
    {"auto-manual-mode-unsubscribe", {}, R, Y, 403, 1, N, "", N},
    {"vantrel-disabled-subscribe", {}, R, Y, 420, R, Y, "", N},
    {"vantrel-disabled-unsubscribe", {}, R, Y, 423, 1, N, "", N},
    {"mode-id-upload", {}, R, Y, 2600, R, Y, "", Y, 2601},
    {"keep-alive", {}, R, Y, 9999, 1, N, "", Y},

    // Application acknowledges.
    {"pset-selected-ack", {}, R, Y, 16, 1, N, "", N},
    {"lock-at-batch-done-ack", {}, R, Y, 23, 1, N, "", N},
    {"job-info-ack", {}, R, Y, 36, 1, N, "", N},
    {"vin-ack", {}, R, Y, 53, 1, N, "", N},
    {"result-ack", {}, R, Y, 62, 1, N, "", N},
    {"alarm-ack", {}, R, Y, 72, 1, N, "", N},
    {"alarm-acknowledged-ack", {}, R, Y, 75, 1, N, "", N},
    {"alarm-status-ack", {}, R, Y, 77, 1, N, "", N},
    {"sync-status-ack", {}, R, Y, 92, 1, N, "", N},
    {"sync-result-ack", {}, R, Y, 102, 1, N, "", N},
    {"line-control-ack", {}, R, Y, 125, 1, N, "", N},
    {"identifier-result-parts-ack", {}, R, Y, 153, 1, N, "", N},
    {"external-inputs-ack", {}, R, Y, 212, 1, N, "", N},
    {"relay-function-ack", {}, R, Y, 218, 1, N, "", N},
    {"digin-function-ack", {}, R, Y, 222, 1, N, "", N},
    {"user-data-ack", {}, R, Y, 243, 1, N, "", N},
    {"selector-socket-ack", {}, R, Y, 252, 1, N, "", N},
    {"tool-tag-ack", {}, R, Y, 263, 1, N, "", N},
    {"auto-manual-mode-ack", {}, R, Y, 402, 1, N, "", N},
    {"vantrel-disabled-ack", {}, R, Y, 422, 1, N, "", N},
    {"operation-result-ack", {}, R, Y, 1203, 1, N, "", N},
    {"mode-selected-ack", {}, R, Y, 2605, 1, N, "", N},

    // With a data field.
    {"command-accepted", {"900"}, R, Y, 5, 1, N, "0900", N},
    {"generic-data-request", {"41", "2", "abc"}, R, Y, 6, R, N, "004100203abc", N},
    {"generic-data-subscribe", {"61", "2", ""}, 1, N, 8, 1, N, "006100200", N},
    {"generic-data-subscribe", {"900", "1", "01,02"}, R, Y, 8, R, Y, "09000010501,02", N},
    {"generic-data-unsubscribe", {"61", "abc"}, R, Y, 9, R, Y, "006103abc", N},
    {"pset-data-upload", {"5", "10"}, 3, Y, 12, 3, N, "00500000010", Y, 13, 31},
    {"pset-data-upload", {"5"}, 1, Y, 12, 1, N, "005", Y, 13, 23},
    {"pset-data-upload", {"5", "10"}, 4, Y, 12, 4, N, "005", Y, 13, 23},
    {"select-pset", {"5"}, R, Y, 18, 1, N, "005", Y},
    {"set-batch-size", {"3", "10"}, R, Y, 19, 1, N, "00310", Y},
    {"reset-batch", {"3"}, R, Y, 20, 1, N, "003", Y},
    {"pset-download", {"00110,x "}, R, Y, 25, R, N, "00110,x ", Y},
    {"job-data-upload", {"7"}, 3, Y, 32, 3, N, "0007", Y, 33},
    {"job-data-upload", {"7"}, 2, Y, 32, 2, N, "0007", Y, 33},
    {"job-data-upload", {"7"}, 1, Y, 32, 1, N, "07", Y, 33},
    {"job-data-upload", {"7"}, 4, Y, 32, 4, N, "07", Y, 33},
    {"select-job", {"5"}, 1, Y, 38, 1, N, "05", Y, 5, 22},
    {"select-job", {"5"}, 2, Y, 38, 2, N, "0005", Y, 5, 24},
    {"select-job", {"5"}, 3, Y, 38, 3, N, "05", Y},
    {"select-job", {"123"}, 1, Y, 38, 1, N, "123", Y, 5, 23},  // wider than its field: Length follows the data
    {"restart-job", {"5"}, 2, Y, 39, 2, N, "0005", Y},
    {"restart-job", {"5"}, 1, Y, 39, 1, N, "05", Y},
    {"set-calibration", {"1", "12.345"}, R, Y, 45, 1, N, "01102001234", Y},
    {"set-calibration", {"2", "0.29"}, R, Y, 45, 1, N, "01202000029", Y},
    {"set-primary-tool", {"3"}, R, Y, 46, 1, N, "0103", N},
    {"start-pairing", {}, R, Y, 47, 1, N, "0101", Y},
    {"abort-pairing", {}, R, Y, 47, 1, N, "0102", Y},
    {"pairing-status", {}, R, Y, 47, 1, N, "0103", Y},
    {"vin-download", {"VIN 1,2"}, R, Y, 50, 1, N, "VIN 1,2", Y},
    {"old-result-upload", {"17"}, R, Y, 64, R, N, "0000000017", Y, 65},
    {"old-result-upload", {"4294967295"}, 2, Y, 64, 2, N, "4294967295", Y, 65},
    {"set-time", {"2024-05-06:07:08:09"}, R, Y, 82, 1, N, "2024-05-06:07:08:09", N},
    {"sync-result-subscribe", {"42", "1"}, 0, Y, 100, 0, Y, "", N},
    {"sync-result-subscribe", {"42"}, 1, N, 100, 1, N, "        42", N},
    {"sync-result-subscribe", {"42"}, 3, Y, 100, 3, Y, "        42", N},
    {"sync-result-subscribe", {"42", "1"}, 4, Y, 100, 4, Y, "        421", N},
    {"sync-result-subscribe", {"42", "0"}, 5, Y, 100, 5, Y, "        420", N},
    {"multi-spindle-result-subscribe", {"01,x"}, R, N, 105, R, Y, "01,x", N},
    {"multi-spindle-result-ack", {"1"}, R, Y, 108, 1, N, "1", N},
    {"user-text-compact", {"ABCDEF"}, R, Y, 110, 1, N, "ABCD", Y},
    {"user-text-compact", {"AB"}, R, Y, 110, 1, N, "AB  ", Y},
    {"user-text-graph",
     {"5", "1", "short", "a line of text longer than twenty-five", "", "last, with a comma"},
     R, Y, 111, 1, N,
     "01000502103" + Line("short") + "04" + "a line of text longer tha" + "05" + Line("") + "06" +
         Line("last, with a comma"),
     Y, 5, 137},
    {"batch-decrement", {"1", "5"}, 2, Y, 129, 2, N, "010102005", Y},
    {"batch-decrement", {}, 1, Y, 129, 1, N, "", Y},
    {"job-off", {"1"}, R, Y, 130, 1, N, "1", Y},
    {"dynamic-job", {"0102"}, R, Y, 140, R, N, "0102", Y},
    {"identifier-download", {"ID-1"}, R, Y, 150, 1, N, "ID-1", Y},
    {"set-relays", {"1", "0", "2", "0", "1", "0", "0", "0", "0", "1"}, R, Y, 200, 1, N, "1020100001", Y},
    {"io-device-status", {"3"}, R, Y, 214, 1, N, "03", Y, 215},
    {"relay-function-subscribe", {"12"}, R, Y, 216, 1, Y, "012", N},
    {"relay-function-subscribe", {"12"}, R, N, 216, 1, N, "012", N},
    {"relay-function-unsubscribe", {"12"}, R, Y, 219, 1, N, "012", N},
    {"digin-function-subscribe", {"5"}, R, Y, 220, 1, Y, "005", N},
    {"digin-function-unsubscribe", {"5"}, R, Y, 223, 1, N, "005", N},
    {"set-digin", {"5"}, R, Y, 224, 1, N, "005", Y},
    {"reset-digin", {"5"}, R, Y, 225, 1, N, "005", Y},
    {"user-data-download", {"abc"}, R, Y, 240, 1, N, "abc", Y},
    {"user-data-download-offset", {"0010abc"}, R, Y, 245, 1, N, "0010abc", Y},
    {"selector-green-leds", {"2", "1", "0", "1", "0", "1", "0", "1", "0"}, R, Y, 254, 1, N, "01020210101010", Y, 5, 34},
    {"selector-red-leds", {"2", "0", "0", "0", "0", "0", "0", "0", "1"}, R, Y, 255, 1, N, "01020200000001", Y, 5, 34},
    {"histogram-upload", {"5", "2"}, R, Y, 300, 1, N, "010050202", Y, 301},
    {"program-data-download", {"00001,x"}, R, Y, 2500, 1, N, "00001,x", Y},
    {"select-pset-dynamic-job", {"5"}, R, Y, 2504, 1, N, "005", Y},
    {"dynamic-pset", {"5", "0010003002000"}, R, Y, 2505, 1, N, "0050010003002000", Y},
    {"mode-data-upload", {"3"}, R, Y, 2602, R, N, "0003", Y},
    {"select-mode", {"3"}, R, Y, 2606, 1, N, "0003", Y},
};

TEST(RequestCatalogue, EveryRowBuildsItsTelegramAndScheduleRow) {
    // Each case is sent twice, first without and then with scheduling asked for, each time on a
    // fresh Engine so the recordings stay apart.
    for (const Case& c : kCases) {
        // Keys repeat across rows, so the trace names both key and revision.
        SCOPED_TRACE(std::string(c.key) + " revision " + std::to_string(c.callerRevision));
        const RequestRow* row = FindRequest(c.key);
        // ASSERT here leaves the whole test, so no later case is checked after a missing key.
        ASSERT_NE(row, nullptr);

        Engine sent;
        // With the last argument false exactly one telegram must go out and no schedule row be
        // added.
        sent.engine.SendCatalogueRequest(*row, c.arguments, c.callerRevision, c.callerNoAck, false);
        ASSERT_EQ(sent.engine.sentTelegrams.size(), 1u);
        EXPECT_TRUE(sent.window.schedule.empty());
        const std::string& telegram = sent.engine.sentTelegrams[0];
        // Each recorded telegram ends in a NUL character, which is cut off before the fields are
        // read.
        ASSERT_EQ(telegram.back(), '\0');
        const std::string text = telegram.substr(0, telegram.size() - 1);
        // 20 header characters plus the data, for example 22 for select-job with "05".
        const std::size_t length = 20 + c.data.size();
        EXPECT_EQ(text.size(), length);
        // The first four characters state that length; statedLength, when set, checks it once more
        // against a written-out value.
        EXPECT_EQ(FieldNumber(text, 0, 4), static_cast<long long>(length));
        if (c.statedLength != 0) {
            EXPECT_EQ(FieldNumber(text, 0, 4), c.statedLength);
        }
        EXPECT_EQ(FieldNumber(text, 4, 4), c.mid);
        EXPECT_EQ(FieldNumber(text, 8, 3), c.revision);
        EXPECT_EQ(text[11], c.noAck ? '1' : '0');
        // Characters 12 to 19 are the same fixed text in every request.
        EXPECT_EQ(text.substr(12, 8), "    00  ");
        EXPECT_EQ(FieldRest(text, 20), c.data);

        Engine scheduled;
        // The last argument true asks for scheduling.
        scheduled.engine.SendCatalogueRequest(*row, c.arguments, c.callerRevision, c.callerNoAck, true);
        if (c.schedulable) {
            EXPECT_TRUE(scheduled.engine.sentTelegrams.empty());
            ASSERT_EQ(scheduled.window.schedule.size(), 1u);
            // Mid, revision, data and expected reply are compared; the no-acknowledge flag is not
            // part of this check.
            const ScheduleRow& entry = scheduled.window.schedule[0];
            EXPECT_EQ(entry.mid, c.mid);
            EXPECT_EQ(entry.revision, c.revision);
            EXPECT_EQ(entry.data, c.data);
            EXPECT_EQ(entry.expectedReply, c.expectedReply);
        } else {
            // Never scheduled: the flag is ignored and the telegram goes out.
            EXPECT_TRUE(scheduled.window.schedule.empty());
            // An unschedulable row must produce byte for byte the telegram of the unscheduled
            // send.
            EXPECT_EQ(scheduled.engine.sentTelegrams, sent.engine.sentTelegrams);
        }
    }

    // Keys come from string literals in kCases, so the views stay valid. Any catalogue row without
    // at least one case fails below.
    std::set<std::string_view> tested;
    for (const Case& c : kCases) tested.insert(c.key);
    for (const RequestRow& row : RequestCatalogue())
        EXPECT_TRUE(tested.count(row.key)) << "no case for the catalogue row " << row.key;
}

TEST(RequestCatalogue, EveryAcknowledgeTheDispatcherSendsHasItsRow) {
    int acknowledges = 0;
    // Walks every MID 1 to 9999 and keeps those whose dispatch row names an acknowledge (ackMid
    // not 0).
    for (int mid = 1; mid <= 9999; ++mid) {
        const DispatchRow* dispatch = FindDispatchRow(mid);
        if (dispatch == nullptr || dispatch->ackMid == 0) continue;
        SCOPED_TRACE("acknowledge of MID " + std::to_string(mid));
        ++acknowledges;
        const RequestRow* row = FindRequestByMid(dispatch->ackMid);
        ASSERT_NE(row, nullptr);
        // An acknowledge row must fix revision 1 and no-acknowledge 0 and must never be scheduled.
        EXPECT_EQ(row->revision, RevisionRule::One);
        EXPECT_EQ(row->noAck, NoAckRule::Zero);
        EXPECT_FALSE(row->schedulable);
        // The data the row builds must match what the dispatcher expects. A row with no data has
        // no variants, fixed text passed as the only argument comes back unchanged, and the MID
        // 108 flag passes "1" and "0" through.
        switch (dispatch->ackDataKind) {
            case AckDataKind::None: EXPECT_EQ(row->variantCount, 0u); break;
            case AckDataKind::Fixed:
                EXPECT_EQ(BuildRequest(*row, {std::string(dispatch->ackData)}, 1, false).data, dispatch->ackData);
                break;
            case AckDataKind::Mid108Flag:
                EXPECT_EQ(BuildRequest(*row, {"1"}, 1, false).data, "1");
                EXPECT_EQ(BuildRequest(*row, {"0"}, 1, false).data, "0");
                break;
        }
    }
    // Keeps the test from passing when no dispatch row names an acknowledge at all.
    EXPECT_GT(acknowledges, 0);
}

TEST(RequestCatalogue, LooksRowsUpByKeyAndMid) {
    EXPECT_EQ(FindRequest("select-pset")->mid, 18);
    // Key lookup is case-sensitive and an empty key finds nothing.
    EXPECT_EQ(FindRequest("Select-Pset"), nullptr);
    EXPECT_EQ(FindRequest(""), nullptr);
    // start-pairing, abort-pairing and pairing-status share MID 47; the lookup by MID yields
    // start-pairing.
    EXPECT_EQ(FindRequestByMid(47)->key, "start-pairing");
    EXPECT_EQ(FindRequestByMid(255)->key, "selector-red-leds");
    EXPECT_EQ(FindRequestByMid(1), nullptr);  // the communication start has its own operation
    EXPECT_EQ(FindRequestByMid(10000), nullptr);
}

}  // namespace
}  // namespace vantrel
