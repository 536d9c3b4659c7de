// A capture file as --read-capture gets it: never a crash, and whatever reads
// cleanly writes back to a file that reads the same.
#include "capture/pcapng_reader.h"
#include "capture/pcapng_writer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    std::string error;
    const auto records = ReadPcapng(fuzz::Bytes(data, size), &error);
    FUZZ_CHECK(records.has_value() == error.empty());
    if (!records) return 0;
    const auto again = ReadPcapng(PcapngBytes(*records), &error);
    FUZZ_CHECK(again && again->size() == records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        const CaptureRecord& a = (*records)[i];
        const CaptureRecord& b = (*again)[i];
        FUZZ_CHECK(a.microsecondsSinceEpoch == b.microsecondsSinceEpoch && a.direction == b.direction &&
                   a.connection == b.connection && a.bytes == b.bytes && a.name == b.name);
    }
    return 0;
}
