#pragma once
// The commands a refusal for a passing reason repeats byte for byte (MID 0140,
// 2504 and 2505): the header revision, no-ack flag and data field of the last one of
// each MID that went on the line. A repeat then carries what the controller
// refused, not what the windows hold by the time the repeat goes out (the
// program window's text is rewritten by every send, the parameter-set chooser
// is shared by every session). Pure.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

struct SentCommand {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
    std::string data;
    bool operator==(const SentCommand&) const = default;
};

// The MIDs whose repeats are the bytes last sent.
std::span<const int> RepeatedAsSent();
bool IsRepeatedAsSent(int mid);

class LastSentCommands {
public:
    // A telegram that went on the line; MIDs not repeated as sent are ignored.
    void Sent(SentCommand command);
    // The last one sent of this MID; nothing before the first.
    const SentCommand* Last(int mid) const;

private:
    std::vector<SentCommand> last_;  // at most one per MID
};

}  // namespace vantrel
