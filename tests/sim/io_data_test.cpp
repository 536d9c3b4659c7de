// The I/O telegrams the simulated controller lays out, read at the offsets the
// tester reads them, and the request forms it insists on.
#include "sim/io_data.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"
#include "sim/request_checks.h"

namespace vantrel::sim {
namespace {

// The function number sits as three digits at offset 2 and the on/off state as the last digit at
// offset 7, after fixed "01" and "02" texts.
TEST(IoData, FunctionStatusCarriesFunctionAndStatusWhereTheyAreRead) {
    EXPECT_EQ(FunctionStatusData(1, true), "01001021");
    EXPECT_EQ(FunctionStatusData(320, false), "01320020");
    EXPECT_EQ(FunctionOfStatusData(FunctionStatusData(284, true)), 284);
    EXPECT_EQ(FunctionOfStatusData("01"), 0);  // cut short: names no function
    EXPECT_EQ(FieldNumber(FunctionStatusData(17, true), 7, 1), 1);
}

// Each kind has its own subscribe, status and unsubscribe MIDs; KindOfStatusMid maps back only
// from a status MID, so a subscribe MID gives no kind.
TEST(IoData, EveryKindHasItsOwnMids) {
    EXPECT_EQ(MidsOf(FunctionKind::Relay).subscribe, 216);
    EXPECT_EQ(MidsOf(FunctionKind::Relay).status, 217);
    EXPECT_EQ(MidsOf(FunctionKind::Relay).unsubscribe, 219);
    EXPECT_EQ(MidsOf(FunctionKind::Digin).subscribe, 220);
    EXPECT_EQ(MidsOf(FunctionKind::Digin).status, 221);
    EXPECT_EQ(MidsOf(FunctionKind::Digin).unsubscribe, 223);
    EXPECT_EQ(KindOfStatusMid(217), FunctionKind::Relay);
    EXPECT_EQ(KindOfStatusMid(221), FunctionKind::Digin);
    EXPECT_FALSE(KindOfStatusMid(216).has_value());
}

// Relay k gets function k+1 and is on at k 0 and 7; inputs get function 1 and are on only at k 0,
// so both states and both kinds of number show in the expected text.
TEST(IoData, IoDeviceStatusHasItsSeventyTwoCharacters) {
    std::array<IoPoint, kIoLamps> relays{};
    std::array<IoPoint, kIoLamps> inputs{};
    for (std::size_t k = 0; k < kIoLamps; ++k) {
        relays[k] = {static_cast<int>(k) + 1, k == 0 || k == 7};
        inputs[k] = {k == 0 ? 1 : 0, k == 0};
    }
    const std::string data = IoDeviceStatusData(0, relays, inputs);
    // Traced: device 00 at offset 2, then "02" and eight four-character relay entries from offset
    // 6, such as "0081" for function 8 on at 34, then "03" and eight input entries from 40, 72
    // characters in all.
    EXPECT_EQ(data, "010002001100200030004000500060007000810300110000000000000000000000000000");
    ASSERT_EQ(data.size(), 72u);

    // With device 15, the entries must still land at 6 + 4k, 9 + 4k and 43 + 4k.
    const std::string expander = IoDeviceStatusData(15, relays, inputs);
    EXPECT_EQ(FieldNumber(expander, 2, 2), 15);
    for (std::size_t k = 0; k < kIoLamps; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(FieldNumber(expander, 6 + 4 * k, 3), relays[k].function);
        EXPECT_EQ(FieldNumber(expander, 9 + 4 * k, 1), relays[k].on ? 1 : 0);
        EXPECT_EQ(FieldNumber(expander, 43 + 4 * k, 1), inputs[k].on ? 1 : 0);
    }
}

TEST(IoData, SelectorCountsItsSocketsAndListsEach) {
    // The first argument lands at offset 2, the socket count at 6 in two digits, and one digit per
    // socket from offset 10; with no sockets the text ends after the "03".
    EXPECT_EQ(SelectorSocketsData(1, {true, false, true, false, false, false, false, false}), "010102080310100000");
    const std::string twelve = SelectorSocketsData(1, std::vector<bool>(12, true));
    EXPECT_EQ(FieldNumber(twelve, 6, 2), 12);
    EXPECT_EQ(twelve.substr(10), "111111111111");
    EXPECT_EQ(SelectorSocketsData(3, {}), "0103020003");
}

TEST(IoData, InputsAndLockAreDigits) {
    EXPECT_EQ(ExternalInputsData({true, false, true, false, false, false, false, false}), "10100000");
    EXPECT_EQ(LockAtBatchDoneData(false), "0");
    EXPECT_EQ(LockAtBatchDoneData(true), "1");
}

// Each check accepts only an exact width of digits: relay positions take ten digits each 0 to 3, a
// device two digits, a function three digits, and the selector fourteen characters with "01" and
// "02" at offsets 0 and 4 and trailing digits 0 to 3.
TEST(RequestChecks, OnlyTheExactFormPasses) {
    using Check = bool (*)(std::string_view);
    struct Case {
        const char* what;
        Check check;
        const char* data;
        bool wellFormed;
    };
    const Case cases[] = {
        {"relays", RelayPositionsWellFormed, "1200000003", true},
        {"relays", RelayPositionsWellFormed, "3333333333", true},
        {"relays", RelayPositionsWellFormed, "1200000004", false},  // no such position
        {"relays", RelayPositionsWellFormed, "120000000", false},
        {"relays", RelayPositionsWellFormed, "12000000030", false},
        {"relays", RelayPositionsWellFormed, "12000 0003", false},
        {"relays", RelayPositionsWellFormed, "", false},
        {"device", DeviceNumberWellFormed, "00", true},
        {"device", DeviceNumberWellFormed, "16", true},  // well formed; refused as no device
        {"device", DeviceNumberWellFormed, "0", false},
        {"device", DeviceNumberWellFormed, "000", false},
        {"device", DeviceNumberWellFormed, "-1", false},
        {"function", FunctionNumberWellFormed, "001", true},
        {"function", FunctionNumberWellFormed, "999", true},
        {"function", FunctionNumberWellFormed, "01", false},
        {"function", FunctionNumberWellFormed, "1000", false},
        {"function", FunctionNumberWellFormed, "-05", false},
        {"function", FunctionNumberWellFormed, "1a3", false},
        {"selector", SelectorLampsWellFormed, "01150210000000", true},
        {"selector", SelectorLampsWellFormed, "01010212000000", true},
        {"selector", SelectorLampsWellFormed, "01010212000033", true},
        {"selector", SelectorLampsWellFormed, "01010212000004", false},
        {"selector", SelectorLampsWellFormed, "0101021200000", false},
        {"selector", SelectorLampsWellFormed, "010102120000000", false},
        {"selector", SelectorLampsWellFormed, "02010212000000", false},
        {"selector", SelectorLampsWellFormed, "01010312000000", false},
        {"selector", SelectorLampsWellFormed, "01x10212000000", false},
        {"selector", SelectorLampsWellFormed, "", false},
    };
    for (const Case& c : cases) {
        // The message names the check and the data, so a failing row can be found in the table.
        EXPECT_EQ(c.check(c.data), c.wellFormed) << c.what << " \"" << c.data << "\"";
    }
}

}  // namespace
}  // namespace vantrel::sim
