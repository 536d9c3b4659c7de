/*
 * Holds the table of requests the tester can send and turns a row plus caller arguments into a
 * BuiltRequest. Each row is made by Row or ByRevision and then marked by Reads, Subscribes,
 * EndedBy or Ends, which set the probing fields. Compile-time checks keep the table sorted by MID,
 * the keys unique, the argument names matching the layouts and each subscription paired with an
 * existing unsubscription row. Lookups go by key (linear) or by MID (binary search on the sorted
 * order). BuildRequest settles the header revision first, because that revision picks the data
 * layout that FormatData fills.
 */
#include "protocol/request_catalogue.h"

#include <algorithm>
#include <iterator>

#include "protocol/request_format.h"

namespace vantrel {
namespace {

using enum RevisionRule;
using N = NoAckRule;

// How a row may be scheduled and which MID it waits for as its reply; 5 is the command-accepted
// MID listed in the table below.
struct Schedule {
    bool allowed;
    int expectedReply;
};
// kNo and kYes both wait for MID 5 and differ only in whether the row is schedulable. Awaiting
// keeps the row schedulable but waits for a data reply, such as 11 for the parameter-set id
// upload.
constexpr Schedule kNo{false, 5};
constexpr Schedule kYes{true, 5};
constexpr Schedule Awaiting(int reply) { return {true, reply}; }

// The variant applies to header revisions from..to, both ends included.
constexpr DataVariant Revisions(int from, int to, std::string_view format) { return {from, to, format}; }
// Covers every int, so it must be the last variant of a list: DataFormat takes the first variant
// whose range holds the revision, and anything after Otherwise would never be chosen.
constexpr DataVariant Otherwise(std::string_view format) { return {INT_MIN, INT_MAX, format}; }

// One layout for every revision; no format: header only.
constexpr RequestRow Row(std::string_view key, int mid, std::string_view description, RevisionRule revision,
                         NoAckRule noAck, Schedule schedule, std::string_view format = {},
                         std::string_view arguments = {}) {
    // The aggregate order matters: empty variants and count 0, then schedulable and expected
    // reply, then the argument names. Fields after these are left to RequestRow's own initializers
    // until a marker changes them.
    RequestRow row{key, mid, description, revision, noAck, {}, 0, schedule.allowed, schedule.expectedReply, arguments};
    // Without a format, variantCount stays 0, so DataFormat returns an empty format for every
    // revision.
    if (!format.empty()) {
        row.variants[0] = Otherwise(format);
        row.variantCount = 1;
    }
    return row;
}

// Variants are copied in the order given, which is the order DataFormat tries them. For
// pset-data-upload, revision 3 gets "{0:03}{1:08}" and any other revision gets "{0:03}".
template <std::size_t Count>
constexpr RequestRow ByRevision(std::string_view key, int mid, std::string_view description, RevisionRule revision,
                                NoAckRule noAck, Schedule schedule, const DataVariant (&variants)[Count],
                                std::string_view arguments) {
    // The row's variant array has room for kMaxDataVariants entries; a longer list fails to
    // compile rather than overrun it.
    static_assert(Count <= kMaxDataVariants);
    RequestRow row{key, mid, description, revision, noAck, {}, Count, schedule.allowed, schedule.expectedReply,
                   arguments};
    for (std::size_t i = 0; i < Count; ++i) row.variants[i] = variants[i];
    return row;
}

// The application acknowledges the dispatcher sends.
constexpr RequestRow Ack(std::string_view key, int mid, std::string_view description) {
    // Acknowledgements carry header revision 1, no-ack 0 and no data; they are not schedulable and
    // wait for MID 5 like kNo.
    return Row(key, mid, description, One, N::Zero, kNo);
}

// An upload or data request: read-only, probed up to its highest revision and
// accepted by its reply (by MID 0005 when it has none).
constexpr RequestRow Reads(RequestRow row, int highestRevision, std::string_view probeArguments = {},
                           int answer = 0) {
    row.readOnly = true;
    row.highestRevision = highestRevision;
    row.probeArguments = probeArguments;
    // An explicit answer wins, else a real data reply, else 0. Examples: tool-data-upload with
    // Awaiting(41) gives 41; read-time gives 81; generic-data-request waits for 5 but passes 11,
    // giving 11; mode-data-upload is kYes with answer 2603, giving 2603.
    row.probeAnswer = answer != 0 ? answer : row.expectedReply != 5 ? row.expectedReply : 0;
    return row;
}

// A subscription, probed with its unsubscription right after it is accepted.
constexpr RequestRow Subscribes(RequestRow row, int unsubscribeMid, int highestRevision,
                                std::string_view probeArguments = {}) {
    // Unlike Reads, no probeAnswer is set. readOnly makes SubscriptionsEnd require the
    // unsubscription row to be read-only as well.
    row.readOnly = true;
    row.unsubscribeMid = unsubscribeMid;
    row.highestRevision = highestRevision;
    row.probeArguments = probeArguments;
    return row;
}

// A subscription the probe never sends: it changes what the controller does.
constexpr RequestRow EndedBy(RequestRow row, int unsubscribeMid) {
    // readOnly stays unset, so SubscriptionsEnd accepts a non-read-only unsubscription, as for
    // lock at batch done, which ends with MID 24.
    row.unsubscribeMid = unsubscribeMid;
    return row;
}

// The unsubscription that follows a probed subscription.
constexpr RequestRow Ends(RequestRow row, std::string_view probeArguments = {}) {
    // Marking the unsubscription read-only is what lets its subscription be probed. probeArguments
    // give it data: for generic data, "0061," is split by SplitList into "0061" and an empty
    // EXTRA.
    row.readOnly = true;
    row.probeArguments = probeArguments;
    return row;
}

// Rows must stay in ascending MID order for FindRequestByMid. Rows may share a MID, as the three
// MID 47 pairing rows do; only their key and fixed data tell them apart.
constexpr RequestRow kRows[] = {
    Row("comm-stop", 3, "communication stop", One, N::Zero, kYes),
    Row("command-accepted", 5, "command accepted", One, N::Zero, kNo, "{0:04}", "MID"),
    Reads(Row("generic-data-request", 6, "generic data request", Caller, N::Zero, kNo, "{0:04}{1:03}{2:L02}{2}",
              "MID,REVISION,EXTRA"),
          1, "0011,1,", 11),
    Subscribes(Row("generic-data-subscribe", 8, "generic data subscribe", Caller, N::Caller, kNo,
                   "{0:04}{1:03}{2:L02}{2}", "MID,REVISION,EXTRA"),
               9, 1, "0061,1,"),
    Ends(Row("generic-data-unsubscribe", 9, "generic data unsubscribe", Caller, N::Caller, kNo, "{0:04}{1:L02}{1}",
             "MID,EXTRA"),
         "0061,"),
    Reads(Row("pset-id-upload", 10, "parameter-set id upload", Caller, N::Caller, Awaiting(11)), 3),
    Reads(ByRevision("pset-data-upload", 12, "parameter-set data upload", Caller, N::Zero, Awaiting(13),
                     {Revisions(3, 3, "{0:03}{1:08}"), Otherwise("{0:03}")}, "PSET,NUMBER"),
          3, "1,0"),
    Subscribes(Row("pset-selected-subscribe", 14, "parameter-set selected subscribe", Caller, N::Caller, kNo), 17, 2),
    Ack("pset-selected-ack", 16, "parameter-set selected acknowledge"),
    Ends(Row("pset-selected-unsubscribe", 17, "parameter-set selected unsubscribe", One, N::Zero, kNo)),
    Row("select-pset", 18, "select parameter set", One, N::Zero, kYes, "{0:03}", "PSET"),
    Row("set-batch-size", 19, "set batch size", One, N::Zero, kYes, "{0:03}{1:02}", "PSET,SIZE"),
    Row("reset-batch", 20, "reset batch", One, N::Zero, kYes, "{0:03}", "PSET"),
    EndedBy(Row("lock-at-batch-done-subscribe", 21, "lock at batch done subscribe", Caller, N::Caller, kNo), 24),
    Ack("lock-at-batch-done-ack", 23, "lock at batch done acknowledge"),
    Row("lock-at-batch-done-unsubscribe", 24, "lock at batch done unsubscribe", One, N::Zero, kNo),
    Row("pset-download", 25, "parameter set download", Caller, N::Zero, kYes, "{0}", "TEXT"),
    Reads(Row("job-id-upload", 30, "job id upload", Caller, N::Zero, Awaiting(31)), 2),
    Reads(ByRevision("job-data-upload", 32, "job data upload", Caller, N::Zero, Awaiting(33),
                     {Revisions(2, 3, "{0:04}"), Otherwise("{0:02}")}, "JOB"),
          3, "1"),
    Subscribes(Row("job-info-subscribe", 34, "job info subscribe", Caller, N::Caller, kNo), 37, 5),
    Ack("job-info-ack", 36, "job info acknowledge"),
    Ends(Row("job-info-unsubscribe", 37, "job info unsubscribe", One, N::Zero, kNo)),
    ByRevision("select-job", 38, "select job", Caller, N::Zero, kYes, {Revisions(2, 2, "{0:04}"), Otherwise("{0:02}")},
               "JOB"),
    ByRevision("restart-job", 39, "restart job", Caller, N::Zero, kYes,
               {Revisions(2, 2, "{0:04}"), Otherwise("{0:02}")}, "JOB"),
    Reads(Row("tool-data-upload", 40, "tool data upload", Caller, N::Caller, Awaiting(41)), 5),
    Row("disable-tool", 42, "disable tool", One, N::Zero, kYes),
    Row("enable-tool", 43, "enable tool", One, N::Zero, kYes),
    Row("disconnect-tool", 44, "disconnect tool", One, N::Zero, kYes),
    Row("set-calibration", 45, "set calibration value", One, N::Zero, kYes, "01{0:01}02{1:h06}", "UNIT,VALUE"),
    Row("set-primary-tool", 46, "set primary tool", One, N::Zero, kNo, "01{0:02}", "TOOL"),
    Row("start-pairing", 47, "start pairing", One, N::Zero, kYes, "0101"),
    Row("abort-pairing", 47, "abort pairing", One, N::Zero, kYes, "0102"),
    Row("pairing-status", 47, "pairing status", One, N::Zero, kYes, "0103"),
    Row("vin-download", 50, "vehicle id download", One, N::Zero, kYes, "{0}", "VIN"),
    Subscribes(Row("vin-subscribe", 51, "vehicle id subscribe", Caller, N::Caller, kNo), 54, 2),
    Ack("vin-ack", 53, "vehicle id acknowledge"),
    Ends(Row("vin-unsubscribe", 54, "vehicle id unsubscribe", One, N::Zero, kNo)),
    Subscribes(Row("result-subscribe", 60, "result subscribe", Caller, N::Caller, kNo), 63, 6),
    Ack("result-ack", 62, "result acknowledge"),
    Ends(Row("result-unsubscribe", 63, "result unsubscribe", One, N::Zero, kNo)),
    Reads(Row("old-result-upload", 64, "old result upload", Caller, N::Zero, Awaiting(65), "{0:u10}", "TIGHTENING-ID"),
          6, "0"),
    Subscribes(Row("alarm-subscribe", 70, "alarm subscribe", Caller, N::Caller, kNo), 73, 2),
    Ack("alarm-ack", 72, "alarm acknowledge"),
    Ends(Row("alarm-unsubscribe", 73, "alarm unsubscribe", One, N::Zero, kNo)),
    Ack("alarm-acknowledged-ack", 75, "alarm acknowledged on controller acknowledge"),
    Ack("alarm-status-ack", 77, "alarm status acknowledge"),
    Row("acknowledge-alarm-remotely", 78, "acknowledge alarm remotely", One, N::Zero, kYes),
    Reads(Row("read-time", 80, "read time", One, N::Zero, Awaiting(81)), 1),
    Row("set-time", 82, "set time", One, N::Zero, kNo, "{0}", "TIME"),
    Subscribes(Row("sync-status-subscribe", 90, "sync status subscribe", Caller, N::Caller, kNo), 93, 1),
    Ack("sync-status-ack", 92, "sync status acknowledge"),
    Ends(Row("sync-status-unsubscribe", 93, "sync status unsubscribe", One, N::Zero, kNo)),
    Subscribes(
        ByRevision("sync-result-subscribe", 100, "sync result subscribe", Caller, N::Caller, kNo,
                   {Revisions(0, 0, ""), Revisions(1, 3, "{0:10}"), Otherwise("{0:10}{1:b}")}, "SYNC-ID,NEW-ONLY"),
        103, 5, "0,0"),
    Ack("sync-result-ack", 102, "sync result acknowledge"),
    Ends(Row("sync-result-unsubscribe", 103, "sync result unsubscribe", One, N::Zero, kNo)),
    Subscribes(Row("multi-spindle-result-subscribe", 105, "multi-spindle result subscribe", Caller, N::One, kNo, "{0}",
                   "EXTRA"),
               109, 3),
    Row("multi-spindle-result-ack", 108, "multi-spindle result acknowledge", One, N::Zero, kNo, "{0:1}", "FLAG"),
    Ends(Row("multi-spindle-result-unsubscribe", 109, "multi-spindle result unsubscribe", Caller, N::One, kNo)),
    Row("user-text-compact", 110, "user text on compact", One, N::Zero, kYes, "{0:-4}", "TEXT"),
    Row("user-text-graph", 111, "user text on graph", One, N::Zero, kYes,
        "01{0:04}02{1:01}03{2:-25}04{3:-25}05{4:-25}06{5:-25}", "DURATION,ACK,LINE1,LINE2,LINE3,LINE4"),
    Row("flash-green-light", 113, "flash green light", One, N::Zero, kYes),
    Subscribes(Row("line-control-subscribe", 120, "line control subscribe", Caller, N::Caller, kNo), 126, 1),
    Ack("line-control-ack", 125, "line control acknowledge"),
    Ends(Row("line-control-unsubscribe", 126, "line control unsubscribe", One, N::Zero, kNo)),
    Row("abort-job", 127, "abort job", One, N::Zero, kYes),
    Row("batch-increment", 128, "batch increment", One, N::Zero, kYes),
    ByRevision("batch-decrement", 129, "batch decrement", Caller, N::Zero, kYes,
               {Revisions(2, 2, "01{0:02}02{1:03}"), Otherwise("")}, "CHANNEL,PSET"),
    Row("job-off", 130, "job off", One, N::Zero, kYes, "{0:01}", "STATE"),
    Row("set-line-control-start", 131, "set line control start", One, N::Zero, kYes),
    Row("set-line-control-alert-1", 132, "set line control alert 1", One, N::Zero, kYes),
    Row("set-line-control-alert-2", 133, "set line control alert 2", One, N::Zero, kYes),
    Row("dynamic-job", 140, "dynamic job", Caller, N::Zero, kYes, "{0}", "TEXT"),
    Row("identifier-download", 150, "identifier download", One, N::Zero, kYes, "{0}", "IDENTIFIER"),
    Subscribes(
        Row("identifier-result-parts-subscribe", 151, "identifier result parts subscribe", Caller, N::Caller, kYes),
        154, 1),
    Ack("identifier-result-parts-ack", 153, "identifier result parts acknowledge"),
    Ends(Row("identifier-result-parts-unsubscribe", 154, "identifier result parts unsubscribe", One, N::Zero, kYes)),
    Row("bypass-identifier", 155, "bypass identifier", One, N::Zero, kYes),
    Row("reset-latest-identifier", 156, "reset latest identifier", One, N::Zero, kYes),
    Row("reset-all-identifiers", 157, "reset all identifiers", One, N::Zero, kYes),
    Row("set-relays", 200, "set relays", One, N::Zero, kYes,
        "{0:01}{1:01}{2:01}{3:01}{4:01}{5:01}{6:01}{7:01}{8:01}{9:01}", "R1,R2,R3,R4,R5,R6,R7,R8,R9,R10"),
    Subscribes(Row("external-inputs-subscribe", 210, "external inputs subscribe", Caller, N::Caller, kNo), 213, 1),
    Ack("external-inputs-ack", 212, "external inputs acknowledge"),
    Ends(Row("external-inputs-unsubscribe", 213, "external inputs unsubscribe", One, N::Zero, kNo)),
    Reads(Row("io-device-status", 214, "I/O device status request", One, N::Zero, Awaiting(215), "{0:02}", "DEVICE"), 1,
          "0"),
    Subscribes(Row("relay-function-subscribe", 216, "relay function subscribe", One, N::Caller, kNo, "{0:03}", "RELAY"),
               219, 1, "1"),
    Ack("relay-function-ack", 218, "relay function acknowledge"),
    Ends(Row("relay-function-unsubscribe", 219, "relay function unsubscribe", One, N::Zero, kNo, "{0:03}", "RELAY"),
         "1"),
    Subscribes(Row("digin-function-subscribe", 220, "digital-input function subscribe", One, N::Caller, kNo, "{0:03}",
                   "FUNCTION"),
               223, 1, "1"),
    Ack("digin-function-ack", 222, "digital-input function acknowledge"),
    Ends(Row("digin-function-unsubscribe", 223, "digital-input function unsubscribe", One, N::Zero, kNo, "{0:03}",
             "FUNCTION"),
         "1"),
    Row("set-digin", 224, "set digital input", One, N::Zero, kYes, "{0:03}", "FUNCTION"),
    Row("reset-digin", 225, "reset digital input", One, N::Zero, kYes, "{0:03}", "FUNCTION"),
    Row("user-data-download", 240, "user data download", One, N::Zero, kYes, "{0}", "TEXT"),
    Subscribes(Row("user-data-subscribe", 241, "user data subscribe", Caller, N::Caller, kNo), 244, 1),
    Ack("user-data-ack", 243, "user data acknowledge"),
    Ends(Row("user-data-unsubscribe", 244, "user data unsubscribe", One, N::Zero, kNo)),
    Row("user-data-download-offset", 245, "user data download with offset", One, N::Zero, kYes, "{0}", "TEXT"),
    Subscribes(Row("selector-socket-subscribe", 250, "selector socket subscribe", Caller, N::Caller, kNo), 253, 1),
    Ack("selector-socket-ack", 252, "selector socket acknowledge"),
    Ends(Row("selector-socket-unsubscribe", 253, "selector socket unsubscribe", One, N::Zero, kNo)),
    Row("selector-green-leds", 254, "selector green LEDs", One, N::Zero, kYes,
        "01{0:02}02{1:01}{2:01}{3:01}{4:01}{5:01}{6:01}{7:01}{8:01}", "DEVICE,L1,L2,L3,L4,L5,L6,L7,L8"),
    Row("selector-red-leds", 255, "selector red LEDs", One, N::Zero, kYes,
        "01{0:02}02{1:01}{2:01}{3:01}{4:01}{5:01}{6:01}{7:01}{8:01}", "DEVICE,L1,L2,L3,L4,L5,L6,L7,L8"),
    Reads(Row("tool-tag-upload", 260, "tool tag upload", Caller, N::Caller, Awaiting(262)), 1),
    Subscribes(Row("tool-tag-subscribe", 261, "tool tag subscribe", Caller, N::Caller, kNo), 264, 1),
    Ack("tool-tag-ack", 263, "tool tag acknowledge"),
    Ends(Row("tool-tag-unsubscribe", 264, "tool tag unsubscribe", One, N::Zero, kNo)),
    Row("controller-reboot", 270, "controller reboot", One, N::Zero, kYes),
    Reads(
        Row("histogram-upload", 300, "histogram upload", One, N::Zero, Awaiting(301), "01{0:03}02{1:02}", "PSET,TYPE"),
        1, "1,0"),
    Subscribes(Row("auto-manual-mode-subscribe", 400, "automatic/manual mode subscribe", Caller, N::Caller, kNo), 403,
               1),
    Ack("auto-manual-mode-ack", 402, "automatic/manual mode acknowledge"),
    Ends(Row("auto-manual-mode-unsubscribe", 403, "automatic/manual mode unsubscribe", One, N::Zero, kNo)),
    Subscribes(Row("vantrel-disabled-subscribe", 420, "Vantrel disabled subscribe", Caller, N::Caller, kNo), 423, 1),
    Ack("vantrel-disabled-ack", 422, "Vantrel disabled acknowledge"),
    Ends(Row("vantrel-disabled-unsubscribe", 423, "Vantrel disabled unsubscribe", One, N::Zero, kNo)),
    Ack("operation-result-ack", 1203, "operation result acknowledge"),
    Row("program-data-download", 2500, "program data download", One, N::Zero, kYes, "{0}", "TEXT"),
    Row("select-pset-dynamic-job", 2504, "select parameter set in dynamic job", One, N::Zero, kYes, "{0:03}", "PSET"),
    Row("dynamic-pset", 2505, "dynamic parameter set", One, N::Zero, kYes, "{0:03}{1}", "PSET,TEXT"),
    Reads(Row("mode-id-upload", 2600, "mode id upload", Caller, N::Caller, Awaiting(2601)), 1),
    Reads(Row("mode-data-upload", 2602, "mode data upload", Caller, N::Zero, kYes, "{0:04}", "MODE"), 1, "1", 2603),
    Ack("mode-selected-ack", 2605, "mode selected acknowledge"),
    Row("select-mode", 2606, "select mode", One, N::Zero, kYes, "{0:04}", "MODE"),
    Row("keep-alive", 9999, "keep-alive", One, N::Zero, kYes),
};

// is_sorted with < allows equal neighbours, so duplicate MIDs pass this check.
constexpr bool SortedByMid() {
    return std::is_sorted(std::begin(kRows), std::end(kRows),
                          [](const RequestRow& a, const RequestRow& b) { return a.mid < b.mid; });
}
static_assert(SortedByMid(), "catalogue rows stay sorted by MID");

// Counts comma-separated names: empty text gives 0 and "PSET,NUMBER" gives 2. A trailing comma
// would count an extra empty name.
constexpr std::size_t NameCount(std::string_view names) {
    return names.empty() ? 0 : static_cast<std::size_t>(std::count(names.begin(), names.end(), ',')) + 1;
}

// Every layout is well formed and reads a leading run of the named arguments;
// together the layouts of a row read all of them.
constexpr bool LayoutsMatchNames() {
    for (const RequestRow& row : kRows) {
        int widest = 0;
        for (std::size_t v = 0; v < row.variantCount; ++v) {
            const std::string_view format = row.variants[v].format;
            // This is checked before the count is dereferenced below, so every format reaching
            // that line is one FormatReadsEveryArgument accepts.
            if (!FormatReadsEveryArgument(format)) return false;
            // The widest variant sets the count. For pset-data-upload the variants read 2 and 1
            // arguments, widest 2, matching PSET,NUMBER. For sync-result-subscribe the empty
            // revision-0 layout reads 0 but the widest is 2, matching SYNC-ID,NEW-ONLY.
            widest = std::max(widest, *FormatArgumentCount(format));
        }
        // A row with no variants keeps widest at 0, so it must have no argument names.
        if (static_cast<std::size_t>(widest) != NameCount(row.argumentNames)) return false;
    }
    return true;
}
static_assert(LayoutsMatchNames(), "a row's layouts and argument names disagree");

// Quadratic, but run only at compile time. Unique keys let FindRequest treat its first match as
// the only one.
constexpr bool KeysUnique() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].key == kRows[j].key) return false;
    return true;
}
static_assert(KeysUnique(), "catalogue keys are unique");

// A subscription names its unsubscription, a probed one a read-only row; no other row names one.
constexpr bool SubscriptionsEnd() {
    for (const RequestRow& row : kRows) {
        // Rows without an unsubscription MID are skipped.
        if (row.unsubscribeMid == 0) continue;
        // The first row with that MID stands for the unsubscription.
        const auto* end = std::find_if(std::begin(kRows), std::end(kRows),
                                       [&](const RequestRow& other) { return other.mid == row.unsubscribeMid; });
        // Fails when no row has that MID, or when a probed (read-only) subscription would be ended
        // by a row that is not read-only.
        if (end == std::end(kRows) || (row.readOnly && !end->readOnly)) return false;
    }
    return true;
}
static_assert(SubscriptionsEnd(), "every subscription has its unsubscription, a probed one a read-only one");

// Unlike ArgumentNames, this keeps empty pieces: "0011,1," gives "0011", "1" and an empty third
// argument, while empty text gives no arguments at all.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.emplace_back(text.substr(0, comma));
        // The last piece was already taken by substr up to npos, that is, the whole rest of the
        // text.
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

// A row without probe arguments yields an empty list.
std::vector<std::string> ProbeArguments(const RequestRow& row) { return SplitList(row.probeArguments); }

// The span views the static table, so it stays valid for the whole program.
std::span<const RequestRow> RequestCatalogue() { return kRows; }

// Linear search; returns nullptr for an unknown key.
const RequestRow* FindRequest(std::string_view key) {
    const auto* found =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const RequestRow& row) { return row.key == key; });
    return found == std::end(kRows) ? nullptr : found;
}

// The binary search relies on the sorted order. With equal MIDs, lower_bound lands on the first
// one, so MID 47 finds start-pairing; it returns nullptr when no row has the MID.
const RequestRow* FindRequestByMid(int mid) {
    const auto* found = std::lower_bound(std::begin(kRows), std::end(kRows), mid,
                                         [](const RequestRow& row, int m) { return row.mid < m; });
    return found == std::end(kRows) || found->mid != mid ? nullptr : found;
}

// Rows with rule One always send revision 1, whatever the caller asks. Caller rows pass the
// caller's value through unchecked.
int HeaderRevision(const RequestRow& row, int callerRevision) {
    return row.revision == RevisionRule::Caller ? callerRevision : 1;
}

// Zero and One fix the flag; only Caller rows let the caller choose it.
bool HeaderNoAck(const RequestRow& row, bool callerNoAck) {
    switch (row.noAck) {
        case NoAckRule::Zero: return false;
        case NoAckRule::One: return true;
        case NoAckRule::Caller: return callerNoAck;
    }
    // Reached only for a NoAckRule value outside the three named ones.
    return false;
}

// The first match wins. With no match, or no variants, the empty view means header only. For
// job-data-upload, revisions 2 and 3 get "{0:04}" and any other revision gets "{0:02}".
std::string_view DataFormat(const RequestRow& row, int headerRevision) {
    for (std::size_t v = 0; v < row.variantCount; ++v) {
        const DataVariant& variant = row.variants[v];
        if (headerRevision >= variant.fromRevision && headerRevision <= variant.toRevision) return variant.format;
    }
    return {};
}

// Gives zero when FormatArgumentCount returns no count, as well as when the layout reads nothing.
int ArgumentCount(const RequestRow& row, int headerRevision) {
    return FormatArgumentCount(DataFormat(row, headerRevision)).value_or(0);
}

std::vector<std::string_view> ArgumentNames(const RequestRow& row) {
    std::vector<std::string_view> names;
    std::string_view rest = row.argumentNames;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        names.push_back(rest.substr(0, comma));
        // A trailing comma ends the loop without adding an empty name. The views point into the
        // row's own argumentNames text.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return names;
}

// Arguments go to FormatData as given; their number is not compared with ArgumentCount here.
BuiltRequest BuildRequest(const RequestRow& row, const std::vector<std::string>& arguments, int callerRevision,
                          bool callerNoAck) {
    BuiltRequest built;
    built.mid = row.mid;
    // The revision must be settled before the data. select-job with caller revision 2 formats
    // "{0:04}" and with revision 1 "{0:02}", while a One row such as select-pset always uses the
    // revision-1 layout.
    built.revision = HeaderRevision(row, callerRevision);
    built.noAck = HeaderNoAck(row, callerNoAck);
    built.data = FormatData(DataFormat(row, built.revision), arguments);
    // Schedulable and expected reply are copied unchanged from the row.
    built.schedulable = row.schedulable;
    built.expectedReply = row.expectedReply;
    return built;
}

}  // namespace vantrel
