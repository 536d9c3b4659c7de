/*
 * Keeps the last command sent for each MID in a fixed list, overwriting the previous one, so that
 * a repeat resends exactly those bytes.
 */
#include "session/last_sent_commands.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr int kRepeatedAsSent[] = {
    140,   // dynamic job
    2504,  // select parameter set in dynamic job
    2505,  // dynamic parameter set
};

}  // namespace

std::span<const int> RepeatedAsSent() { return kRepeatedAsSent; }

bool IsRepeatedAsSent(int mid) {
    return std::find(std::begin(kRepeatedAsSent), std::end(kRepeatedAsSent), mid) != std::end(kRepeatedAsSent);
}

void LastSentCommands::Sent(SentCommand command) {
    if (!IsRepeatedAsSent(command.mid)) return;
    // A MID already held is overwritten in place, so the vector never holds more than the three
    // listed MIDs.
    const auto same = std::find_if(last_.begin(), last_.end(),
                                   [&](const SentCommand& kept) { return kept.mid == command.mid; });
    if (same != last_.end()) *same = std::move(command);
    else last_.push_back(std::move(command));
}

const SentCommand* LastSentCommands::Last(int mid) const {
    const auto found = std::find_if(last_.begin(), last_.end(), [&](const SentCommand& kept) { return kept.mid == mid; });
    // The pointer lasts only until a Sent call adds a new MID, since push_back may reallocate.
    return found == last_.end() ? nullptr : &*found;
}

}  // namespace vantrel
