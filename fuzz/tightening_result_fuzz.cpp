// The tightening result (MID 0061) in every layout: as received, and the copy
// the result log keeps, decoded again when the result window opens it.
// Input: the revision as three digits, then the data field; the same bytes
// are a stored copy as the log keeps it.
#include "fuzz/fuzz_support.h"
#include "results/tightening_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int revision = static_cast<int>(FieldNumber(bytes, 0, 3));
    const std::string_view field = FieldRest(bytes, 3);

    const ReceivedResult received = DecodeReceivedResult(revision, field);
    FUZZ_CHECK(received.row.storedCopy == RevisionTagged(revision, field));
    FUZZ_CHECK(received.row.timeStamp().size() <= 19);
    FUZZ_CHECK(received.panel.rundownAngleMin.has_value() == (LayoutFor(revision) == ResultLayout::Long));

    const ResultWindowTexts fromLog = DecodeStoredResult(received.row.storedCopy);
    FUZZ_CHECK(!fromLog.labels.empty());
    for (const auto& [label, text] : fromLog.labels) FUZZ_CHECK(!label.empty());
    DecodeStoredResult(bytes);
    return 0;
}
