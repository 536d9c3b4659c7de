#pragma once
// Command line of vantrel-sim.
#include <string>
#include <vector>

#include "sim/controller_simulator.h"

namespace vantrel::sim {

struct SimOptions {
    SimulatorConfig config;
    bool help = false;
    bool version = false;
    std::string error;  // not empty: the arguments could not be used
};

// Arguments without the program name. Without --port the simulator listens on
// 4545; with --serial it serves a pseudo-terminal and takes no --port.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

std::string SimUsage();
std::string SimVersion();

}  // namespace vantrel::sim
