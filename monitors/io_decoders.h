#pragma once
// Decoders of the I/O status telegrams: external monitored inputs (MID 0211),
// I/O device status (MID 0215), relay and digital-input function status
// (MID 0217, 0221), lock at batch done (MID 0022) and selector socket info
// (MID 0251). Pure; every read is bounded by the data present, and a status
// that is missing or no number reads as off.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "monitors/lamp_colour.h"

namespace vantrel {

inline constexpr std::size_t kEightLamps = 8;
using EightStatuses = std::array<bool, kEightLamps>;

// A status character is on when it reads as a non-zero number ("2" is on).
bool StatusOn(std::string_view data, std::size_t offset);

// MID 0211: inputs 1 to 8 from offset 0.
EightStatuses DecodeExternalInputs(std::string_view data);

// MID 0215: eight relays, then eight inputs, each a function number and a status.
struct IoDeviceStatus {
    int device = 0;  // as sent; the window paints whatever device answers
    std::array<int, kEightLamps> relayFunctions{}, diginFunctions{};
    EightStatuses relays{}, digins{};
};
IoDeviceStatus DecodeIoDeviceStatus(std::string_view data);

// MID 0217 and 0221. A field cut short reads as function 0, which no monitor watches.
struct FunctionStatus {
    int function = 0;
    bool on = false;
};
FunctionStatus DecodeFunctionStatus(std::string_view data);

// MID 0022: the status of LOCK_AT_BATCH_OK.
FunctionStatus DecodeLockAtBatchDone(std::string_view data);

// MID 0251. The selector is 50 pixels a socket as announced; only the statuses
// actually present are kept, so a short telegram shows fewer sockets rather
// than claiming "off" for sockets it never reported.
inline constexpr int kSocketWidth = 50;
struct SelectorSockets {
    int device = 0;
    int announced = 0;  // n; a count that is no number reads 0
    std::vector<bool> statuses;  // socket 1 first, at most n
    int SelectorWidth() const { return kSocketWidth * announced; }
    // How many of the eight socket lamps are shown.
    std::size_t ShownSockets() const;
};
SelectorSockets DecodeSelectorSockets(std::string_view data);

// Colours of the fixed-lamp windows.
inline LampColour InputShapeColour(bool on) { return on ? LampColour::Red : LampColour::White; }
inline LampColour SocketColour(bool on) { return on ? LampColour::Lime : LampColour::Red; }

}  // namespace vantrel
