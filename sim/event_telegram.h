#pragma once
// A telegram the simulated controller reports of its own accord.
#include <string>

namespace vantrel::sim {

struct EventTelegram {
    int mid;
    int revision;
    std::string data;
};

}  // namespace vantrel::sim
