#pragma once
// The subscriptions the controller accepted on this session, so that they can
// be made again after a reconnect, in the order they were first made. Requests
// are noted as they go out and count once the controller answers: MID 0005
// and MID 0004 name only the MID, so answers are matched per MID in order.
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vantrel {

struct SubscriptionRequest {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
    std::string data;
    bool operator==(const SubscriptionRequest&) const = default;
};

class SubscriptionMemory {
public:
    // A request went on the line; anything but a subscription or an
    // unsubscription is ignored. A restore is a subscription sent again.
    void Sent(const SubscriptionRequest& request, bool restore = false);
    // The controller answered a request of this MID (the oldest one waiting).
    // Accepted subscriptions are remembered (one made again replaces the
    // remembered one in its place); accepted unsubscriptions forget theirs; a
    // refused restore is forgotten, as the controller no longer sends it.
    void Answered(int mid, bool accepted);
    // The connection ended: what waited for an answer gets none.
    void ForgetWaiting() { waiting_.clear(); }
    void Clear();

    // What a reconnect sends again, in the order first made.
    const std::vector<SubscriptionRequest>& remembered() const { return remembered_; }

    // Whether the MID subscribes or unsubscribes.
    static bool Subscribes(int mid);
    static bool Unsubscribes(int mid);

private:
    struct Waiting {
        SubscriptionRequest request;
        bool restore = false;
    };
    std::vector<SubscriptionRequest> remembered_;
    std::map<int, std::deque<Waiting>> waiting_;  // by MID, oldest first
};

}  // namespace vantrel
