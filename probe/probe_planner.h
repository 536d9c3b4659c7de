#pragma once
// The capability probe's decisions, without IO: which request goes next, in
// which revision, and what each answer means. The caller sends what a step
// names, reports what crossed the line and when the answer time-out ran out.
// Exactly one request is outstanding at a time.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/request_catalogue.h"

namespace vantrel::probe {

inline constexpr int kCommStartMid = 1;

enum class Outcome { NotTried, Accepted, Refused, Silent };

struct ProbeResult {
    int mid = 0;
    std::string name{};
    Outcome outcome = Outcome::NotTried;
    int revision = 0;   // Accepted: the highest revision accepted
    int errorCode = 0;  // Refused: the refusal of the lowest revision tried
    std::string errorText{};
    std::string note{};  // what went wrong with a subscription's unsubscription
};

// The first result is the communication start, then one per probed row.
struct ProbeReport {
    std::vector<ProbeResult> results;
};

struct ProbeRequest {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
    std::string data{};
};

struct ProbeStep {
    enum class Kind {
        Connect,  // open the line; the session sends the communication start in `startRevision`
        Send,     // send `request`
        Wait,     // nothing to send
        Done,     // the report is complete
    };
    Kind kind = Kind::Wait;
    int startRevision = 0;
    ProbeRequest request{};
    bool restartTimeout = false;  // an answer is awaited from now on
};

// The rows the probe sends first: read-only rows that are not the second half
// of a subscription pair.
std::vector<const RequestRow*> ProbedRows(std::span<const RequestRow> catalogue);

class ProbePlanner {
public:
    // highestStartRevision: where the communication start walk begins.
    explicit ProbePlanner(int highestStartRevision, std::span<const RequestRow> catalogue = RequestCatalogue());

    ProbeStep Begin();
    // A telegram the tester put on the line (the session's own communication
    // start fallback is followed this way).
    ProbeStep OnSent(int mid, int revision);
    ProbeStep OnReceived(int mid, std::string_view data);
    ProbeStep OnTimeout();
    // The line closed before the report was complete: what is left stays untried.
    ProbeStep OnClosed();

    const ProbeReport& report() const { return report_; }
    bool done() const { return phase_ == Phase::Done; }
    // Progress: the results finished so far of all there are.
    int finished() const { return finished_; }
    int total() const { return static_cast<int>(report_.results.size()); }

private:
    enum class Phase { Idle, Starting, SettlingAfterStart, Probing, Unsubscribing, Done };

    ProbeStep StartRow(std::size_t index);
    ProbeStep SendCurrent();
    ProbeStep NextRow();
    ProbeStep RowAccepted();
    ProbeStep RowRefused(int code);
    ProbeStep Finish();
    ProbeStep Unsubscribed(std::string note);
    ProbeResult& current() { return report_.results[rowIndex_ + 1]; }

    int highestStartRevision_;
    std::vector<const RequestRow*> rows_;
    std::vector<const RequestRow*> unsubscriptions_;  // per probed row, or nullptr
    ProbeReport report_;
    Phase phase_ = Phase::Idle;
    std::size_t rowIndex_ = 0;
    int revision_ = 0;
    int finished_ = 0;
};

// The result as one word or phrase: "accepted", "refused", "silence", "not tried".
std::string_view OutcomeText(Outcome outcome);

}  // namespace vantrel::probe
