#pragma once
// The trace types a trace subscription asks for: the choices of the trace
// subscription dialog, each to be chosen once, and the extra data they make
// (the count as two digits, then each code as three, in the order chosen).
// Pure: the dialog shows this model.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/subscription_extra_data.h"

namespace vantrel {

struct TraceTypeChoice {
    std::string_view text;
    int code;  // 0: "Not selected"
};
inline constexpr std::array<TraceTypeChoice, 6> kTraceTypeChoices{{
    {"Not selected", 0}, {"Angle", 1}, {"Torque", 2}, {"Current", 3}, {"Gradient", 4}, {"Stroke", 5}}};

enum class TraceDialogMode { Subscribe, Unsubscribe };
// "Trace Subscription extra data" or "Trace Unsubscription extra data".
std::string_view TraceDialogCaption(TraceDialogMode mode);

// "%02d" of the count, then "%03d" of each code.
std::string TraceExtraData(std::span<const int> codes);

class TraceTypeSelection {
public:
    TraceTypeSelection();

    // The combo box entries still offered, "Not selected" first.
    const std::vector<TraceTypeChoice>& offered() const { return offered_; }
    // The list of chosen types, in the order chosen.
    const std::vector<TraceTypeChoice>& chosen() const { return chosen_; }
    std::vector<int> chosenCodes() const;

    // Choosing an offered entry moves it to the chosen list; "Not selected" and
    // positions outside the list do nothing (false).
    bool Choose(std::size_t offeredPosition);
    // Everything offered again, nothing chosen.
    void Reset();

    // The generic subscription's extra data after "OK": in subscribe mode the
    // trace part is appended to what is there, in unsubscribe mode it replaces
    // it. With nothing chosen: refused with "No Trace types selected".
    ExtraDataOutcome ApplyTo(TraceDialogMode mode, std::string_view extraData) const;

private:
    std::vector<TraceTypeChoice> offered_;
    std::vector<TraceTypeChoice> chosen_;
};

}  // namespace vantrel
