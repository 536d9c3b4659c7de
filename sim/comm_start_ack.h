#pragma once
// Data field of the communication start acknowledge (MID 0002) by revision.
#include <string>

#include "sim/controller_simulator.h"

namespace vantrel::sim {

// Revision 1 and below carry cell, channel and name; each higher revision adds
// its fields up to revision 6, which every revision above 6 repeats.
std::string CommStartAckData(int revision, const SimulatorConfig& config);

}  // namespace vantrel::sim
