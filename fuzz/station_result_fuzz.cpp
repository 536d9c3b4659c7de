// A multi-spindle station result (MID 0106): input is the data field.
#include "fuzz/fuzz_support.h"
#include "results/multi_spindle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view field = fuzz::Bytes(data, size);
    const StationResult station = DecodeStationResult(field);
    FUZZ_CHECK(station.fields.size() == StationFields().size());
    // Every row began within the data: no count made rows of nothing.
    FUZZ_CHECK(station.bolts.size() <= 99);
    FUZZ_CHECK(station.values.size() <= 99);
    for (const GridRow& row : station.bolts) FUZZ_CHECK(row.size() == StationBoltColumns().size());
    for (const GridRow& row : station.values) {
        FUZZ_CHECK(row.size() == StationValueColumns().size());
        FUZZ_CHECK(row[3].size() <= 99);
    }
    if (station.bolts.size() + station.values.size() > 0) FUZZ_CHECK(size > 145);
    return 0;
}
