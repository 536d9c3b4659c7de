#pragma once
// What the two serial engines share: the port, the thread body that reads as
// soon as bytes arrive, communication-start repetition and keep-alive by idle
// time (measured by the clock), the title after MID 0002 and CloseTransport
// with MID 0003. The framing is the subclass's.
//
// Shutdown: CloseTransport sends MID 0003 and marks the line closed; Terminate
// wakes the thread body, which lets a 3964R exchange in progress finish for a
// short while, closes the port and calls EngineTerminated last.
//
// A failed write is not reported where it happens: that may be the window's
// thread holding transmitMutex_, and the report is a modal error box. The
// thread body reports it once no lock is held.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/comm_thread.h"
#include "transport/posix_socket.h"
#include "transport/serial_port.h"

namespace vantrel {

class SerialEngine : public commThread {
public:
    using Clock = std::chrono::steady_clock;

    SerialEngine(SessionWindow& window, ConnectionParameters parameters, bool oddParityAllowed);
    ~SerialEngine() override;

    void Start() override;
    void Join() override;
    void SetLinkParameters(int keepAliveTime, int linkAckTimeout, int retransmissions) override;
    void CheckMessageTimeout() override {}
    void CloseTransport() override;

    bool started() const { return started_.load(); }

protected:
    bool ReadsSequenceNumbers() const override { return false; }
    void AfterReceive(const ParsedTelegram& telegram) override;
    void Pause(int milliseconds) override;
    void Wake() override { wake_.Signal(); }

    // The port could not be opened or set up: what the line adds to the status
    // text and the log line that say why.
    virtual void ReportOpenFailure(SerialOpenFailure /*failure*/) {}
    // Revision of the first communication start, and of its repetitions.
    virtual int FirstStartRevision() const = 0;
    virtual int RepeatedStartRevision() const = 0;
    // Bytes the line brought (engine thread).
    virtual void OnBytes(std::string_view bytes, Clock::time_point now) = 0;
    // The idle time reached the keep-alive time: the framing's part.
    virtual void OnIdleLimit(Clock::time_point /*now*/) {}
    virtual Clock::time_point LastActivity() = 0;
    virtual void ResetIdle(Clock::time_point now) = 0;
    // A time-driven step of the framing, due at the time given (nullopt: none).
    virtual std::optional<Clock::time_point> NextLinkDeadline() { return std::nullopt; }
    virtual void OnLinkDeadline(Clock::time_point /*now*/) {}
    // An exchange is still under way, worth finishing before the port closes.
    virtual bool LinkBusy() { return false; }
    // Whether the idle limit sends its communication start or keep-alive. Not
    // while one still waits to go out: they would pile up while the controller
    // is silent and go out in a burst when it answers.
    virtual bool PeriodicTelegramDue() { return true; }

    // Writes to the port; false when the write fails, which the thread body
    // then reports in an error box.
    bool WriteToLine(std::string_view bytes);
    int lineFd() const { return fd_.get(); }
    bool lineOpen() const { return lineOpen_.load(); }

private:
    void Execute();
    void RunLoop();
    void DrainInput();
    void IdleLimitReached(Clock::time_point now);
    void ShowOpenFailure(const SerialOpenResult& opened);
    void ReportWriteFailures();

    std::thread thread_;
    WakeEvent wake_;
    WakeEvent writeFailed_;
    std::mutex failuresMutex_;
    std::vector<std::string> writeFailures_;  // guarded by failuresMutex_
    SerialPortHandle fd_;  // closed by the thread body only
    std::atomic<bool> lineOpen_{false};
    std::atomic<bool> started_{false};
    std::atomic<int> keepAliveTime_;
    bool oddParity_;
};

}  // namespace vantrel
