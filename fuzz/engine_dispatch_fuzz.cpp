// One telegram from the controller through the engine's receive path: header,
// dispatch, handler and acknowledge, with a window that only records.
#include "fuzz/fuzz_support.h"
#include "protocol/comm_thread.h"
#include "support/recording_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    testing::RecordingWindow window;
    testing::LineRecordingEngine engine(window);
    engine.Receive(fuzz::Bytes(data, size));

    // Every window change of the telegram came as one unit.
    FUZZ_CHECK(window.unitDepth == 0);
    // Whatever came in, what the engine answers keeps the length rule.
    for (const std::string& sent : engine.sentTelegrams) {
        const ParsedTelegram parsed = ParseHeader(sent, true);
        FUZZ_CHECK(parsed.mid != 0 && parsed.mid == ReadMid(sent));
        FUZZ_CHECK(sent.back() == '\0');
    }
    return 0;
}
