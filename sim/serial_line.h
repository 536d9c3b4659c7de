#pragma once
// The serial lines the simulator can serve instead of TCP, the faults it can
// put on them, and the controller's side of the ASCII framing.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::sim {

enum class SerialFraming { None, Ascii, R3964 };

// 3964R: what the controller does when the tester answers its block with NAK.
enum class SerialRepeat {
    Block,  // write the block again at once
    Stx,    // ask for the line again with STX, then write the block
};

enum class SerialFault {
    NoiseBeforeStx,  // garbage bytes in front of the controller's next STX (both framings)
    BadBcc,          // 3964R: the controller's next block goes out with a wrong BCC
    NakNextBlock,    // 3964R: the tester's next good block is refused with NAK
    MissingDle,      // 3964R: the tester's next STX gets no DLE
    StxCollision,    // 3964R: the tester's next STX is answered with the controller's own STX
};
inline constexpr std::size_t kSerialFaultCount = 5;

// Written in front of the STX by NoiseBeforeStx; holds no control character of
// either framing, so it can only be skipped or mistaken for garbage.
inline constexpr std::string_view kLineNoise{"\x55\xAA\xFF", 3};

// Faults waiting for their chance: each fires once per arming, or every time
// while it is persistent.
class SerialFaultSwitches {
public:
    void Arm(SerialFault fault) { ++At(fault).once; }
    void SetPersistent(SerialFault fault, bool on) {
        At(fault).always = on;
        if (!on) At(fault).once = 0;
    }
    // Whether the fault fires at this chance; a one-shot fault is used up by it.
    bool Take(SerialFault fault) {
        Switch& s = At(fault);
        if (s.always) return true;
        if (s.once == 0) return false;
        --s.once;
        return true;
    }

private:
    struct Switch {
        int once = 0;
        bool always = false;
    };
    Switch& At(SerialFault fault) { return switches_[static_cast<std::size_t>(fault)]; }
    std::array<Switch, kSerialFaultCount> switches_{};
};

// What the controller's side of a 3964R line went through, for observations.
struct SerialLinkStats {
    int naksSent = 0;      // tester blocks refused
    int naksReceived = 0;  // own blocks or STX refused by the tester
    int repeats = 0;       // own blocks tried again (after NAK or a time-out)
    int timeouts = 0;      // DLE or the rest of a block missing in time
    int collisions = 0;    // both sides asked for the line at once
    int dropped = 0;       // own telegrams given up after every repeat
};

// ASCII line, controller to tester: STX, the telegram with its NUL, ETX; no preamble.
std::string FrameControllerAscii(std::string_view telegramWithNul);

}  // namespace vantrel::sim
