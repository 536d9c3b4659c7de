// The decoders of the monitors' status telegrams, the line-control lamps and
// the watched-function model.
// Input: MID as four digits, revision as three, then the data field. For the
// line-control MIDs each data byte picks one of MIDs 0121 to 0124 in turn; for
// MID 0000 the bytes drive the watched-function model.
#include <set>

#include "fuzz/fuzz_support.h"
#include "monitors/function_monitor.h"
#include "monitors/io_decoders.h"
#include "monitors/line_control.h"

namespace {

using namespace vantrel;

void ExternalInputsCheck(int, std::string_view data) {
    const EightStatuses inputs = DecodeExternalInputs(data);
    // Lamps past the end of the data must read off; data "101" leaves every lamp from index 3 on
    // off.
    for (std::size_t k = data.size(); k < kEightLamps; ++k) FUZZ_CHECK(!inputs[k]);
}

void IoStatusCheck(int, std::string_view data) {
    const IoDeviceStatus status = DecodeIoDeviceStatus(data);
    // Relay and digital-input function numbers stay in 0 to 999 whatever digits the data holds.
    for (const int function : status.relayFunctions) FUZZ_CHECK(function >= 0 && function <= 999);
    for (const int function : status.diginFunctions) FUZZ_CHECK(function >= 0 && function <= 999);
}

void FunctionStatusCheck(int, std::string_view data) {
    const FunctionStatus status = DecodeFunctionStatus(data);
    FUZZ_CHECK(status.function >= 0 && status.function <= 999);
    // A function can be reported on only if the data reaches past its first seven bytes.
    FUZZ_CHECK(!status.on || data.size() > 7);
}

void LockCheck(int, std::string_view data) {
    // The lock telegram always names kLockAtBatchOkFunction, and empty data can never report it
    // on.
    const FunctionStatus lock = DecodeLockAtBatchDone(data);
    FUZZ_CHECK(lock.function == kLockAtBatchOkFunction);
    FUZZ_CHECK(!lock.on || !data.empty());
}

void SelectorCheck(int, std::string_view data) {
    const SelectorSockets selector = DecodeSelectorSockets(data);
    FUZZ_CHECK(selector.announced >= 0 && selector.announced <= 99);
    FUZZ_CHECK(selector.statuses.size() <= static_cast<std::size_t>(selector.announced));
    // Statuses are decoded only if the data holds at least ten bytes more than the number of
    // statuses; otherwise there are none.
    FUZZ_CHECK(selector.statuses.size() + 10 <= data.size() || selector.statuses.empty());
    // However many sockets are announced, no more than kEightLamps are shown.
    FUZZ_CHECK(selector.ShownSockets() <= kEightLamps);
}

void LineControlCheck(int, std::string_view data) {
    LineControlLamps lamps = kLineControlStart;
    for (const char byte : data) {
        // Each byte picks one of four consecutive MIDs by its value modulo 4; byte 7 gives the
        // fourth, kFirstLineControlMid plus 3.
        const int mid = kFirstLineControlMid + static_cast<unsigned char>(byte) % 4;
        lamps = ApplyLineControl(lamps, mid);
        // Whatever came before, MID 121 lights the Start lamp lime and MID 124 the Done lamp.
        if (mid == 121) FUZZ_CHECK(LampOf(lamps, LineLamp::Start) == LampColour::Lime);
        if (mid == 124) FUZZ_CHECK(LampOf(lamps, LineLamp::Done) == LampColour::Lime);
    }
}

// Two bytes an operation: what to do, and a function number 0-255 (times four
// for numbers past three digits).
void MonitorModelCheck(int, std::string_view data) {
    FunctionMonitor monitor(FunctionKind::Relay);
    // Bytes are taken in pairs, so an odd last byte is ignored.
    for (std::size_t k = 0; k + 1 < data.size(); k += 2) {
        const int op = static_cast<unsigned char>(data[k]) % 6;
        // Only op 5 scales by four, reaching up to 1020: byte 250 gives 1000, a number with four
        // digits.
        const int function = static_cast<unsigned char>(data[k + 1]) * (op == 5 ? 4 : 1);
        switch (op) {
            case 0: monitor.Begin(function, function % 2 == 0); break;
            case 1: monitor.Confirm(); break;
            case 2: monitor.Cancel(); break;
            case 3: monitor.Remove(function); break;
            case 4: monitor.SetFunctionStatus(function, function % 3 == 0, LocalTime{}); break;
            // Op 5 begins and confirms at once, the path that tries to add a function number too
            // wide for its field.
            default: monitor.Begin(function, false); monitor.Confirm(); break;
        }
        std::set<int> slots, functions;
        // After every operation, no slot or function appears twice, each function fits its field,
        // slots start at 1, and an entry not yet reported shows white.
        for (const WatchedFunction& entry : monitor.entries()) {
            FUZZ_CHECK(slots.insert(entry.slot).second);
            FUZZ_CHECK(functions.insert(entry.function).second);
            FUZZ_CHECK(FitsFunctionField(entry.function));
            FUZZ_CHECK(entry.slot >= 1);
            FUZZ_CHECK(entry.reported || LampColourOf(entry) == LampColour::White);
        }
    }
    // However many operations ran, the history never grows past its limit.
    FUZZ_CHECK(monitor.history().entries().size() <= MonitorHistory::kLimit);
}

using fuzz::DecoderRow;

// The table is matched against the input's first four digits; MID 0000 drives the watched-function
// model rather than a decoder.
constexpr DecoderRow kDecoders[] = {
    {0, MonitorModelCheck},     {22, LockCheck},           {121, LineControlCheck}, {122, LineControlCheck},
    {123, LineControlCheck},    {124, LineControlCheck},   {211, ExternalInputsCheck}, {215, IoStatusCheck},
    {217, FunctionStatusCheck}, {221, FunctionStatusCheck}, {251, SelectorCheck},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An input whose MID has no row in the table runs nothing and passes.
    fuzz::RunDecoderRow(kDecoders, fuzz::Bytes(data, size));
    return 0;
}
