/*
 * Tests the pure decoders that turn telegram data into lamp states, function statuses and selector
 * sockets. The decoders read fixed positions and treat anything short, blank or not a digit as off
 * or zero. A cut telegram is therefore decoded as far as it goes and never read past its end. Each
 * table gives the data and the expected result side by side.
 */
#include "monitors/io_decoders.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

EightStatuses Lamps(const char* eight) {
    EightStatuses lamps{};
    // Builds eight statuses from a pattern in which '1' is on and any other character is off; the
    // pattern must hold at least eight characters.
    for (std::size_t k = 0; k < kEightLamps; ++k) lamps[k] = eight[k] == '1';
    return lamps;
}

struct InputsCase {
    const char* data;
    const char* expected;
};

// "2" and any other non-zero digit is on; a blank, a letter or a missing character is off.
constexpr InputsCase kInputs[] = {
    {"10100000", "10100000"},
    {"29000001", "11000001"},
    {" A0-1", "00001000"},
    {"1", "10000000"},
    {"", "00000000"},
};

TEST(ExternalInputs, StatusesOnlyWhereANonZeroDigitIsPresent) {
    // In " A0-1" the only non-zero digit is the fifth character, so lamp 5 alone is on; the empty
    // string leaves every lamp off.
    for (const InputsCase& c : kInputs) EXPECT_EQ(DecodeExternalInputs(c.data), Lamps(c.expected)) << c.data;
}

// Device 00; relays 1 and 8 on; inputs 1 and 8 on ("2"), input functions 10 to 17.
std::string IoStatusField() {
    // The field is a six-character header, then eight four-character relay groups, each a
    // three-digit function and a status, then two blanks, then eight input groups; 6 + 32 + 2 + 32
    // gives the 72 checked below.
    std::string data = "0100  ";
    for (int k = 1; k <= 8; ++k) data += "00" + std::to_string(k) + (k == 1 || k == 8 ? "1" : "0");
    data += "  ";
    // Input functions 10 to 17 are written with a leading 0, and input 8 uses "2" to show that a
    // non-zero status other than 1 counts as on.
    for (int k = 1; k <= 8; ++k) data += "0" + std::to_string(9 + k) + (k == 1 ? "1" : k == 8 ? "2" : "0");
    return data;
}
const std::string kIoStatus = IoStatusField();

TEST(IoDeviceStatus, RelaysAndInputsFromTheirGroups) {
    const IoDeviceStatus status = DecodeIoDeviceStatus(kIoStatus);
    EXPECT_EQ(status.device, 0);
    EXPECT_EQ(status.relays, Lamps("10000001"));
    EXPECT_EQ(status.digins, Lamps("10000001"));
    EXPECT_EQ(status.relayFunctions[0], 1);
    EXPECT_EQ(status.relayFunctions[7], 8);
    EXPECT_EQ(status.diginFunctions[1], 11);
    EXPECT_EQ(kIoStatus.size(), 72u);
}

// A telegram cut anywhere: what is present is read, the rest is off, nothing past the end.
TEST(IoDeviceStatus, ShortTelegramsReadOnlyWhatIsPresent) {
    struct Cut {
        std::size_t length;
        const char* relays;
        const char* digins;
    };
    // Relay 1's group ends at 10 and relay 8's at 38. After the two blanks, the first input group
    // ends at 44, and 71 cuts into the last input group, so input 8 stays off.
    constexpr Cut kCuts[] = {{0, "00000000", "00000000"}, {9, "00000000", "00000000"},
                             {10, "10000000", "00000000"}, {37, "10000000", "00000000"},
                             {38, "10000001", "00000000"}, {44, "10000001", "10000000"},
                             {71, "10000001", "10000000"}};
    for (const Cut& cut : kCuts) {
        const IoDeviceStatus status = DecodeIoDeviceStatus(std::string_view(kIoStatus).substr(0, cut.length));
        EXPECT_EQ(status.relays, Lamps(cut.relays)) << cut.length;
        EXPECT_EQ(status.digins, Lamps(cut.digins)) << cut.length;
    }
}

struct FunctionCase {
    const char* data;
    int function;
    bool on;
};

constexpr FunctionCase kFunctions[] = {
    {"01001  1", 1, true},
    {"01001  2", 1, true},     // "2" counts as on
    {"01320  0", 320, false},
    {"01284  ", 284, false},   // status missing: off
    {"01284  x", 284, false},  // no number: off
    {"0128", 28, false},       // number cut: what is there, which no monitor watches as 284
    {"", 0, false},
};

// The function number is read from the three characters after the first two, and the status from
// the eighth character; "0128" keeps only the digits present and reads 28.
TEST(FunctionStatus, NumberAtTwoStatusAtSeven) {
    for (const FunctionCase& c : kFunctions) {
        const FunctionStatus status = DecodeFunctionStatus(c.data);
        EXPECT_EQ(status.function, c.function) << c.data;
        EXPECT_EQ(status.on, c.on) << c.data;
    }
}

TEST(LockAtBatchDone, AlwaysTheLockFunction) {
    // This telegram carries only a status, so the function is always 284, and empty data counts as
    // off.
    EXPECT_EQ(DecodeLockAtBatchDone("1").function, 284);
    EXPECT_TRUE(DecodeLockAtBatchDone("1").on);
    EXPECT_FALSE(DecodeLockAtBatchDone("0").on);
    EXPECT_FALSE(DecodeLockAtBatchDone("").on);
}

struct SelectorCase {
    const char* data;
    int device;
    int announced;
    int width;
    std::size_t statuses;
    std::size_t shown;
};

constexpr SelectorCase kSelectors[] = {
    {"0101021210101010101010", 1, 12, 600, 12, 8},
    {"010702001", 7, 0, 0, 0, 0},
    {"0101020810", 1, 8, 400, 0, 0},         // n promised, no statuses present
    {"01010208101", 1, 8, 400, 1, 1},
    {"0101029910101", 1, 99, 4950, 3, 3},  // statuses run out before n
    {"0101021", 1, 1, 50, 0, 0},             // cut inside the count
    {"01010xx", 1, 0, 0, 0, 0},              // count no number
    {"", 0, 0, 0, 0, 0},
};

TEST(SelectorSockets, CountAndStatusesBoundedByWhatIsPresent) {
    for (const SelectorCase& c : kSelectors) {
        const SelectorSockets selector = DecodeSelectorSockets(c.data);
        EXPECT_EQ(selector.device, c.device) << c.data;
        EXPECT_EQ(selector.announced, c.announced) << c.data;
        EXPECT_EQ(selector.SelectorWidth(), c.width) << c.data;
        EXPECT_EQ(selector.statuses.size(), c.statuses) << c.data;
        EXPECT_EQ(selector.ShownSockets(), c.shown) << c.data;
    }
}

TEST(SelectorSockets, StatusesInSocketOrder) {
    const SelectorSockets selector = DecodeSelectorSockets("0101020310102");
    EXPECT_EQ(selector.statuses, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SocketColour(true), LampColour::Lime);
    EXPECT_EQ(SocketColour(false), LampColour::Red);
}

}  // namespace
}  // namespace vantrel
