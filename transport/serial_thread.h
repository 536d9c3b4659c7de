/*
 * Engine of the ASCII serial line. Both its first and its repeated start use revision 5. It keeps
 * its last activity time as a clock tick count in an atomic, so LastActivity and ResetIdle can be
 * called from more than one thread without a lock.
 */
#pragma once
// The engine of a serial line with STX/ETX framing.
#include <atomic>

#include "transport/serial_engine.h"
#include "transport/serial_framing.h"

namespace vantrel {

class serialThread : public SerialEngine {
public:
    serialThread(SessionWindow& window, ConnectionParameters parameters);
    ~serialThread() override { Terminate(); Join(); }

protected:
    void TransmitLocked(std::string_view telegram) override;
    int FirstStartRevision() const override { return kAsciiStartRevision; }
    int RepeatedStartRevision() const override { return kAsciiStartRevision; }
    void OnBytes(std::string_view bytes, Clock::time_point now) override;
    // Until the first ResetIdle this returns the clock's epoch, because the count starts at zero.
    Clock::time_point LastActivity() override { return Clock::time_point(Clock::duration(lastActivity_.load())); }
    void ResetIdle(Clock::time_point now) override { lastActivity_.store(now.time_since_epoch().count()); }

private:
    static constexpr int kAsciiStartRevision = 5;
    AsciiDeframer deframer_;  // engine thread only
    // Holds a raw tick count because the atomic stores a Clock::rep rather than a time_point.
    std::atomic<Clock::rep> lastActivity_{0};
};

}  // namespace vantrel
