#pragma once
// The part of a generic subscription's extra data (MID 0008 and 0009 for the
// variable results MID 1201 and the traces MID 0900) that says which results
// are wanted: only the latest, from an id or a time, or between two ids or two
// times. The text is built whole from the checked entries, so a refused "Ok"
// writes nothing and a second one cannot append twice. Pure.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// Result mode adds the object-result flag; trace mode never does.
enum class ExtraDataMode { Result, Trace };

// Positions 0 to 4 of the dialog's list.
enum class SubscriptionKind { Latest, FromIdToLatest, FromTimeToLatest, IdToId, TimeToTime };
inline constexpr std::size_t kSubscriptionKinds = 5;
inline constexpr std::array<std::string_view, kSubscriptionKinds> kSubscriptionKindNames{
    "Latest", "From Result Id to Latest", "From Time to Latest", "From Id to Id", "From Time to Time"};
// The kind at a list position; positions outside 0..4 read as Latest.
SubscriptionKind SubscriptionKindAt(int position);

// "Result subscription" or "Trace result subscription".
std::string_view ExtraDataCaption(ExtraDataMode mode);

// The entry fields a kind uses; the dialog greys and empties the others.
struct KindFields {
    bool firstId = false;
    bool secondId = false;
    bool firstTime = false;
    bool secondTime = false;
};
KindFields FieldsUsedBy(SubscriptionKind kind);

inline constexpr std::size_t kResultIdDigits = 10;
// Times as seconds since 1970-01-01 00:00 (see wall_clock_seconds.h), written
// as ten digits; a time outside that range is refused.
inline constexpr long long kLargestResultTime = 9'999'999'999LL;

// What the dialog writes when it is prepared (and what an unsubscription sends
// without showing it).
std::string PreparedExtraData(ExtraDataMode mode, SubscriptionKind kind, bool objectResult);

struct ExtraDataEntries {
    std::string firstId{};   // as typed in "Selected Result Id:"
    std::string secondId{};  // as typed in "Selected Second Result Id:"
    long long firstTime = 0;
    long long secondTime = 0;
    bool objectResult = false;
};

// A completed extra data, or the text of the error box that refuses it.
struct ExtraDataOutcome {
    std::string text;
    std::string error;
    // A refusal the user mends in place (an id or a time that is no valid
    // number) keeps the dialog open; the others end it as cancelled.
    bool staysOpen = false;
    bool ok() const { return error.empty(); }
};

// What "Ok" writes. An empty first id counts as 1 for kind 1 and is refused
// for kind 3; an id must be a whole number of at most ten digits, or the
// fixed-width fields after it would shift.
ExtraDataOutcome CompletedExtraData(ExtraDataMode mode, SubscriptionKind kind, const ExtraDataEntries& entries);

}  // namespace vantrel
