/*
 * Keeps, per exact record type, the consumers registered for it and calls them in registration
 * order. Consumers whose bound receiver has been destroyed are skipped, then dropped.
 */
#include "session/record_router.h"

#include <algorithm>

namespace vantrel {

void RecordRouter::Add(std::type_index type, QObject* receiver,
                       std::function<void(const std::any&, const QDateTime&)> call) {
    auto route = std::make_shared<Route>();
    // A null receiver makes an unbound route, which is always called; a bound route whose QPointer
    // has turned null is skipped.
    route->bound = receiver != nullptr;
    route->receiver = receiver;
    route->call = std::move(call);
    routes_[type].push_back(std::move(route));
}

void RecordRouter::Deliver(const std::any& record, const QDateTime& at) {
    const auto found = routes_.find(std::type_index(record.type()));
    if (found == routes_.end()) return;
    // A copy: a consumer may register others (a window opened by the record).
    const std::vector<std::shared_ptr<const Route>> routes = found->second;
    bool gone = false;
    for (const auto& route : routes) {
        if (route->bound && !route->receiver) {
            gone = true;
            continue;
        }
        route->call(record, at);
    }
    if (!gone) return;
    // Looked up again rather than through found, because a consumer's registration may have
    // inserted a type and rehashed the map.
    auto& kept = routes_[std::type_index(record.type())];
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const auto& route) { return route->bound && !route->receiver; }),
               kept.end());
}

}  // namespace vantrel
