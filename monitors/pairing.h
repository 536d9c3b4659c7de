#pragma once
// Radio tool pairing: the status texts, the decoder of the pairing status
// (MID 0048), the pairing window's state (what it shows, the history it keeps
// and the two check boxes that shape it) and the headless client's lines. Pure.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/field_layout.h"

namespace vantrel {

inline constexpr std::string_view kUndefinedPairingStatus = "UNDEFINED STATUS";
// Differs in letter case from status 9, which is therefore recorded as a change.
inline constexpr std::string_view kPairingIndicationAtStart = "Not Paired-Not Connected";
inline constexpr std::string_view kPairingAnswerAtStart = "No Error";

// Statuses 1 to 9 have their own text; every other number is undefined.
bool IsDefinedPairingStatus(int status);
std::string_view PairingStatusText(int status);

struct PairingStatus {
    int status = 0;    // no number reads 0, which is undefined
    std::string time;  // as sent; empty when the telegram ends before it
};
// The layout of MID 0048, each value after its parameter id.
inline constexpr LayoutField kPairingStatusField{"pairing status", 2, 2, FieldKind::Number, 0, 1};
inline constexpr LayoutField kPairingTimeField{"time", 6, 19, FieldKind::Text, 0, 2};
PairingStatus DecodePairingStatus(std::string_view data);

// The captions the two check boxes take when clicked; "All Events " (with its
// blank) is only the caption the window starts with.
inline constexpr std::string_view kEventChangesCaptionAtStart = "All Events ";
std::string_view EventChangesCaption(bool checked);  // "Event Changes" / "All Events"
std::string_view TimeStampCaption(bool checked);     // "Time Stamp" / "No Time Stamp"

// What the pairing window shows. The history grows until reset, as the other
// event lists of a session do.
class PairingHistory {
public:
    // "Event Changes": record a status only when its text differs from the one shown.
    void SetEventChangesOnly(bool on) { eventChangesOnly_ = on; }
    // "Time Stamp": each recorded status is followed by its time as an entry of its own.
    void SetTimeStamps(bool on) { timeStamps_ = on; }
    bool eventChangesOnly() const { return eventChangesOnly_; }
    bool timeStamps() const { return timeStamps_; }

    void Apply(const PairingStatus& status);
    // The last answer to a pairing command, replacing the one before.
    void SetAnswer(std::string text) { answer_ = std::move(text); }
    // "Reset List": the history only; the indication and the answer stay.
    void ResetList() { events_.clear(); }

    const std::string& indication() const { return indication_; }
    const std::string& answer() const { return answer_; }
    const std::vector<std::string>& events() const { return events_; }  // oldest first

private:
    bool eventChangesOnly_ = false;
    bool timeStamps_ = false;
    std::string indication_{kPairingIndicationAtStart};
    std::string answer_{kPairingAnswerAtStart};
    std::vector<std::string> events_;
};

// "pairing: READY 2024-05-06:07:08:09".
std::string PairingLine(const PairingStatus& status);
// "pairing answer: Pairing handling failed".
std::string PairingAnswerLine(std::string_view text);

}  // namespace vantrel
