/*
 * Reads this process's resident memory from /proc/self/status, with the parse kept apart so it
 * works on any status text.
 */
#include "bench/soak/memory_probe.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vantrel::soak {

long ResidentKiB(std::string_view statusText) {
    constexpr std::string_view kField = "VmRSS:";
    const std::size_t at = statusText.find(kField);
    if (at == std::string_view::npos) return 0;
    long value = 0;
    // Collects the first run of digits on the VmRSS line, skipping the spaces before it; "VmRSS:
    // 12345 kB" gives 12345, stopping at the space before kB.
    for (std::size_t i = at + kField.size(); i < statusText.size() && statusText[i] != '\n'; ++i) {
        const char c = statusText[i];
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        else if (value > 0) break;
    }
    return value;
}

long ResidentKiBNow() {
    std::ifstream file("/proc/self/status");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ResidentKiB(text);
}

}  // namespace vantrel::soak
