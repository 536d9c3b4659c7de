/*
 * Checks the exact shape of I/O request data fields. Each check asks for a fixed-length run of
 * digits with a ceiling on each digit, and the selector lamp check also requires two literal
 * markers around the device number.
 */
#include "sim/request_checks.h"

#include <algorithm>
#include <cstddef>

namespace vantrel::sim {
namespace {

constexpr std::size_t kRelayPositions = 10;
constexpr std::size_t kDeviceDigits = 2;
constexpr std::size_t kFunctionDigits = 3;
constexpr std::size_t kSelectorLamps = 8;

// Exactly `count` characters, each a digit from 0 to `highest`.
bool DigitsUpTo(std::string_view text, std::size_t count, char highest) {
    // A wrong length fails before any character is read, so an empty field fails for every count
    // above zero. A ceiling of '3' admits only 0 to 3.
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [highest](char c) { return c >= '0' && c <= highest; });
}

}  // namespace

bool RelayPositionsWellFormed(std::string_view data) { return DigitsUpTo(data, kRelayPositions, '3'); }

bool DeviceNumberWellFormed(std::string_view data) { return DigitsUpTo(data, kDeviceDigits, '9'); }

bool FunctionNumberWellFormed(std::string_view data) { return DigitsUpTo(data, kFunctionDigits, '9'); }

bool SelectorLampsWellFormed(std::string_view data) {
    constexpr std::size_t kDeviceOffset = 2;
    constexpr std::size_t kLampsOffset = 6;
    // Needs exactly 14 characters: "01", two device digits at 2, "02" at 4, then eight lamps from
    // 6 on. For example, "01050200123012" passes, and "01050200123042" fails on the 4.
    return data.size() == kLampsOffset + kSelectorLamps && data.substr(0, 2) == "01" &&
           DigitsUpTo(data.substr(kDeviceOffset, kDeviceDigits), kDeviceDigits, '9') &&
           data.substr(kDeviceOffset + kDeviceDigits, 2) == "02" &&
           DigitsUpTo(data.substr(kLampsOffset), kSelectorLamps, '3');
}

}  // namespace vantrel::sim
