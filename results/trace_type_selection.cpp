/*
 * Keeps two lists, the choices still offered and those chosen, and moves entries from one to the
 * other so each type can be chosen once; ApplyTo turns the chosen codes into the trace extra data
 * and merges it with the dialog's text.
 */
#include "results/trace_type_selection.h"

#include "protocol/telegram.h"

namespace vantrel {

std::string_view TraceDialogCaption(TraceDialogMode mode) {
    return mode == TraceDialogMode::Subscribe ? "Trace Subscription extra data" : "Trace Unsubscription extra data";
}

std::string TraceExtraData(std::span<const int> codes) {
    // For codes 1 and 4 this gives "02", then "001" and "004": "02001004".
    std::string text = ZeroPadded(static_cast<long long>(codes.size()), 2);
    for (int code : codes) text += ZeroPadded(code, 3);
    return text;
}

TraceTypeSelection::TraceTypeSelection() { Reset(); }

void TraceTypeSelection::Reset() {
    offered_.assign(kTraceTypeChoices.begin(), kTraceTypeChoices.end());
    chosen_.clear();
}

bool TraceTypeSelection::Choose(std::size_t offeredPosition) {
    // Position 0 of a fresh list is "Not selected" (code 0), which is never moved.
    if (offeredPosition >= offered_.size() || offered_[offeredPosition].code == 0) return false;
    chosen_.push_back(offered_[offeredPosition]);
    offered_.erase(offered_.begin() + static_cast<std::ptrdiff_t>(offeredPosition));
    return true;
}

std::vector<int> TraceTypeSelection::chosenCodes() const {
    std::vector<int> codes;
    for (const TraceTypeChoice& choice : chosen_) codes.push_back(choice.code);
    return codes;
}

ExtraDataOutcome TraceTypeSelection::ApplyTo(TraceDialogMode mode, std::string_view extraData) const {
    if (chosen_.empty()) return {{}, "No Trace types selected"};
    const std::string traces = TraceExtraData(chosenCodes());
    if (mode == TraceDialogMode::Unsubscribe) return {traces, {}};
    return {std::string(extraData) + traces, {}};
}

}  // namespace vantrel
