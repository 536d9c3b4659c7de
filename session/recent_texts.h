#pragma once
// The few texts the engine repeats for every telegram of a stream (MID names,
// "New Result Data") as shared QStrings: a text seen before is handed out
// again without a fresh conversion and allocation. Safe to call from any thread.
//
// A kept text is never let go before the cache itself goes: the engine's thread
// must not drop its share of a string the window's thread still holds, or the
// last one out frees it with no order between the two. So the cache fills up
// once and then converts further texts afresh; the texts of a stream come first.
// Kept entries never change, so finding one takes no lock.
#include <QString>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel {

class RecentTexts {
public:
    static constexpr std::size_t kCapacity = 64;

    QString Get(std::string_view text) {
        if (const QString* kept = Find(text, kept_.load(std::memory_order_acquire))) return *kept;
        std::lock_guard lock(mutex_);
        const std::size_t kept = kept_.load(std::memory_order_relaxed);
        if (const QString* found = Find(text, kept)) return *found;  // kept by another thread meanwhile
        QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (kept < kCapacity) {
            entries_[kept] = {std::string(text), converted};
            kept_.store(kept + 1, std::memory_order_release);
        }
        return converted;
    }

private:
    struct Entry {
        std::string utf8;
        QString text;
    };
    const QString* Find(std::string_view text, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i)
            if (entries_[i].utf8 == text) return &entries_[i].text;
        return nullptr;
    }

    std::mutex mutex_;  // one writer at a time
    std::array<Entry, kCapacity> entries_;
    std::atomic<std::size_t> kept_{0};  // entries_[0, kept_) are complete and never change
};

}  // namespace vantrel
