#pragma once
// What a received telegram means belongs to its subsystem. Each subsystem
// registers a handler per MID when a session is built: telegram in; status
// texts, enabled controls and typed records out, in the order the window is
// to see them. The engine looks the handler up and knows nothing of the meaning.
//
// Handlers run on the engine thread. A handler with state of its own (the
// work-order counters) guards it itself.
#include <any>
#include <functional>
#include <variant>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/session_decoders.h"
#include "protocol/session_window.h"
#include "protocol/telegram.h"

namespace vantrel {

// What a handler may ask of the session itself, which only the engine can do.
namespace session_step {
// The controller acknowledged the start: its identity, and the link level it offers.
struct StartAcknowledged {
    CommStartAck ack;
};
// The start was refused for its revision: try the next lower one.
struct FallBackStartRevision {};
// A command was answered: the application command time-out stops.
struct CommandAnswered {};
// The controller accepted the stop: the line closes and the session ends.
struct EndSession {};
// The controller refused the connection: it is dropped.
struct DropConnection {};
// A request that follows from this telegram.
struct FollowUp {
    int mid = 0;
    int revision = 1;
    int expectedReply = 5;
};
}  // namespace session_step

using SessionStep = std::variant<session_step::StartAcknowledged, session_step::FallBackStartRevision,
                                 session_step::CommandAnswered, session_step::EndSession, session_step::DropConnection,
                                 session_step::FollowUp>;

class HandlerOutput {
public:
    virtual ~HandlerOutput() = default;
    virtual void Status(StatusPanel panel, const std::string& text) = 0;
    virtual void Enable(std::string_view control) = 0;
    // A typed record for whatever registered for its type.
    virtual void Deliver(std::any record) = 0;
    // The telegram's application acknowledge is left out (a function watched
    // with its no-ack option); the link level answers as always.
    virtual void WithholdAcknowledge() = 0;
    // Taken at once, in its place among the window changes; outputs that only
    // look at what a handler shows may leave it out.
    virtual void Ask(SessionStep) {}
};

using TelegramHandler = std::function<void(const ParsedTelegram&, HandlerOutput&)>;

class HandlerRegistry {
public:
    // A MID has one owner: a second registration is refused and noted.
    void Register(int mid, TelegramHandler handler);
    const TelegramHandler* Find(int mid) const;
    std::vector<int> mids() const;
    // MIDs somebody tried to register twice.
    const std::vector<int>& duplicates() const { return duplicates_; }

private:
    std::unordered_map<int, TelegramHandler> handlers_;
    std::vector<int> duplicates_;
};

// A HandlerOutput that goes straight to a session window, and hands the
// session's own steps to the one that takes them, as the engine uses it.
class WindowHandlerOutput : public HandlerOutput {
public:
    WindowHandlerOutput(SessionWindow& window, std::function<void(const SessionStep&)> takeStep)
        : window_(window), takeStep_(std::move(takeStep)) {}
    void Status(StatusPanel panel, const std::string& text) override { window_.ShowStatus(panel, text); }
    void Enable(std::string_view control) override { window_.EnableControl(control); }
    void Deliver(std::any record) override { window_.DeliverRecord(std::move(record)); }
    void WithholdAcknowledge() override { acknowledgeWithheld_ = true; }
    void Ask(SessionStep step) override { takeStep_(step); }
    bool acknowledgeWithheld() const { return acknowledgeWithheld_; }

private:
    SessionWindow& window_;
    std::function<void(const SessionStep&)> takeStep_;
    bool acknowledgeWithheld_ = false;
};

}  // namespace vantrel
