#pragma once
// The conversion of a speed between percent of the tool's maximum speed and
// rpm. The arithmetic is single precision as the controller's own tools round
// it (at 1200 rpm, 50 % is 600 rpm and back). Pure.
#include <optional>

namespace vantrel::programming {

inline constexpr int kMaxSpeedValue = 65535;  // speeds are 16-bit unsigned values

// Nothing when the tool maximum speed is not above 0, the speed is outside
// 0 .. kMaxSpeedValue, or the result would be above kMaxSpeedValue.
std::optional<int> PercentToRpm(int percent, float toolMaxSpeed);
std::optional<int> RpmToPercent(int rpm, float toolMaxSpeed);

}  // namespace vantrel::programming
