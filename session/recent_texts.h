#pragma once
// The few texts the engine repeats for every telegram of a stream (MID names,
// "New Result Data") as shared QStrings: a text seen before is handed out
// again without a fresh conversion and allocation. Safe to call from any thread.
//
// A kept text is never let go before the cache itself goes: the engine's thread
// must not drop its share of a string the window's thread still holds, or the
// last one out frees it with no order between the two. So the cache fills up
// once and then converts further texts afresh; the texts of a stream come first.
#include <QString>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class RecentTexts {
public:
    static constexpr std::size_t kCapacity = 64;

    QString Get(std::string_view text) {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.utf8 == text) return entry.text;
        QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (entries_.size() < kCapacity) entries_.push_back({std::string(text), converted});
        return converted;
    }

private:
    struct Entry {
        std::string utf8;
        QString text;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace vantrel
