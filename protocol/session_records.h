#pragma once
// Records of the session's own telegrams and of the engine's reactions to a
// command error or accept, as they travel to whatever registered for them.
#include <string>

namespace vantrel {

// MID 0015 and 2604: the selection label and value beside the result panel.
struct SelectionShown {
    std::string label;
    std::string value;
};

// MID 0081: the controller's time, for the time dialog.
struct ControllerTime {
    std::string data;
};

// MID 0421: the enable button painted red (disabled) or not.
struct VantrelEnabledState {
    bool red = false;
};

// A command error for the error-code list.
struct CommandErrorEntry {
    std::string text;
};

// A text for the pairing window (pairing errors and accepts).
struct PairingText {
    std::string text;
};

// The I/O indicators lose their state (the controller refused their subscription).
struct IoIndicatorsGrey {};

// A subscribe button's caption after its subscription or unsubscription was accepted.
struct ButtonCaption {
    std::string button;
    std::string caption;
};

// The controller answered a request: accepted (MID 0005) or refused with a
// command error (MID 0004).
struct CommandAnswer {
    int mid = 0;
    bool accepted = false;
    int errorCode = 0;  // 0 when accepted
};

// The job off request was accepted: "Job Off" and "Job On" swap.
struct JobOffCaptionToggle {};

// A refused command the application retry repeats.
struct ApplicationRetryRequest {
    int failedMid = 0;
};

}  // namespace vantrel
