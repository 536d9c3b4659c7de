#include "protocol/session_handlers.h"

#include "protocol/session_decoders.h"
#include "protocol/session_records.h"

namespace vantrel {
namespace {

void SelectedPset(const ParsedTelegram& telegram, HandlerOutput& out) {
    const int pset = DecodeSelectedPset(telegram.data);
    out.Status(kEventPanel, "Pset " + std::to_string(pset) + " selected");
    std::string selection = "P";  // not "P" + ...: a false -Wrestrict of GCC 12 at -O3
    selection += std::to_string(pset);
    out.Deliver(SelectionShown{"Pset:", selection});
}

void SelectedMode(const ParsedTelegram& telegram, HandlerOutput& out) {
    const int mode = DecodeSelectedMode(telegram.data);
    out.Status(kEventPanel, "Mode " + std::to_string(mode) + " selected");
    out.Deliver(SelectionShown{"Mode:", std::to_string(mode)});
}

void TimeReply(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Status(kEventPanel, "Time Upload Reply");
    out.Deliver(ControllerTime{telegram.data});
}

void VantrelDisabled(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(VantrelEnabledState{VantrelDisabledRed(telegram.data)});
    out.Status(kEventPanel, "Alarm Status");
}

TelegramHandler StatusOnly(std::string text) {
    return [text = std::move(text)](const ParsedTelegram&, HandlerOutput& out) { out.Status(kEventPanel, text); };
}

}  // namespace

void RegisterSessionHandlers(HandlerRegistry& registry) {
    registry.Register(15, SelectedPset);
    registry.Register(26, StatusOnly("Multi Id Ack"));
    registry.Register(28, StatusOnly("Multi data Ack"));
    registry.Register(81, TimeReply);
    registry.Register(421, VantrelDisabled);
    registry.Register(2604, SelectedMode);
}

}  // namespace vantrel
