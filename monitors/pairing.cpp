/*
 * Maps pairing status numbers to their texts and decodes the status and time from a pairing
 * telegram. PairingHistory::Apply turns each decoded status into event lines, honouring the
 * event-changes-only and time-stamp options only for defined statuses. The caption and line
 * helpers give the texts that the check boxes and the printed log use.
 */
#include "monitors/pairing.h"

#include <array>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

// Status k is entry k - 1.
constexpr std::array<std::string_view, 9> kPairingStatusTexts = {
    "ACCEPTED", "INQUIRY", "SENDPIN", "PINOK", "READY", "ABORTED", "DENIED", "FAILED", "NOT PAIRED-NOT CONNECTED",
};

}  // namespace

bool IsDefinedPairingStatus(int status) {
    // Statuses 1 to 9 are defined; 0, negatives and 10 or more are not. Status 9 maps to entry 8,
    // the last.
    return status >= 1 && static_cast<std::size_t>(status) <= kPairingStatusTexts.size();
}

std::string_view PairingStatusText(int status) {
    return IsDefinedPairingStatus(status) ? kPairingStatusTexts[static_cast<std::size_t>(status - 1)]
                                          : kUndefinedPairingStatus;
}

PairingStatus DecodePairingStatus(std::string_view data) {
    return {static_cast<int>(FieldNumber(data, kPairingStatusField.offset, kPairingStatusField.width)),
            std::string(FieldText(data, kPairingTimeField.offset, kPairingTimeField.width))};
}

std::string_view EventChangesCaption(bool checked) { return checked ? "Event Changes" : "All Events"; }

std::string_view TimeStampCaption(bool checked) { return checked ? "Time Stamp" : "No Time Stamp"; }

void PairingHistory::Apply(const PairingStatus& status) {
    const std::string_view text = PairingStatusText(status.status);
    if (!IsDefinedPairingStatus(status.status)) {
        // Whatever the check boxes say, and without a time.
        indication_ = text;
        events_.emplace_back(text);
        return;
    }
    // With event changes only, a repeat of the shown text, such as READY twice, adds nothing.
    // Otherwise the text is listed, and with time stamps on, the telegram's time follows as its
    // own line.
    if (eventChangesOnly_ && indication_ == text) return;
    events_.emplace_back(text);
    indication_ = text;
    if (timeStamps_) events_.push_back(status.time);
}

std::string PairingLine(const PairingStatus& status) {
    std::string line = "pairing: ";
    line += PairingStatusText(status.status);
    // Only a time that is non-empty after trimming is appended.
    const std::string time = Trimmed(status.time);
    if (!time.empty()) line += ' ' + time;
    return line;
}

std::string PairingAnswerLine(std::string_view text) { return "pairing answer: " + std::string(text); }

}  // namespace vantrel
