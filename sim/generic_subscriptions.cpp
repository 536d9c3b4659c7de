/*
 * Parses the data of a generic subscription, a four-digit MID, three-digit revision, two-digit
 * length and that many characters of extra data, and keeps one subscription per MID. Wants decides
 * whether an event may go to the connection, counting a trace subscription as a subscription to
 * the plot limits too. TraceTypes reads the trace types requested in the trace subscription's
 * extra data and falls back to angle and torque.
 */
#include "sim/generic_subscriptions.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

constexpr std::size_t kMidWidth = 4;
constexpr std::size_t kRevisionWidth = 3;
constexpr std::size_t kLengthWidth = 2;
constexpr std::size_t kTypeCountWidth = 2;
constexpr std::size_t kTypeWidth = 3;

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> LeadingMid(std::string_view data) {
    const std::string_view mid = FieldText(data, 0, kMidWidth);
    // Data shorter than four characters or with a non-digit in them is no subscription at all.
    if (mid.size() != kMidWidth || !AllDigits(mid)) return std::nullopt;
    return static_cast<int>(FieldNumber(mid, 0, kMidWidth));
}

// How long the result part in front of the trace types is, by its kind (its
// first character): latest or from an id 30, from a time 11, between two ids or
// two times 21.
std::optional<std::size_t> ResultPartLength(char kind) {
    switch (kind) {
        case '0':
        case '1': return 30;
        case '2': return 11;
        case '3':
        case '4': return 21;
        default: return std::nullopt;
    }
}

constexpr int kAngleTrace = 1;
constexpr int kTorqueTrace = 2;

}  // namespace

std::optional<GenericSubscription> ParseGenericSubscription(std::string_view data) {
    const std::optional<int> mid = LeadingMid(data);
    if (!mid) return std::nullopt;
    GenericSubscription subscription;
    subscription.mid = *mid;
    subscription.revision = static_cast<int>(FieldNumber(data, kMidWidth, kRevisionWidth));
    const std::size_t lengthAt = kMidWidth + kRevisionWidth;
    const auto length = static_cast<std::size_t>(FieldNumber(data, lengthAt, kLengthWidth));
    // E.g. "0900" "001" "02" "AB" gives MID 900, revision 1 and extra data "AB".
    subscription.extraData = std::string(FieldText(data, lengthAt + kLengthWidth, length));
    return subscription;
}

// An unsubscription carries only the MID; anything after it is ignored.
std::optional<int> ParseGenericUnsubscription(std::string_view data) { return LeadingMid(data); }

std::vector<int> RequestedTraceTypes(std::string_view extraData) {
    if (extraData.empty()) return {};
    const std::optional<std::size_t> resultPart = ResultPartLength(extraData.front());
    // The result part is skipped by length, then a two-digit count and exactly count three-digit
    // codes must follow; any mismatch yields no types. E.g. kind '2' skips 11 characters, then
    // "02001002" gives {1, 2}.
    if (!resultPart || extraData.size() < *resultPart + kTypeCountWidth) return {};
    const std::string_view traces = extraData.substr(*resultPart);
    const std::string_view count = traces.substr(0, kTypeCountWidth);
    if (!AllDigits(count)) return {};
    const auto types = static_cast<std::size_t>(FieldNumber(count, 0, kTypeCountWidth));
    const std::string_view codes = traces.substr(kTypeCountWidth);
    if (codes.size() != types * kTypeWidth || !AllDigits(codes)) return {};
    std::vector<int> requested;
    for (std::size_t i = 0; i < types; ++i) {
        const int type = static_cast<int>(FieldNumber(codes, i * kTypeWidth, kTypeWidth));
        // Repeated codes are kept once, in the order first seen.
        if (std::find(requested.begin(), requested.end(), type) == requested.end()) requested.push_back(type);
    }
    return requested;
}

void GenericSubscriptions::Add(GenericSubscription subscription) {
    // The MID is read before the move; a second subscription to the same MID replaces the first.
    const int mid = subscription.mid;
    byMid_[mid] = std::move(subscription);
}

const GenericSubscription* GenericSubscriptions::Find(int mid) const {
    const auto found = byMid_.find(mid);
    return found == byMid_.end() ? nullptr : &found->second;
}

bool GenericSubscriptions::Wants(int eventMid) const {
    if (Find(eventMid) != nullptr) return true;
    return eventMid == kTracePlotMid && Find(kTraceMid) != nullptr;
}

std::vector<int> GenericSubscriptions::TraceTypes() const {
    const GenericSubscription* traces = Find(kTraceMid);
    std::vector<int> types = traces != nullptr ? RequestedTraceTypes(traces->extraData) : std::vector<int>{};
    // No trace subscription, or one whose types could not be read, means angle and torque;
    // otherwise the types ascend.
    if (types.empty()) return {kAngleTrace, kTorqueTrace};
    std::sort(types.begin(), types.end());
    return types;
}

}  // namespace vantrel::sim
