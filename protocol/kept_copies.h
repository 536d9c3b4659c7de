#pragma once
// Upload replies the engine keeps for the windows that show them later.
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace vantrel {

enum class KeptKind : std::size_t {
    PsetIdList, PsetIdListShort, PsetData, JobIdList, ToolData, OldResult,
    TagData, HistogramData, ModeIdList, ModeIdListShort, ModeData, ProgramData,
    Count
};

// Written by the engine thread, read by windows on the user-interface thread.
class KeptCopies {
public:
    void Keep(KeptKind kind, std::string copy) {
        std::lock_guard lock(mutex_);
        copies_[static_cast<std::size_t>(kind)] = std::move(copy);
    }
    std::optional<std::string> Get(KeptKind kind) const {
        std::lock_guard lock(mutex_);
        return copies_[static_cast<std::size_t>(kind)];
    }

private:
    mutable std::mutex mutex_;
    std::array<std::optional<std::string>, static_cast<std::size_t>(KeptKind::Count)> copies_;
};

}  // namespace vantrel
