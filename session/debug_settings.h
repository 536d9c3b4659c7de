#pragma once
// What a session window reads of its debug options: kept by the window, so
// that the options dialog is made only when it is opened, and put back into
// the dialog when it is.
namespace vantrel {

struct DebugSettings {
    bool doNotSendAck = false;
    bool autoReconnect = false;
    int autoReconnectMs = 1000;
    bool disconnectIfEvent = false;
    int eventNumber = 100;
    bool restoreSubscriptions = false;
    bool autoExecuteAfterReboot = false;
    bool clearTelegrams = false;
    int maxRowCount = 1000;  // stored by the last successful "Close"
};

}  // namespace vantrel
