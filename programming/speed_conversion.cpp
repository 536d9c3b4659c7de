/*
 * Converts speeds between percent of the tool maximum and rpm in single precision. Each direction
 * refuses a tool maximum not above 0 or an input outside 0 to 65535, and Rounded rounds half up
 * and refuses results outside that range.
 */
#include "programming/speed_conversion.h"

namespace vantrel::programming {
namespace {

bool InRange(int speed) { return speed >= 0 && speed <= kMaxSpeedValue; }

// Rounds half up, or nothing when the result is no speed.
std::optional<int> Rounded(float value) {
    const double rounded = static_cast<double>(value) + 0.5;
    if (!(rounded >= 0.0 && rounded < kMaxSpeedValue + 1.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace

std::optional<int> PercentToRpm(int percent, float toolMaxSpeed) {
    if (!(toolMaxSpeed > 0.0f) || !InRange(percent)) return std::nullopt;
    // 50 % at 1200 rpm gives 50 × 1200 × 0.0001 = 6, times 100 = 600 rpm.
    const auto fraction = static_cast<float>(static_cast<double>(static_cast<float>(percent) * toolMaxSpeed) * 0.0001);
    return Rounded(fraction * 100.0f);
}

std::optional<int> RpmToPercent(int rpm, float toolMaxSpeed) {
    if (!(toolMaxSpeed > 0.0f) || !InRange(rpm)) return std::nullopt;
    // 600 rpm at 1200 gives 6000000 / 1200 = 5000 hundredths, times 0.01 = 50 %; rpm × 10000 stays
    // within int for inputs up to 65535.
    const float hundredths = static_cast<float>(rpm * 10000) / toolMaxSpeed;
    return Rounded(static_cast<float>(static_cast<double>(hundredths) * 0.01));
}

}  // namespace vantrel::programming
