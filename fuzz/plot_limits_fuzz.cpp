// The trace plot parameters (MID 0901): input is the data field.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "results/plot_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view text = fuzz::Bytes(data, size);
    const PlotLimitsRecord record = DecodePlotLimits(text);
    FUZZ_CHECK(record.resultId.size() <= 10 && record.timeStamp.size() <= 19);
    std::size_t valueCharacters = 0;
    for (const PlotLimit& limit : record.limits) {
        // Each limit points to a catalogue row that a lookup by that row's own pid finds again.
        FUZZ_CHECK(limit.row != nullptr && FindPlotLimitRow(limit.row->pid) == limit.row);
        // A value read as a number is never infinite or NaN.
        FUZZ_CHECK(!limit.number || std::isfinite(*limit.number));
        valueCharacters += limit.value.size();
    }
    // The values are cut from the input, so together they are never longer than it.
    FUZZ_CHECK(valueCharacters <= text.size());
    return 0;
}
