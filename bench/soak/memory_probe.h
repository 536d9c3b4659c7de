#pragma once
// Resident memory of this process, as the kernel reports it.
#include <string_view>

namespace vantrel::soak {

// VmRSS of a /proc/PID/status text in KiB; 0 when it holds none.
long ResidentKiB(std::string_view statusText);
// This process now.
long ResidentKiBNow();

}  // namespace vantrel::soak
