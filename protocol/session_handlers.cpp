/*
 * Handles the session's own received MIDs, each registered by number in RegisterSessionHandlers. A
 * handler decodes the telegram's data and reports through HandlerOutput in three ways: Status sets
 * a panel text, Deliver hands a record on, and Ask requests a session step. The start acknowledge
 * shows only the identity fields its revision carries, then asks for the parameter-set ids. Errors
 * and accepts take their reactions from lookups keyed by error code or accepted MID.
 */
#include "protocol/session_handlers.h"

#include "protocol/command_accepted.h"
#include "protocol/command_errors.h"
#include "protocol/session_decoders.h"
#include "protocol/session_records.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

// MID 10 is the follow-up request asked for after the start acknowledge, and 11 is the reply it
// awaits; 130 and 47 get their own handling on accept.
constexpr int kPsetIdUploadMid = 10;
constexpr int kPsetIdUploadReply = 11;
constexpr int kJobOffMid = 130;
constexpr int kPairingMid = 47;

// The session takes the link level and the identity; the user reads what the
// controller is; then the parameter-set ids are asked for.
void CommStartAcknowledged(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Status(kEventPanel, "Comm Start Ack");
    const CommStartAck ack = DecodeCommStartAck(telegram.data, telegram.revision);
    out.Ask(session_step::StartAcknowledged{ack});
    if (ack.softwareVersion) out.Status(kControllerVersionPanel, "Controller Ver: " + *ack.softwareVersion);
    if (ack.memkeyType) out.Status(kMemkeyPanel, "Memkey: " + *ack.memkeyType);
    if (ack.serialNumber) out.Status(kSerialNumberPanel, "S/N: " + *ack.serialNumber);
    if (ack.systemType) out.Status(kSystemTypePanel, std::string(SystemTypeText(*ack.systemType)));
    if (ack.systemSubtype) out.Status(kSystemSubtypePanel, std::string(SystemSubtypeText(*ack.systemSubtype)));
    if (ack.clientId) {
        std::string text = "Client Id: ";
        if (*ack.clientId != '\0') text += *ack.clientId;  // a short field reads as empty
        out.Status(kClientIdPanel, text);
    }
    out.Ask(session_step::FollowUp{kPsetIdUploadMid, 3, kPsetIdUploadReply});
}

// The refusal's text comes before the connection is dropped, and beside the
// next lower start revision.
void CommandRefused(const ParsedTelegram& telegram, HandlerOutput& out) {
    const CommandError error = DecodeCommandError(telegram.data);
    const std::string text(CommandErrorText(error.code));
    const CommandErrorReactions reactions = ReactionsFor(error.code, error.failedMid);
    // Each reaction flag acts on its own, so one error can retry, grey the indicators, reach the
    // pairing window and fall back all at once.
    if (reactions.applicationRetry) out.Deliver(ApplicationRetryRequest{error.failedMid});
    if (reactions.greyIoIndicators) out.Deliver(IoIndicatorsGrey{});
    if (reactions.showInPairingWindow) out.Deliver(PairingText{text});
    if (reactions.revisionFallback) out.Ask(session_step::FallBackStartRevision{});
    out.Status(kCommandErrorPanel, text);
    out.Deliver(CommandErrorEntry{text});
    // Every refusal, whatever its reactions, answers the failed MID as not accepted, with its
    // error code.
    out.Deliver(CommandAnswer{error.failedMid, false, error.code});
    if (reactions.dropConnection) out.Ask(session_step::DropConnection{});
}

void CommandAccepted(const ParsedTelegram& telegram, HandlerOutput& out) {
    // Asked on every accept, before the accepted MID is even read.
    out.Ask(session_step::CommandAnswered{});
    const int accepted = DecodeAcceptedMid(telegram.data);
    // For communication stop, the session is ended before the answer is delivered; afterwards only
    // the event panel is cleared.
    if (accepted == kCommStopMid) out.Ask(session_step::EndSession{});
    out.Deliver(CommandAnswer{accepted, true, 0});
    if (accepted == kCommStopMid) {
        out.Status(kEventPanel, "");
        return;
    }
    // Job off bypasses the reaction lookup and gets a fixed text and a caption toggle.
    if (accepted == kJobOffMid) {
        out.Status(kEventPanel, std::string(kJobOffAcceptedText));
        out.Deliver(JobOffCaptionToggle{});
        return;
    }
    const AcceptedReaction reaction = AcceptedReactionFor(accepted);
    out.Status(kEventPanel, std::string(reaction.text));
    // The caption changes only when the reaction names a button.
    if (!reaction.button.empty()) out.Deliver(ButtonCaption{std::string(reaction.button), std::string(reaction.caption)});
    // The pairing accept also shows its text in the pairing window.
    if (accepted == kPairingMid) out.Deliver(PairingText{std::string(reaction.text)});
}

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
    // The text is moved into the handler, so each call shows the same text without decoding any
    // data.
    return [text = std::move(text)](const ParsedTelegram&, HandlerOutput& out) { out.Status(kEventPanel, text); };
}

}  // namespace

void RegisterSessionHandlers(HandlerRegistry& registry) {
    registry.Register(2, CommStartAcknowledged);
    registry.Register(4, CommandRefused);
    registry.Register(5, CommandAccepted);
    registry.Register(15, SelectedPset);
    registry.Register(26, StatusOnly("Multi Id Ack"));
    registry.Register(28, StatusOnly("Multi data Ack"));
    registry.Register(81, TimeReply);
    registry.Register(421, VantrelDisabled);
    registry.Register(2604, SelectedMode);
}

}  // namespace vantrel
