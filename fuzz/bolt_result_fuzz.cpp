// A multi-spindle bolt result (MID 0107): input is the data field, kept in the
// bolt store and shown with the neighbours the bolt window's buttons reach.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "results/multi_spindle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view field = fuzz::Bytes(data, size);
    const BoltResult bolt = DecodeBoltResult(field);
    FUZZ_CHECK(bolt.fields.size() == BoltFields().size());
    FUZZ_CHECK(bolt.results.size() <= 99);
    FUZZ_CHECK(bolt.steps.size() <= 999);
    FUZZ_CHECK(bolt.values.size() <= 99);
    for (const GridRow& row : bolt.steps) FUZZ_CHECK(row.size() == BoltStepColumns().size());

    BoltStore store;
    const std::optional<int> slot = BoltSlotOf(field);
    FUZZ_CHECK(store.Store(field) == slot.has_value());
    if (!slot) return 0;
    FUZZ_CHECK(*slot >= 0 && *slot < kBoltSlots);
    FUZZ_CHECK(store.Slot(*slot).size() == std::min(size, kBoltDataLimit));
    for (const int step : {-1, 0, 1}) {
        const BoltPage page = PageOfSlot(store, NeighbourSlot(*slot, step));
        FUZZ_CHECK(page.slot >= 0 && page.slot < kBoltSlots);
        FUZZ_CHECK(!page.previousEnabled || page.slot > 0);
        FUZZ_CHECK(!page.nextEnabled || store.Filled(page.slot + 1));
    }
    return 0;
}
