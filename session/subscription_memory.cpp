#include "session/subscription_memory.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "protocol/request_catalogue.h"

namespace vantrel {
namespace {

// Subscriptions of which one session may hold several: the leading data
// characters tell them apart (the subscribed MID, the function number), in
// the subscription and in its unsubscription alike.
struct InstanceKey {
    int subscribeMid;
    std::size_t width;
};
constexpr InstanceKey kInstanceKeys[] = {{8, 4}, {216, 3}, {220, 3}};

std::size_t KeyWidth(int subscribeMid) {
    for (const InstanceKey& key : kInstanceKeys)
        if (key.subscribeMid == subscribeMid) return key.width;
    return 0;
}

// The subscription an unsubscription ends, 0 for none.
int SubscriptionEndedBy(int mid) {
    for (const RequestRow& row : RequestCatalogue())
        if (row.unsubscribeMid == mid) return row.mid;
    return 0;
}

std::string_view Instance(const std::string& data, std::size_t width) {
    return std::string_view(data).substr(0, std::min(width, data.size()));
}

}  // namespace

bool SubscriptionMemory::Subscribes(int mid) {
    const RequestRow* row = FindRequestByMid(mid);
    return row && row->unsubscribeMid != 0;
}

bool SubscriptionMemory::Unsubscribes(int mid) { return SubscriptionEndedBy(mid) != 0; }

void SubscriptionMemory::Sent(const SubscriptionRequest& request, bool restore) {
    if (!Subscribes(request.mid) && !Unsubscribes(request.mid)) return;
    waiting_[request.mid].push_back({request, restore});
}

void SubscriptionMemory::Answered(int mid, bool accepted) {
    const auto found = waiting_.find(mid);
    if (found == waiting_.end() || found->second.empty()) return;
    const Waiting answered = std::move(found->second.front());
    found->second.pop_front();

    const bool unsubscription = Unsubscribes(mid);
    const int subscribeMid = unsubscription ? SubscriptionEndedBy(mid) : mid;
    const std::size_t width = KeyWidth(subscribeMid);
    const std::string_view instance = Instance(answered.request.data, width);
    const auto same = std::find_if(remembered_.begin(), remembered_.end(), [&](const SubscriptionRequest& kept) {
        return kept.mid == subscribeMid && Instance(kept.data, width) == instance;
    });

    if (!accepted) {
        if (answered.restore && same != remembered_.end()) remembered_.erase(same);
        return;
    }
    if (unsubscription) {
        if (same != remembered_.end()) remembered_.erase(same);
    } else if (same != remembered_.end()) {
        *same = answered.request;  // made again: its place stays, its details are the newest
    } else {
        remembered_.push_back(answered.request);
    }
}

void SubscriptionMemory::Clear() {
    remembered_.clear();
    waiting_.clear();
}

}  // namespace vantrel
