#pragma once
// What the simulated controller does with each MID a tester sends.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/controller_simulator.h"

namespace vantrel::sim {

class ControllerIo;
class ProgramStore;

enum class MidRole {
    Upload,       // answered by its reply MID
    Program,      // checked (and a download stored) by the program store: MID 0005 or 0004
    Command,      // accepted with MID 0005
    Subscribe,    // accepted with MID 0005; the subscription is kept
    Unsubscribe,  // accepted with MID 0005; ends the subscription named by `topic`
    Acknowledge,  // an acknowledge from the tester: consumed without an answer
    GenericRequest,  // answered as the upload of the reply MID it names, else accepted with MID 0005
    GenericSubscribe,    // MID 0008: the subscription to the MID it names is kept; MID 0005
    GenericUnsubscribe,  // MID 0009: ends the subscription to the MID it names; MID 0005
    Io,           // relays, inputs and line control: ControllerIo answers, and may raise events
    Pairing,      // accepted with MID 0005, then the pairing status it leads to (MID 0048)
};

struct ReplyContext {
    const SimulatorConfig& config;
    std::chrono::system_clock::time_point now;
    int revision = 1;            // the layout to answer in
    std::string_view request{};  // the request's data field, or a generic data request's extra data
    bool genericRequest = false;
    const ProgramStore* programs = nullptr;  // what the controller was given (classic parameter sets)
    const ControllerIo* io = nullptr;        // the states of its relays, inputs, selector and devices
};

using ReplyDataFn = std::string (*)(const ReplyContext&);
// The command error a request is refused with (MID 0004), or 0 when it is served.
using RequestCheck = int (*)(const ReplyContext&);

struct MidRule {
    int mid = 0;
    MidRole role = MidRole::Command;
    int replyMid = 0;           // Upload: the answer; Subscribe: an event sent right after accepting
    std::string_view data{};    // data of that telegram, unless `dynamicData` builds it
    ReplyDataFn dynamicData = nullptr;
    int topic = 0;              // Unsubscribe: the subscribe MID it ends
    int maxRevision = 1;        // Upload: the reply has a layout for each revision up to this one
    bool everyRevision = false;  // Upload: answered in whatever revision was asked for
    // Upload: answered in the revision asked for, brought into 1 to maxRevision.
    bool nearestRevision = false;
    RequestCheck check = nullptr;  // applied to the request's data field before anything else
};

// The rule of a MID, or nullptr for a MID the controller does not know.
const MidRule* FindMidRule(int mid);

// The upload rule that answers a generic data request: the one whose reply is
// the MID named at the start of the request's data field, or nullptr.
const MidRule* GenericRequestRule(std::string_view requestData);
// What a generic data request asks for: the MID at the start of its data field
// (nothing unless four digits), the revision after it (its leading digits), and
// the extra data its two-digit length names.
std::optional<int> RequestedMid(std::string_view requestData);
int RequestedRevision(std::string_view requestData);
std::string_view RequestExtraData(std::string_view requestData);

// The revision an upload is answered in: the one asked for when the reply
// answers every revision, or when the config says so and the reply has a
// layout for it; the nearest one it has a layout for where the rule says so;
// else 1.
int ReplyRevision(const MidRule& rule, int asked, const SimulatorConfig& config);

// The parameter sets the controller lists (MID 0011 of revision 1, the
// configured reply or the built-in one).
std::vector<int> ListedParameterSets(const SimulatorConfig& config);

// Rule data of the reply or event the rule sends.
std::string RuleData(const MidRule& rule, const ReplyContext& context);

// "YYYY-MM-DD:HH:MM:SS" in local time.
std::string ControllerTime(std::chrono::system_clock::time_point now);

}  // namespace vantrel::sim
