/*
 * Runs the ASCII serial line. Outgoing telegrams are framed with FrameAscii and written out.
 * Incoming bytes are cut into frames by the deframer, shown in the window, and passed to the
 * shared handler without their STX.
 */
#include "transport/serial_thread.h"

#include "protocol/mid_names.h"

namespace vantrel {

serialThread::serialThread(SessionWindow& window, ConnectionParameters parameters)
    : SerialEngine(window, std::move(parameters), true) {}

void serialThread::TransmitLocked(std::string_view telegram) {
    const std::string frame = FrameAscii(telegram);
    // The idle time restarts even when the write then fails.
    ResetIdle(Clock::now());
    if (!WriteToLine(frame)) return;
    window_.ShowSentTelegram(frame, MidName(ReadMid(telegram)));
}

void serialThread::OnBytes(std::string_view bytes, Clock::time_point now) {
    ResetIdle(now);
    deframer_.Feed(bytes);
    // Stops as soon as the engine is terminating; frames not yet taken stay in the deframer.
    while (!terminated()) {
        const auto frame = deframer_.Next();
        if (!frame) break;
        // Dropping the STX leaves a telegram that starts at its Length field and still ends with
        // NUL and ETX.
        const std::string_view telegram = std::string_view(*frame).substr(1);
        WindowUnit unit(window_);
        window_.ShowReceivedTelegram(*frame, MidName(SerialMid(telegram)));
        HandleReceivedFrame(telegram, {});
    }
}

}  // namespace vantrel
