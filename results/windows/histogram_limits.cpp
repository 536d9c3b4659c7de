#include "results/windows/histogram_limits.h"

#include <algorithm>

#include "programming/upload_views.h"
#include "protocol/request_format.h"

namespace vantrel {
namespace {

using programming::PsetField;

struct QuantityFields {
    LimitedQuantity quantity;
    PsetField low;
    PsetField high;
    bool hundredths;  // torque is sent in hundredths, angles in whole degrees
    std::string_view name;
};

constexpr QuantityFields kQuantities[] = {
    {LimitedQuantity::Torque, PsetField::TorqueMin, PsetField::TorqueMax, true, "torque"},
    {LimitedQuantity::Angle, PsetField::AngleMin, PsetField::AngleMax, false, "angle"},
    {LimitedQuantity::RundownAngle, PsetField::RundownAngleMin, PsetField::RundownAngleMax, false, "rundown angle"},
};

constexpr long long kHundredthsPerUnit = 100;

// The value shown for the field, in hundredths; none when the reply lacks it
// or holds no number there.
std::optional<long long> LimitHundredths(const programming::PsetDataView& view, PsetField field, bool hundredths) {
    const std::string& text = view.value(field);
    if (!view.shown(field) || text.empty()) return std::nullopt;
    if (hundredths) return ReadHundredths(text);  // shown as "%d.%02d", always a number
    const std::optional<int> whole = ParseInteger(text);
    if (!whole) return std::nullopt;
    return *whole * kHundredthsPerUnit;
}

constexpr double kMargin = 0.5;  // half a class beyond a bar or a line

// A limit's place on the class scale, when it is within reach of the bars.
std::optional<double> LinePlace(const Histogram& histogram, long long valueHundredths) {
    const std::optional<double> place = ClassScaleOf(histogram, valueHundredths);
    const double lastClass = static_cast<double>(kHistogramClasses - 1);
    if (!place || *place < -kLimitReach || *place > lastClass + kLimitReach) return std::nullopt;
    return place;
}

}  // namespace

std::optional<HistogramBand> KeptSetLimits(const Histogram& histogram, std::string_view keptPsetData) {
    const std::optional<LimitedQuantity> quantity = LimitedQuantityOf(histogram.type);
    if (!quantity || !histogram.pset) return std::nullopt;
    const programming::PsetDataView view = programming::ReadPsetData(keptPsetData);
    if (ParseInteger(view.value(PsetField::Id)) != histogram.pset) return std::nullopt;
    for (const QuantityFields& row : kQuantities) {
        if (row.quantity != *quantity) continue;
        const auto low = LimitHundredths(view, row.low, row.hundredths);
        const auto high = LimitHundredths(view, row.high, row.hundredths);
        if (!low || !high) return std::nullopt;
        return HistogramBand{{*low, *high}, "Pset " + std::to_string(*histogram.pset) + " " + std::string(row.name) +
                                                " limits"};
    }
    return std::nullopt;
}

HistogramAxes LayOutHistogram(const Histogram& histogram, const std::optional<ToleranceLimits>& limits) {
    HistogramAxes axes;
    if (limits) {
        axes.lowLine = LinePlace(histogram, limits->lowHundredths);
        axes.highLine = LinePlace(histogram, limits->highHundredths);
    }
    for (const auto& line : {axes.lowLine, axes.highLine}) {
        if (!line) continue;
        axes.classMin = std::min(axes.classMin, *line - kMargin);
        axes.classMax = std::max(axes.classMax, *line + kMargin);
    }
    const auto [lowest, highest] = std::minmax_element(histogram.frequencies.begin(), histogram.frequencies.end());
    axes.countMin = std::min(0, *lowest);
    // Never an empty range: a chart axis cannot span nothing.
    axes.countMax = std::max(*highest, static_cast<int>(axes.countMin) + 1);
    return axes;
}

}  // namespace vantrel
