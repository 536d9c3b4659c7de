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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/session_window.h"
#include "protocol/telegram.h"

namespace vantrel {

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

// A HandlerOutput that goes straight to a session window, as the engine uses it.
class WindowHandlerOutput : public HandlerOutput {
public:
    explicit WindowHandlerOutput(SessionWindow& window) : window_(window) {}
    void Status(StatusPanel panel, const std::string& text) override { window_.ShowStatus(panel, text); }
    void Enable(std::string_view control) override { window_.EnableControl(control); }
    void Deliver(std::any record) override { window_.DeliverRecord(std::move(record)); }
    void WithholdAcknowledge() override { acknowledgeWithheld_ = true; }
    bool acknowledgeWithheld() const { return acknowledgeWithheld_; }

private:
    SessionWindow& window_;
    bool acknowledgeWithheld_ = false;
};

}  // namespace vantrel
