// The histogram upload (MID 0301): input is the data field as the engine keeps it.
#include <set>

#include "fuzz/fuzz_support.h"
#include "results/histogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const Histogram histogram = DecodeHistogram(fuzz::Bytes(data, size));
    FUZZ_CHECK(histogram.classesPresent <= kHistogramClasses);
    for (std::size_t k = histogram.classesPresent; k < kHistogramClasses; ++k) FUZZ_CHECK(histogram.frequencies[k] == 0);
    // Each class keeps its own label, so a chart axis keeps all nine.
    const auto labels = ClassLabels(histogram);
    FUZZ_CHECK(std::set<std::string>(labels.begin(), labels.end()).size() == kHistogramClasses);
    const bool knownType = histogram.type && *histogram.type >= 0 && *histogram.type <= 5;
    FUZZ_CHECK(HistogramCaption(histogram.type).has_value() == knownType);
    FUZZ_CHECK(ClassScaleOf(histogram, 0).has_value() == (histogram.classWidthHundredths != 0));
    return 0;
}
