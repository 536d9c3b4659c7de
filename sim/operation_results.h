#pragma once
// Operation results as a controller sends them after a generic subscription to
// MID 1201: one MID 1201 (the operation and its objects), then one MID 1202
// per object, each sent only after the tester acknowledged the one before with
// MID 1203 (or, at link level, with MID 9997). Pure.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::sim {

inline constexpr int kOperationOverallMid = 1201;
inline constexpr int kOperationObjectMid = 1202;
inline constexpr int kOperationAckMid = 1203;

// Misbehaviour of an operation, switched on from outside.
struct OperationFaults {
    bool codeOutOfRange = false;  // the first object's torque status (PID 1402) is 3, mid-telegram
    bool highErrorBit = false;    // the second object's first error word has bit 31 set
    bool lostObject = false;      // the last MID 1202 is never sent, so no MID 1203 answers it
};

struct OperationPart {
    int mid = 0;
    std::string data;
};

struct OperationRequest {
    long long resultId = 1;
    std::string timeStamp = "2026-05-06:07:08:09";
    OperationFaults faults;
};

// One operation with two objects ("0001" OK, "0002" NOK), in the order sent.
std::vector<OperationPart> OperationParts(const OperationRequest& request);

// The parts waiting to go, one in flight at a time.
class OperationQueue {
public:
    void Push(std::vector<OperationPart> parts);
    // The next part when none waits for its acknowledge; it is then in flight.
    std::optional<OperationPart> TakeNext();
    // The tester acknowledged the part in flight; false when none was.
    bool Acknowledged();
    // A new session or an ended subscription: nothing waits any more.
    void Clear();
    bool inFlight() const { return inFlight_; }
    std::size_t waiting() const { return parts_.size(); }

private:
    std::deque<OperationPart> parts_;
    bool inFlight_ = false;
};

}  // namespace vantrel::sim
