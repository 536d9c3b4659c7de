/*
 * Builds the extra-data text that a result or trace result subscription sends, per subscription
 * kind. PreparedExtraData gives each kind's starting text and FieldsUsedBy the entries that kind
 * reads. CompletedExtraData checks those entries and appends zero-padded ids or times to the same
 * prefix. In Result mode both end in one object-result flag, '1' or '0'. Errors come back as text
 * in the outcome; StaysOpen passes true as its third member.
 */
#include "results/subscription_extra_data.h"

#include <optional>

#include "protocol/telegram.h"
#include "results/integer_text.h"

namespace vantrel {
namespace {

constexpr std::string_view kLatest = "000000000000000000000000000000";
constexpr std::string_view kFromIdPrefix = "10000000000000000000";

struct CheckedId {
    std::string digits;  // ten of them
    long long value = 0;
    std::string error;
};

constexpr int kDigits = static_cast<int>(kResultIdDigits);

// Trims spaces only, so tabs and other blanks stay and then fail the digit check.
std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

CheckedId CheckId(std::string_view typed, bool emptyMeansOne) {
    const std::string_view text = WithoutBlanks(typed);
    // An empty id means 1 when emptyMeansOne is set, as it is for FromIdToLatest.
    if (text.empty() && emptyMeansOne) return {ZeroPadded(1, kDigits), 1, {}};
    // Only plain digits, at most kResultIdDigits of them, pass. Signs, inner spaces or too many
    // digits give NotAnIntegerText of the untrimmed entry.
    const bool digitsOnly = !text.empty() && text.size() <= kResultIdDigits &&
                            text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly) return {{}, 0, NotAnIntegerText(typed)};
    const long long value = *ReadWholeNumber(text, 0, 9'999'999'999LL);
    // Example: " 42 " is trimmed to "42" and padded with leading zeros to kDigits digits.
    return {ZeroPadded(value, kDigits), value, {}};
}

std::optional<std::string> TimeText(long long seconds) {
    // Negative times and times past kLargestResultTime give nullopt, which callers report as
    // kTimeOutOfRange.
    if (seconds < 0 || seconds > kLargestResultTime) return std::nullopt;
    return ZeroPadded(seconds, kDigits);
}

constexpr std::string_view kTimeOutOfRange = "The selected Time must lie between 1970-01-01 and 2286-11-20";

ExtraDataOutcome StaysOpen(std::string_view error) { return {{}, std::string(error), true}; }

}  // namespace

SubscriptionKind SubscriptionKindAt(int position) {
    // Out-of-range positions fall back to Latest. Others are cast directly, so the enum values
    // follow the list positions.
    if (position < 0 || position >= static_cast<int>(kSubscriptionKinds)) return SubscriptionKind::Latest;
    return static_cast<SubscriptionKind>(position);
}

std::string_view ExtraDataCaption(ExtraDataMode mode) {
    return mode == ExtraDataMode::Result ? "Result subscription" : "Trace result subscription";
}

KindFields FieldsUsedBy(SubscriptionKind kind) {
    switch (kind) {
        case SubscriptionKind::Latest: return {};
        case SubscriptionKind::FromIdToLatest: return {.firstId = true};
        case SubscriptionKind::FromTimeToLatest: return {.firstTime = true};
        case SubscriptionKind::IdToId: return {.firstId = true, .secondId = true};
        case SubscriptionKind::TimeToTime: return {.firstTime = true, .secondTime = true};
    }
    return {};
}

// Only Latest is complete here. The other kinds give the prefix that CompletedExtraData extends
// once their entries are filled in.
std::string PreparedExtraData(ExtraDataMode mode, SubscriptionKind kind, bool objectResult) {
    switch (kind) {
        case SubscriptionKind::Latest: {
            std::string text(kLatest);
            if (mode == ExtraDataMode::Result) text += objectResult ? '1' : '0';
            return text;
        }
        case SubscriptionKind::FromIdToLatest: return std::string(kFromIdPrefix);
        case SubscriptionKind::FromTimeToLatest: return "2";
        case SubscriptionKind::IdToId: return "3";
        case SubscriptionKind::TimeToTime: return "4";
    }
    return {};
}

ExtraDataOutcome CompletedExtraData(ExtraDataMode mode, SubscriptionKind kind, const ExtraDataEntries& entries) {
    std::string text;
    switch (kind) {
        case SubscriptionKind::Latest: text = kLatest; break;
        case SubscriptionKind::FromIdToLatest: {
            const CheckedId id = CheckId(entries.firstId, true);
            if (!id.error.empty()) return StaysOpen(id.error);
            text = std::string(kFromIdPrefix) + id.digits;
            break;
        }
        case SubscriptionKind::FromTimeToLatest: {
            const auto time = TimeText(entries.firstTime);
            if (!time) return StaysOpen(kTimeOutOfRange);
            text = "2" + *time;
            break;
        }
        case SubscriptionKind::IdToId: {
            // A blank first id gets its own message instead of CheckId's error, while a blank
            // second id fails in CheckId.
            if (WithoutBlanks(entries.firstId).empty()) return {{}, "Fill in the first Id"};
            const CheckedId first = CheckId(entries.firstId, false);
            if (!first.error.empty()) return StaysOpen(first.error);
            const CheckedId second = CheckId(entries.secondId, false);
            if (!second.error.empty()) return StaysOpen(second.error);
            // Equal ids ask for one result and are accepted.
            if (second.value < first.value) return {{}, "The second Id must be greater than the first Id"};
            text = "3" + first.digits + second.digits;
            break;
        }
        case SubscriptionKind::TimeToTime: {
            // The order check runs before the range check, so equal or reversed times report the
            // order even when a time is out of range.
            if (entries.firstTime >= entries.secondTime)
                return {{}, "The second Time must be later than the first Time"};
            const auto first = TimeText(entries.firstTime);
            const auto second = TimeText(entries.secondTime);
            if (!first || !second) return StaysOpen(kTimeOutOfRange);
            text = "4" + *first + *second;
            break;
        }
    }
    // Latest also gets the flag here, matching what PreparedExtraData gives when objectResult is
    // the same.
    if (mode == ExtraDataMode::Result) text += entries.objectResult ? '1' : '0';
    return {std::move(text), {}};
}

}  // namespace vantrel
