// The sync result (MID 0101) as its window shows it, and as the result panel
// and the result log take it. Input: the stored copy the result log keeps, the
// revision as three digits and then the data field.
#include "fuzz/fuzz_support.h"
#include "results/sync_result.h"
#include "results/sync_result_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view storedCopy = fuzz::Bytes(data, size);
    const std::string_view field = FieldRest(storedCopy, 3);

    const SyncResultTexts texts = DecodeStoredSyncResult(storedCopy);
    FUZZ_CHECK(texts.fields.size() == SyncResultFields().size());
    FUZZ_CHECK(texts.announcedSpindles >= 0 && texts.announcedSpindles <= 99);
    FUZZ_CHECK(texts.spindles.size() <= static_cast<std::size_t>(texts.announcedSpindles));
    // Every row comes from a whole record of the data.
    FUZZ_CHECK(texts.spindles.empty() || 154 + 18 * texts.spindles.size() <= field.size());
    for (const std::string& text : texts.fields) FUZZ_CHECK(text.size() <= 25);
    FUZZ_CHECK((texts.Text("soverall") == "Ok") == (texts.overallColor == ResultColor::Lime));

    const ReceivedResult shown = DecodeSyncResult(field);
    FUZZ_CHECK(shown.row.storedCopy == RevisionTagged(1, field));
    FUZZ_CHECK(shown.row.status == "SYNC Ok" || shown.row.status == "SYNC Nok");
    return 0;
}
