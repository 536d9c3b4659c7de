/*
 * Answers the tester's requests from a table of rules, one per MID, kept sorted so FindMidRule can
 * search it by bisection. Each rule gives the MID's role and the MID of its reply. Its reply data
 * is either fixed text or a function that builds the text from the ReplyContext. A rule also gives
 * the highest revision it answers and an optional check that returns 0 to accept or an error code
 * to refuse. The functions below the table read the MID 0006 request header (MID, revision, extra
 * data), pick the revision to answer in, read the configured parameter set list and format the
 * controller's clock.
 */
#include "sim/reply_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "protocol/telegram.h"
#include "sim/controller_io.h"
#include "sim/field_layout.h"
#include "sim/histogram_data.h"
#include "sim/request_checks.h"
#include "sim/result_layout.h"
#include "sim/revision_replies.h"
#include "sim/tool_status_data.h"

namespace vantrel::sim {
namespace {

using R = MidRole;

// The reply data is just the request's moment, formatted by ControllerTime.
std::string TimeReply(const ReplyContext& context) { return ControllerTime(context.now); }

// The result of the tightening id asked for (the request's ten digits).
std::string OldResultReply(const ReplyContext& context) {
    constexpr std::size_t kTighteningIdWidth = 10;
    TighteningSample sample;
    // The request's first ten characters are read as a number, so "0000000042" asks for tightening
    // 42. The other sample fields keep their defaults except those set below.
    sample.tighteningId = FieldNumber(context.request, 0, kTighteningIdWidth);
    sample.cellId = context.config.cellId;
    sample.channelId = context.config.channelId;
    sample.controllerName = context.config.controllerName;
    sample.time = ControllerTime(context.now);
    // The parameter set time is the same moment as the result time.
    sample.psetTime = sample.time;
    return OldResultData(context.revision, sample);
}

// Only the controller's serial number and software version come from the configuration. The
// revision is the one ReplyRevision chose for the request.
std::string ToolDataReply(const ReplyContext& context) {
    ToolSample tool;
    tool.controllerSerial = context.config.serialNumber;
    tool.softwareVersion = context.config.softwareVersion;
    return ToolData(tool, context.revision);
}

// The station as it is now: every spindle OK.
std::string SyncStatusReply(const ReplyContext& context) {
    SyncStatusSample sync;
    // The spindle count comes from the configuration, so the reply has one entry per configured
    // spindle.
    sync.spindles = context.config.spindles;
    sync.time = ControllerTime(context.now);
    return SyncStatusData(sync);
}

// A controller nobody changed, for a context that names none.
const ControllerIo& IoOf(const ReplyContext& context) {
    // A function-local static lives for the whole program, so the reference returned here stays
    // valid after the call.
    static const ControllerIo kUntouched;
    return context.io != nullptr ? *context.io : kUntouched;
}

int DeviceAsked(const ReplyContext& context) {
    // The device number is the request's first two characters, e.g. "03" gives device 3.
    return static_cast<int>(FieldNumber(context.request, 0, 2));
}

std::string IoDeviceStatusReply(const ReplyContext& context) { return IoOf(context).DeviceStatus(DeviceAsked(context)); }
std::string ExternalInputsReply(const ReplyContext& context) { return IoOf(context).ExternalInputs(); }
std::string SelectorSocketsReply(const ReplyContext& context) { return IoOf(context).SelectorSockets(); }
std::string LockAtBatchDoneReply(const ReplyContext& context) { return IoOf(context).LockAtBatchDone(); }

// Every check returns 0 to accept the request, or the error code for invalid data when its text is
// malformed.
int InvalidUnless(bool wellFormed) { return wellFormed ? 0 : kInvalidDataError; }
int RelayPositionsCheck(const ReplyContext& context) { return InvalidUnless(RelayPositionsWellFormed(context.request)); }
int FunctionNumberCheck(const ReplyContext& context) { return InvalidUnless(FunctionNumberWellFormed(context.request)); }
int SelectorLampsCheck(const ReplyContext& context) { return InvalidUnless(SelectorLampsWellFormed(context.request)); }
int PairingCheck(const ReplyContext& context) { return InvalidUnless(PairingActionOf(context.request).has_value()); }
int IoDeviceCheck(const ReplyContext& context) {
    // The device number's format is checked before the controller is asked whether it refuses that
    // device, so DeviceRefusal only ever sees a well-formed number.
    if (!DeviceNumberWellFormed(context.request)) return kInvalidDataError;
    return IoOf(context).DeviceRefusal(DeviceAsked(context));
}

// The mode list the chooser and list view read: three modes.
constexpr std::string_view kModeIds = "003000100020003";

// The tag of the tool, answered and reported alike.
constexpr std::string_view kToolTag = "010A1B2C3D";

// Sorted by MID.
constexpr MidRule kRules[] = {
    {.mid = 3, .role = R::Command},
    {.mid = 5, .role = R::Acknowledge},  // the tester accepting a trace or program data
    {.mid = 6, .role = R::GenericRequest},
    {.mid = 8, .role = R::GenericSubscribe},
    {.mid = 9, .role = R::GenericUnsubscribe},
    {.mid = 10, .role = R::Upload, .replyMid = 11, .dynamicData = PsetListReply, .maxRevision = 3},
    {.mid = 12, .role = R::Upload, .replyMid = 13, .dynamicData = PsetDataReply, .maxRevision = 3},
    {.mid = 14, .role = R::Subscribe, .replyMid = 15, .data = "001"},
    {.mid = 16, .role = R::Acknowledge},
    {.mid = 17, .role = R::Unsubscribe, .topic = 14},
    {.mid = 18, .role = R::Command},
    {.mid = 19, .role = R::Command},
    {.mid = 20, .role = R::Command},
    {.mid = 21, .role = R::Subscribe, .replyMid = 22, .dynamicData = LockAtBatchDoneReply},
    {.mid = 23, .role = R::Acknowledge},
    {.mid = 24, .role = R::Unsubscribe, .topic = 21},
    {.mid = 25, .role = R::Program},
    {.mid = 29, .role = R::Command},
    {.mid = 30, .role = R::Upload, .replyMid = 31, .dynamicData = JobListReply, .maxRevision = 2},
    {.mid = 32, .role = R::Upload, .replyMid = 33, .dynamicData = JobDataReply, .maxRevision = 3},
    {.mid = 34, .role = R::Subscribe},
    {.mid = 36, .role = R::Acknowledge},
    {.mid = 37, .role = R::Unsubscribe, .topic = 34},
    {.mid = 38, .role = R::Command},
    {.mid = 39, .role = R::Command},
    {.mid = 40,
     .role = R::Upload,
     .replyMid = 41,
     .dynamicData = ToolDataReply,
     .maxRevision = kNewestToolDataRevision,
     .nearestRevision = true},
    {.mid = 42, .role = R::Command},
    {.mid = 43, .role = R::Command},
    {.mid = 44, .role = R::Command},
    {.mid = 45, .role = R::Command},
    {.mid = 46, .role = R::Command},
    {.mid = 47, .role = R::Pairing, .check = PairingCheck},
    {.mid = 50, .role = R::Command},
    {.mid = 51, .role = R::Subscribe},
    {.mid = 53, .role = R::Acknowledge},
    {.mid = 54, .role = R::Unsubscribe, .topic = 51},
    {.mid = 60, .role = R::Subscribe},
    {.mid = 62, .role = R::Acknowledge},
    {.mid = 63, .role = R::Unsubscribe, .topic = 60},
    {.mid = 64, .role = R::Upload, .replyMid = 65, .dynamicData = OldResultReply, .everyRevision = true},
    {.mid = 70, .role = R::Subscribe},
    {.mid = 72, .role = R::Acknowledge},
    {.mid = 73, .role = R::Unsubscribe, .topic = 70},
    {.mid = 75, .role = R::Acknowledge},
    {.mid = 77, .role = R::Acknowledge},
    {.mid = 78, .role = R::Command},
    {.mid = 80, .role = R::Upload, .replyMid = 81, .dynamicData = TimeReply},
    {.mid = 82, .role = R::Command},
    {.mid = 90, .role = R::Subscribe, .replyMid = 91, .dynamicData = SyncStatusReply},
    {.mid = 92, .role = R::Acknowledge},
    {.mid = 93, .role = R::Unsubscribe, .topic = 90},
    {.mid = 100, .role = R::Subscribe},
    {.mid = 102, .role = R::Acknowledge},
    {.mid = 103, .role = R::Unsubscribe, .topic = 100},
    {.mid = 105, .role = R::Subscribe},
    {.mid = 108, .role = R::Acknowledge},
    {.mid = 109, .role = R::Unsubscribe, .topic = 105},
    {.mid = 110, .role = R::Command},
    {.mid = 111, .role = R::Command},
    {.mid = 113, .role = R::Command},
    {.mid = 120, .role = R::Subscribe},
    {.mid = 125, .role = R::Acknowledge},
    {.mid = 126, .role = R::Unsubscribe, .topic = 120},
    {.mid = 127, .role = R::Command},
    {.mid = 128, .role = R::Command},
    {.mid = 129, .role = R::Command},
    {.mid = 130, .role = R::Command},
    {.mid = 131, .role = R::Io},
    {.mid = 132, .role = R::Io},
    {.mid = 133, .role = R::Io},
    {.mid = 140, .role = R::Program},
    {.mid = 150, .role = R::Command},
    {.mid = 151, .role = R::Subscribe},
    {.mid = 153, .role = R::Acknowledge},
    {.mid = 154, .role = R::Unsubscribe, .topic = 151},
    {.mid = 155, .role = R::Command},
    {.mid = 156, .role = R::Command},
    {.mid = 157, .role = R::Command},
    {.mid = 200, .role = R::Command, .check = RelayPositionsCheck},
    {.mid = 210, .role = R::Subscribe, .replyMid = 211, .dynamicData = ExternalInputsReply},
    {.mid = 212, .role = R::Acknowledge},
    {.mid = 213, .role = R::Unsubscribe, .topic = 210},
    {.mid = 214, .role = R::Upload, .replyMid = 215, .dynamicData = IoDeviceStatusReply, .check = IoDeviceCheck},
    {.mid = 216, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 218, .role = R::Acknowledge},
    {.mid = 219, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 220, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 222, .role = R::Acknowledge},
    {.mid = 223, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 224, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 225, .role = R::Io, .check = FunctionNumberCheck},
    {.mid = 240, .role = R::Command},
    {.mid = 241, .role = R::Subscribe},
    {.mid = 243, .role = R::Acknowledge},
    {.mid = 244, .role = R::Unsubscribe, .topic = 241},
    {.mid = 245, .role = R::Command},
    {.mid = 250, .role = R::Subscribe, .replyMid = 251, .dynamicData = SelectorSocketsReply},
    {.mid = 252, .role = R::Acknowledge},
    {.mid = 253, .role = R::Unsubscribe, .topic = 250},
    {.mid = 254, .role = R::Command, .check = SelectorLampsCheck},
    {.mid = 255, .role = R::Command, .check = SelectorLampsCheck},
    {.mid = 260, .role = R::Upload, .replyMid = 262, .data = kToolTag},
    {.mid = 261, .role = R::Subscribe, .replyMid = 262, .data = kToolTag},
    {.mid = 263, .role = R::Acknowledge},
    {.mid = 264, .role = R::Unsubscribe, .topic = 261},
    {.mid = 270, .role = R::Command},
    {.mid = 300, .role = R::Upload, .replyMid = 301, .dynamicData = HistogramReply},
    {.mid = 400, .role = R::Subscribe},
    {.mid = 402, .role = R::Acknowledge},
    {.mid = 403, .role = R::Unsubscribe, .topic = 400},
    {.mid = 420, .role = R::Subscribe, .replyMid = 421, .data = "0"},
    {.mid = 422, .role = R::Acknowledge},
    {.mid = 423, .role = R::Unsubscribe, .topic = 420},
    {.mid = 900, .role = R::Subscribe},
    {.mid = 901, .role = R::Subscribe},
    {.mid = 1201, .role = R::Subscribe},
    {.mid = 1203, .role = R::Acknowledge},
    {.mid = 2500, .role = R::Program},
    {.mid = 2502, .role = R::Command},
    {.mid = 2504, .role = R::Program},
    {.mid = 2505, .role = R::Program},
    {.mid = 2600, .role = R::Upload, .replyMid = 2601, .data = kModeIds},
    {.mid = 2602, .role = R::Upload, .replyMid = 2603, .data = "000108Sim mode001001001000106Bolt 1"},
    {.mid = 2605, .role = R::Acknowledge},
    {.mid = 2606, .role = R::Command},
    {.mid = 9999, .role = R::Upload, .replyMid = 9999},
};

// The comparison is strict, so a MID that appears twice also fails. Being constexpr, it is run
// while compiling by the static_assert below.
constexpr bool SortedByMid() {
    for (std::size_t i = 1; i < std::size(kRules); ++i)
        if (kRules[i - 1].mid >= kRules[i].mid) return false;
    return true;
}
static_assert(SortedByMid(), "the rule table is searched by bisection");

}  // namespace

// lower_bound lands on the first rule whose MID is not smaller than the one asked for, and only an
// exact match is returned. For example, MID 26 lands on the rule for 29, so the result is nullptr.
const MidRule* FindMidRule(int mid) {
    const auto* end = std::end(kRules);
    const auto* found = std::lower_bound(std::begin(kRules), end, mid,
                                         [](const MidRule& rule, int m) { return rule.mid < m; });
    return found != end && found->mid == mid ? found : nullptr;
}

// Only the first four characters count and all must be digits: "2501001" gives 2501. A shorter
// text or any non-digit among the four gives no MID.
std::optional<int> RequestedMid(std::string_view requestData) {
    constexpr std::size_t kMidWidth = 4;
    if (requestData.size() < kMidWidth) return std::nullopt;
    int requested = 0;
    for (const char c : requestData.substr(0, kMidWidth)) {
        if (c < '0' || c > '9') return std::nullopt;
        requested = requested * 10 + (c - '0');
    }
    return requested;
}

// The revision is characters 4 to 6, after the four-digit MID: "0040002" asks for MID 40 in
// revision 2.
int RequestedRevision(std::string_view requestData) {
    constexpr std::size_t kRevisionOffset = 4;
    return static_cast<int>(FieldNumber(requestData, kRevisionOffset, 3));
}

// MID (4), revision (3), length of the extra data (2), the extra data.
std::string_view RequestExtraData(std::string_view requestData) {
    constexpr std::size_t kLengthOffset = 7;
    constexpr std::size_t kExtraOffset = 9;
    // The two digits at offset 7 give the extra data's length. For example, "2501001" + "07" +
    // "0001001" gives the extra data "0001001".
    return FieldText(requestData, kExtraOffset, static_cast<std::size_t>(FieldNumber(requestData, kLengthOffset, 2)));
}

// A linear scan, since the table is sorted by its own MID and not by reply MID. It takes the first
// Upload rule, in MID order, whose reply is the MID asked for. A request for 0262 matches the rule
// for 260, because 261 also replies with 262 but is a Subscribe rule. Rules that reply with their
// own MID, such as 9999, are never matched here.
const MidRule* GenericRequestRule(std::string_view requestData) {
    const std::optional<int> requested = RequestedMid(requestData);
    if (!requested) return nullptr;
    const auto* found = std::find_if(std::begin(kRules), std::end(kRules), [&](const MidRule& rule) {
        return rule.role == MidRole::Upload && rule.replyMid == *requested && rule.mid != rule.replyMid;
    });
    return found == std::end(kRules) ? nullptr : found;
}

// Three cases. everyRevision answers in exactly the revision asked. nearestRevision clamps the
// revision into 1..maxRevision, so 0 becomes 1 and anything above the limit becomes the limit.
// Otherwise the revision asked is kept only when the configuration allows it and it lies within
// 1..maxRevision; any other case falls back to 1. For MID 10 with a limit of 3, asking 4 gives 1.
int ReplyRevision(const MidRule& rule, int asked, const SimulatorConfig& config) {
    if (rule.everyRevision) return asked;
    if (rule.nearestRevision) return std::clamp(asked, 1, rule.maxRevision);
    return config.replyInRequestedRevision && asked >= 1 && asked <= rule.maxRevision ? asked : 1;
}

// Reads the configured MID 0011 data, or the default list in revision 1. The first three digits
// give the count, followed by one three-digit set number per entry, so "002001005" gives sets 1
// and 5. A list shorter than its count stops at the first number cut short: "003001" gives only
// set 1.
std::vector<int> ListedParameterSets(const SimulatorConfig& config) {
    const auto configured = config.replyData.find(11);
    const std::string list = configured != config.replyData.end() ? configured->second : PsetListData(1);
    std::vector<int> sets;
    const long long count = FieldNumber(list, 0, 3);
    for (long long i = 0; i < count; ++i) {
        const std::string_view number = FieldText(list, 3 + 3 * static_cast<std::size_t>(i), 3);
        if (number.size() < 3) break;
        sets.push_back(static_cast<int>(FieldNumber(number, 0, 3)));
    }
    return sets;
}

std::string RuleData(const MidRule& rule, const ReplyContext& context) {
    // A rule's reply function, when it has one, is used instead of its fixed text.
    if (rule.dynamicData != nullptr) return rule.dynamicData(context);
    return std::string(rule.data);
}

std::string ControllerTime(std::chrono::system_clock::time_point now) {
    // The clock is shown in local time. tm_year counts from 1900 and tm_mon from 0, hence the
    // additions. The format is "YYYY-MM-DD:HH:MM:SS", 19 characters, well within the 64-byte
    // buffer.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d:%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace vantrel::sim
