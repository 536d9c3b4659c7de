#include "monitors/line_control.h"

#include <optional>

namespace vantrel {
namespace {

// Per MID, the colour each lamp takes; none keeps the lamp as it is.
struct LineControlRow {
    int mid;
    std::array<std::optional<LampColour>, kLineLamps> lamps;
};

constexpr auto kWhite = LampColour::White;
constexpr LineControlRow kLineControlRows[] = {
    {121, {LampColour::Lime, kWhite, kWhite, kWhite}},                // start
    {122, {std::nullopt, LampColour::Yellow, std::nullopt, std::nullopt}},  // alert 1
    {123, {std::nullopt, std::nullopt, LampColour::Red, std::nullopt}},     // alert 2
    {124, {kWhite, kWhite, kWhite, LampColour::Lime}},                // done
};

}  // namespace

bool IsLineControlMid(int mid) { return mid >= kFirstLineControlMid && mid <= kLastLineControlMid; }

LineControlLamps ApplyLineControl(const LineControlLamps& lamps, int mid) {
    LineControlLamps after = lamps;
    for (const LineControlRow& row : kLineControlRows) {
        if (row.mid != mid) continue;
        for (std::size_t k = 0; k < kLineLamps; ++k)
            if (row.lamps[k]) after[k] = *row.lamps[k];
    }
    return after;
}

}  // namespace vantrel
