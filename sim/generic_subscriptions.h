#pragma once
// The generic subscriptions of one connection (MID 0008 and 0009): one per
// subscribed MID, with the revision and extra data the tester asked for. Pure.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sim {

inline constexpr int kGenericSubscribeMid = 8;
inline constexpr int kGenericUnsubscribeMid = 9;
inline constexpr int kTracePlotMid = 901;

struct GenericSubscription {
    int mid = 0;
    int revision = 0;  // the revision wanted of the subscribed MID
    std::string extraData;
};

// MID 0008: MID (4 digits), wanted revision (3), length of the extra data (2),
// the extra data (no more than the data field holds). Nothing unless the MID
// is four digits.
std::optional<GenericSubscription> ParseGenericSubscription(std::string_view data);
// MID 0009: the MID it ends (4 digits), then length and extra data.
std::optional<int> ParseGenericUnsubscription(std::string_view data);

// The trace types (1 angle, 2 torque, 3 current, ...) a MID 0900 subscription's
// extra data names after its result part: a two-digit count and three digits
// a type. Empty when it names none in that form.
std::vector<int> RequestedTraceTypes(std::string_view extraData);

class GenericSubscriptions {
public:
    // A second subscription to the same MID replaces the first.
    void Add(GenericSubscription subscription);
    void Remove(int mid) { byMid_.erase(mid); }
    const GenericSubscription* Find(int mid) const;
    bool empty() const { return byMid_.empty(); }

    // Whether an event of this MID goes to the connection: the plot limits
    // (MID 0901) follow the traces of a MID 0900 subscription too.
    bool Wants(int eventMid) const;
    // The trace types to send: those the MID 0900 subscription names, else
    // angle and torque.
    std::vector<int> TraceTypes() const;

private:
    std::map<int, GenericSubscription> byMid_;
};

}  // namespace vantrel::sim
