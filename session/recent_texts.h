#pragma once
// The few texts the engine repeats for every telegram of a stream (MID names,
// "New Result Data") as shared QStrings: a text seen lately is handed out
// again without a fresh conversion and allocation. Safe to call from any thread.
#include <QString>
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel {

class RecentTexts {
public:
    QString Get(std::string_view text) {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.used && entry.utf8 == text) return entry.text;
        Entry& entry = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        entry.utf8.assign(text);
        entry.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        entry.used = true;
        return entry.text;
    }

private:
    struct Entry {
        bool used = false;
        std::string utf8;
        QString text;
    };
    std::mutex mutex_;
    std::array<Entry, 8> entries_;
    std::size_t next_ = 0;
};

}  // namespace vantrel
