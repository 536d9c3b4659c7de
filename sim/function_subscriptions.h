#pragma once
// The relay and input functions one connection subscribed to (MID 0216 and
// 0220), each by number: their status telegrams reach that connection only. Pure.
#include <array>
#include <cstddef>
#include <set>

#include "sim/io_data.h"

namespace vantrel::sim {

class FunctionSubscriptions {
public:
    void Add(FunctionKind kind, int function) { Set(kind).insert(function); }
    void Remove(FunctionKind kind, int function) { Set(kind).erase(function); }
    bool Has(FunctionKind kind, int function) const { return Of(kind).count(function) > 0; }
    const std::set<int>& Of(FunctionKind kind) const { return byKind_[Index(kind)]; }
    // Takes in the other's functions too, e.g. to know what any connection watches.
    void Merge(const FunctionSubscriptions& other) {
        for (std::size_t kind = 0; kind < byKind_.size(); ++kind)
            byKind_[kind].insert(other.byKind_[kind].begin(), other.byKind_[kind].end());
    }

private:
    static std::size_t Index(FunctionKind kind) { return kind == FunctionKind::Relay ? 0 : 1; }
    std::set<int>& Set(FunctionKind kind) { return byKind_[Index(kind)]; }

    std::array<std::set<int>, 2> byKind_;
};

}  // namespace vantrel::sim
