#pragma once
// The engine of a serial line run with the 3964R procedure.
#include <vector>

#include "transport/r3964_link.h"
#include "transport/serial_engine.h"

namespace vantrel {

class siemensThread : public SerialEngine {
public:
    siemensThread(SessionWindow& window, ConnectionParameters parameters);
    ~siemensThread() override { Terminate(); Join(); }

protected:
    void TransmitLocked(std::string_view telegram) override;
    void ReportOpenFailure(SerialOpenFailure failure) override;
    int FirstStartRevision() const override { return parameters_.startRevision; }
    int RepeatedStartRevision() const override { return 1; }
    void OnBytes(std::string_view bytes, Clock::time_point now) override;
    void OnIdleLimit(Clock::time_point now) override;
    Clock::time_point LastActivity() override;
    void ResetIdle(Clock::time_point now) override;
    bool LinkBusy() override;
    bool PeriodicTelegramDue() override;
    std::optional<Clock::time_point> NextLinkDeadline() override;
    void OnLinkDeadline(Clock::time_point now) override;

private:
    // Carries out the link's actions in order; telegrams to dispatch are handed
    // over with the lock released. Called with the lock held.
    void Perform(std::unique_lock<std::mutex>& lock, std::vector<LinkAction> actions);

    R3964Link link_;  // guarded by transmitMutex_
};

}  // namespace vantrel
