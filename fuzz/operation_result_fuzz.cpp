// Operation results (MID 1201 and 1202): the first byte chooses the telegram,
// the rest is its data field. Each record also goes through the result list,
// whose saved text must read back into the same cells.
#include "fuzz/fuzz_support.h"
#include "results/result_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    if (size == 0) return 0;
    const int mid = (data[0] & 1) != 0 ? kOperationOverallMid : kOperationObjectMid;
    const OperationResultRecord record = DecodeOperationResult(mid, fuzz::Bytes(data + 1, size - 1));
    for (const ControlUpdate& update : record.updates) FUZZ_CHECK(!update.control.empty());
    for (const ListCell& cell : record.cells) FUZZ_CHECK(cell.column >= 0 && cell.column < kResultListColumns);
    FUZZ_CHECK(record.resultId.size() <= 10);

    ResultList list;
    list.Take(record);
    list.Take(record);
    FUZZ_CHECK(list.currentRow() >= 1 && list.currentRow() < list.rowCount());
    ResultList loaded;
    FUZZ_CHECK(!loaded.Load(list.SavedText()).has_value());
    for (int row = 1; row < list.rowCount(); ++row)
        for (int column = 0; column < kResultListColumns; ++column)
            FUZZ_CHECK(loaded.Cell(row, column) == TextAsUtf8(list.Cell(row, column)));
    return 0;
}
