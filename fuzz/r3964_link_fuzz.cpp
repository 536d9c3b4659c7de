// The tester's 3964R procedure driven by a script of line events: what the
// controller sends, telegrams to send, the clock and the idle limit.
//
// Each step is one byte, its top two bits the event and its low six bits a
// count, followed by that many bytes of payload where the event takes one:
//   00 receive the payload   01 send a telegram with the payload as its data
//   10 advance the clock by count ms, then tick   11 advance by count*100 ms, abandon
#include <algorithm>
#include <chrono>

#include "fuzz/fuzz_support.h"
#include "transport/r3964_link.h"
#include "transport/serial_framing.h"

namespace {

using namespace vantrel;

constexpr std::string_view kName = "fuzz telegram";

struct Tally {
    std::vector<std::string> sent;  // every telegram handed over, in order
    std::size_t dropped = 0;
};

void CheckActions(const std::vector<LinkAction>& actions, Tally& tally) {
    bool blockShown = false;
    for (const LinkAction& action : actions) {
        switch (action.kind) {
            case LinkAction::Kind::Write:
                FUZZ_CHECK(!action.bytes.empty());
                if (action.text == kName) FUZZ_CHECK(BlockIsGood(action.bytes));
                break;
            case LinkAction::Kind::LogReceived: FUZZ_CHECK(!action.bytes.empty()); break;
            case LinkAction::Kind::ShowBlock:
                FUZZ_CHECK(BlockIsGood(action.bytes));
                blockShown = true;
                break;
            case LinkAction::Kind::Dispatch:
                FUZZ_CHECK(blockShown);  // only a good block is dispatched, after it is shown
                ParseHeader(action.bytes, false);
                break;
            case LinkAction::Kind::BlockDropped:
                // Only what was handed over, each at most once.
                FUZZ_CHECK(++tally.dropped <= tally.sent.size());
                FUZZ_CHECK(std::find(tally.sent.begin(), tally.sent.end(), action.bytes) != tally.sent.end());
                FUZZ_CHECK(action.text == kName);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script = fuzz::Bytes(data, size);
    R3964Link::Clock::time_point now{};
    R3964Link link(now);
    Tally tally;
    while (!script.empty()) {
        const auto step = static_cast<unsigned char>(script.front());
        script.remove_prefix(1);
        const std::size_t count = step & 0x3f;
        std::vector<LinkAction> actions;
        switch (step >> 6) {
            case 0: {
                const std::string_view payload = script.substr(0, count);
                script.remove_prefix(payload.size());
                actions = link.Receive(payload, now);
                break;
            }
            case 1: {
                const std::string_view payload = script.substr(0, count);
                script.remove_prefix(payload.size());
                tally.sent.push_back(BuildTelegram({18, 1, false, 0}, payload));
                actions = link.Transmit(tally.sent.back(), std::string(kName), now);
                break;
            }
            case 2:
                now += std::chrono::milliseconds(count);
                actions = link.Tick(now);
                break;
            default:
                now += std::chrono::milliseconds(100 * count);
                actions = link.Abandon(now);
                break;
        }
        CheckActions(actions, tally);
        // A lone STX only waits while a block is being received; an idle link has nothing queued.
        if (link.NextDeadline()) FUZZ_CHECK(link.state() == R3964Link::State::Receiving);
        // An idle line with telegrams waiting would never send them.
        if (link.state() == R3964Link::State::Idle) FUZZ_CHECK(!link.busy());
        FUZZ_CHECK(link.lastActivity() <= now);
    }
    return 0;
}
