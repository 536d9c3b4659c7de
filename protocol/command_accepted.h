#pragma once
// Command accepted (MID 0005): status text and subscribe-button caption by accepted MID.
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kCaptionSubscribed = "Unsub";
inline constexpr std::string_view kCaptionUnsubscribed = "Subscribe";

struct AcceptedReaction {
    std::string_view text;     // panel 1 of StatusBar1
    std::string_view button;   // objectName of the subscribe button, empty for none
    std::string_view caption;  // the button's new caption, empty for none
};

// For every accepted MID but 0003 (ends the session) and 0130 (toggles `jobOff`,
// see JobOffCaptionAfterAccept). Unknown MIDs give "Command Accepted".
AcceptedReaction AcceptedReactionFor(int acceptedMid);

inline constexpr std::string_view kJobOffAcceptedText = "Job off request accepted";
// "Job Off" becomes "Job On"; any other caption becomes "Job Off".
std::string_view JobOffCaptionAfterAccept(std::string_view current);

}  // namespace vantrel
