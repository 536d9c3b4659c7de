/*
 * Keeps one handler per MID: the first registration wins and later ones only go to the duplicate
 * list, while Find gives a pointer into the map or null.
 */
#include "protocol/telegram_handler.h"

#include <algorithm>

namespace vantrel {

void HandlerRegistry::Register(int mid, TelegramHandler handler) {
    if (!handlers_.emplace(mid, std::move(handler)).second) duplicates_.push_back(mid);
}

const TelegramHandler* HandlerRegistry::Find(int mid) const {
    const auto found = handlers_.find(mid);
    return found == handlers_.end() ? nullptr : &found->second;
}

std::vector<int> HandlerRegistry::mids() const {
    std::vector<int> mids;
    mids.reserve(handlers_.size());
    for (const auto& [mid, handler] : handlers_) mids.push_back(mid);
    // Sorted because the map's own order is unspecified.
    std::sort(mids.begin(), mids.end());
    return mids;
}

}  // namespace vantrel
