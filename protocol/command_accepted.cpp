/*
 * Maps the MID named in a command-accepted reply to the status text to show and, for subscription
 * replies, to the button to relabel and its new caption. A constexpr table sorted by MID pairs
 * each MID with its reaction, built through three small helpers, and a compile-time check keeps
 * that order so AcceptedReactionFor can bisect it. MIDs missing from the table get a generic text
 * with no button. The job-off caption is not in the table: JobOffCaptionAfterAccept flips it
 * between two fixed captions, depending on the caption currently shown.
 */
#include "protocol/command_accepted.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

// One row of the table: mid is the search key, and the reaction is handed back whole; its views
// point at string literals, so they stay valid after the lookup returns.
struct AcceptedEntry {
    int mid;
    AcceptedReaction reaction;
};

// Subscription replies give the button kCaptionSubscribed; for example, 60 relabels the "result"
// button with that caption.
constexpr AcceptedReaction Subscribed(std::string_view text, std::string_view button) {
    return {text, button, kCaptionSubscribed};
}
// Unsubscription replies give the other caption to the same button their subscription used, for
// example "result" for 63.
constexpr AcceptedReaction Unsubscribed(std::string_view text, std::string_view button) {
    return {text, button, kCaptionUnsubscribed};
}
// Leaves button and caption empty, which means no button is touched.
constexpr AcceptedReaction TextOnly(std::string_view text) {
    return {text, {}, {}};
}

// Sorted by accepted MID so that lookups can bisect. Texts stand as users
// know them, odd spellings included.
constexpr AcceptedEntry kAccepted[] = {
    {3, TextOnly("")},  // communication stop: the session ends, the text is cleared
    {14, Subscribed("Pset Subscription Accepted", "pset")},
    {17, Unsubscribed("Pset Unubscription Accepted", "pset")},
    {18, TextOnly("Pset Selection Accepted")},
    {21, Subscribed("Lock at batch done subscription Accepted", "LockBatchDoneSub")},
    {24, Unsubscribed("Lock at batch done unsubscription Accepted", "LockBatchDoneSub")},
    {29, TextOnly("Multi Selection Accepted")},
    {34, Subscribed("Job Subscription Accepted", "job")},
    {37, Unsubscribed("Job Unsubscription Accepted", "job")},
    {38, TextOnly("Job Selection Accepted")},
    {39, TextOnly("Restart Job Accepted")},
    {42, TextOnly("Disable Tool Accepted")},
    {43, TextOnly("Enable Tool Accepted")},
    {47, TextOnly("Pairing handling accepted or performed")},
    {50, TextOnly("VIN Number Accepted")},
    {51, Subscribed("VIN Subscription Accepted", "vinSub")},
    {54, Unsubscribed("VIN Unsubscription Accepted", "vinSub")},
    {60, Subscribed("Result Subscription Accepted", "result")},
    {63, Unsubscribed("Result Unsubscription Accepted", "result")},
    {70, Subscribed("Alarm Subscription Accepted", "alarm")},
    {73, Unsubscribed("Alarm Unsubscription Accepted", "alarm")},
    {82, TextOnly("Set Time Accepted")},
    {90, Subscribed("Sync Status Subscription Accepted", "sync")},
    {93, Unsubscribed("Sync Status Unsubscription Accepted", "sync")},
    {100, Subscribed("Sync Result Subscription Accepted", "syncRes")},
    {103, Unsubscribed("Sync Result Unsubscription Accepted", "syncRes")},
    {105, Subscribed("Last Multrax tightening result data subscription Accepted", "MXResultSub")},
    {109, Unsubscribed("Last Multrax tightening result data unsubscription Accepted", "MXResultSub")},
    {120, Subscribed("Job line Control Subscription Accepted", "LineCtrlButton")},
    {126, Unsubscribed("Job line Control Unsubscription Accepted", "LineCtrlButton")},
    {130, TextOnly(kJobOffAcceptedText)},  // the jobOff caption toggles separately
    {151, Subscribed("Multipl Identifier Subscription Accepted", "IdentSub")},
    {154, Unsubscribed("Multipl Identifier Unsubscription Accepted", "IdentSub")},
    {210, Subscribed("Status external monitored inputs subscribe", "DigInSub")},
    {213, Unsubscribed("Status external monitored inputs Unsub", "DigInSub")},
    {241, Subscribed("User data subscription Accepted", "UserData")},
    {244, Unsubscribed("User data unsubscription Accepted", "UserData")},
    {250, Subscribed("Selector socket info subscribe", "selectorSocketSub")},
    {253, Unsubscribed("Selector socket info unsubscribe", "selectorSocketSub")},
    {261, Subscribed("Tool Tag subscription Accepted", "ToolTagSub")},
    {264, Unsubscribed("Tool Tag unsubscription Accepted", "ToolTagSub")},
    {400, Subscribed("Command Accepted", "AutoManModeSub")},
    {403, Unsubscribed("Automatic/Manual mode unsubscription Accepted", "AutoManModeSub")},
    {420, Subscribed("Status Vantrel Disabled subscribe", "VLDisabledSub")},
    {423, Unsubscribed("Status Vantrel Disabled Unsub", "VLDisabledSub")},
    {900, TextOnly("Trace subscr/unsubscr Accepted")},
    {901, TextOnly("Trace subscr/unsubscr Accepted")},
    {1201, TextOnly("Result overall/object subscription Accepted")},
    {1202, TextOnly("Result object subscription Accepted")},
    {2500, TextOnly("Program/Pset data download Accepted")},
    {2501, TextOnly("Program/Pset data upload Accepted")},
    {2502, TextOnly("Password request Accepted")},
    {2503, TextOnly("Password response Accepted")},
    {2504, TextOnly("Select Pset within an dynamic Job Accepted")},
    {2505, TextOnly("Select Dynamic Pset/Program Accepted")},
    {2606, TextOnly("Mode Selection Accepted")},
};

// The static_assert below evaluates this at compile time, so an entry inserted out of order stops
// the build instead of making lower_bound miss MIDs at run time.
constexpr bool SortedByMid() {
    return std::is_sorted(std::begin(kAccepted), std::end(kAccepted),
                          [](const AcceptedEntry& a, const AcceptedEntry& b) { return a.mid < b.mid; });
}
static_assert(SortedByMid(), "accepted MIDs must stay sorted");

// These are the two captions the job-off button alternates between; the entry for 130 names no
// button, so they are kept here instead of in the table.
constexpr std::string_view kJobOffCaption = "Job Off";
constexpr std::string_view kJobOnCaption = "Job On";

}  // namespace

// lower_bound gives the first entry whose mid is not less than acceptedMid, and only an exact
// match counts. For example, 61 lands on the entry for 63 and 3000 lands past the end, so both get
// "Command Accepted" with no button. MID 400 yields the same text, but it also relabels a button.
AcceptedReaction AcceptedReactionFor(int acceptedMid) {
    const auto* found = std::lower_bound(std::begin(kAccepted), std::end(kAccepted), acceptedMid,
                                         [](const AcceptedEntry& e, int m) { return e.mid < m; });
    if (found == std::end(kAccepted) || found->mid != acceptedMid) return TextOnly("Command Accepted");
    return found->reaction;
}

// The comparison is exact, so "Job On", "job off", an empty caption or any other text all come
// back as "Job Off".
std::string_view JobOffCaptionAfterAccept(std::string_view current) {
    return current == kJobOffCaption ? kJobOnCaption : kJobOffCaption;
}

}  // namespace vantrel
