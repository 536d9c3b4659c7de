#pragma once
// The three lines a session runs on, for tests that run a case on each.
#include <array>

#include "protocol/connection_parameters.h"
#include "sim/controller_simulator.h"

namespace vantrel::testing {

enum class Line { Tcp, Ascii, R3964 };
inline constexpr std::array kLines{Line::Tcp, Line::Ascii, Line::R3964};

inline const char* LineName(Line line) {
    switch (line) {
        case Line::Tcp: return "Tcp";
        case Line::Ascii: return "Ascii";
        case Line::R3964: return "R3964";
    }
    return "";
}

// The simulator and the session's parameters for a serial line (TCP needs nothing).
inline void OnLine(Line line, sim::SimulatorConfig& config, ConnectionParameters& parameters) {
    if (line == Line::Tcp) return;
    config.serial = line == Line::Ascii ? sim::SerialFraming::Ascii : sim::SerialFraming::R3964;
    parameters.portOrKind = line == Line::Ascii ? kSerialAsciiKind : kSerial3964RKind;
}

}  // namespace vantrel::testing
