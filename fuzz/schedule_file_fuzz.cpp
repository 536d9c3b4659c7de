// The schedule file as the desktop program and the headless client load it.
#include "fuzz/fuzz_support.h"
#include "session/schedule_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    std::string error;
    const auto rows = ParseSchedule(fuzz::Bytes(data, size), &error);
    if (!rows) {
        FUZZ_CHECK(error.starts_with("line "));
        return 0;
    }
    for (const PlaybackRow& row : *rows) {
        FUZZ_CHECK(row.mid >= 0 && row.mid <= 9999);
        FUZZ_CHECK(row.revision >= 0 && row.revision <= 999);
        PauseMilliseconds(row.pause);
    }
    // A loaded schedule saved again loads the same.
    const auto again = ParseSchedule(SerializeSchedule(*rows), &error);
    FUZZ_CHECK(again && *again == *rows);
    return 0;
}
