// The old tightening result (MID 0065) as the engine keeps it: input is the
// stored copy, the revision as three digits and then the data field.
#include "fuzz/fuzz_support.h"
#include "results/old_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view storedCopy = fuzz::Bytes(data, size);
    const OldResultTexts texts = DecodeOldResult(storedCopy);
    FUZZ_CHECK(texts.labels.size() == OldResultLabels().size());
    FUZZ_CHECK(texts.layout == OldResultLayoutFor(texts.revision));
    for (std::size_t i = 0; i < texts.labels.size(); ++i) {
        FUZZ_CHECK(texts.labels[i].first == OldResultLabels()[i]);
        FUZZ_CHECK(texts.labels[i].second.size() <= 25 || texts.labels[i].second == kNotAvailable);
    }
    if (texts.layout == OldResultLayout::Short) FUZZ_CHECK(texts.Text("jobid") == kNotAvailable);
    return 0;
}
