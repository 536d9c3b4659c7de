#pragma once
// What the tabs and dialogs of a session window reach of it: the session, its
// engine, the prompts seam, the dialogs, and the state of the window they read.
#include <string>
#include <vector>

class QWidget;

namespace vantrel {

class AppDialogs;
class SessionController;
class TMIDRev;
class UserPrompts;
class commThread;
struct RequestRow;

class SessionContext {
public:
    virtual ~SessionContext() = default;
    virtual QWidget* window() = 0;
    virtual UserPrompts& prompts() = 0;
    virtual AppDialogs& dialogs() = 0;
    virtual SessionController& session() = 0;
    // The running engine, or nullptr while disconnected.
    virtual commThread* engine() = 0;
    // The per-session revision dialog "Options".
    virtual TMIDRev& midRevision() = 0;
    // "Add MID " of the sequence schedule: requests are recorded instead of sent.
    virtual bool addToSchedule() const = 0;
    // Clears "Add MID ", so that repeats and later requests go to the line.
    virtual void UncheckAddMid() = 0;
    // For requests that cannot be recorded: warns when "Add MID " is ticked.
    virtual void CheckScheduleSupport() = 0;
    // Starts a new engine when none runs ("Com Start" while disconnected).
    virtual void Reconnect() = 0;
    // Clears the active alarm field and both alarm circles.
    virtual void ClearAlarmPanel() = 0;

    // Sends the catalogue request with this key (nothing without an engine).
    // Schedulable requests follow "Add MID ", the others are always sent.
    // Through the session, which remembers what a refusal repeats as sent.
    void Send(const std::string& key, const std::vector<std::string>& arguments = {}, int revision = 1,
              bool noAck = false);
    // The same with a data field built beforehand (checked by its builder),
    // under the header and schedule rules of the catalogue row.
    void SendData(const std::string& key, const std::string& data, int revision = 1, bool noAck = false);
};

}  // namespace vantrel
