// The upload views' readers of kept replies: the number lists (MID 0011, 0031,
// 2601), parameter set data (MID 0013) and mode data (MID 2603).
// Input: the MID as four digits, then the kept text (revision as three digits,
// then the data field).
#include "fuzz/fuzz_support.h"
#include "programming/upload_views.h"

namespace {

using namespace vantrel;
using namespace vantrel::programming;

// Never more entries than whole numbers in the text, and none when the count is not above 0.
void ListCheck(UploadList kind, std::string_view kept) {
    const UploadListView view = ReadUploadList(kind, kept);
    const UploadListWidths widths = ListWidths(kind, static_cast<int>(FieldNumber(kept, 0, 3)));
    FUZZ_CHECK(widths.number > 0);
    FUZZ_CHECK(view.lines.size() * widths.number <= kept.size());
    FUZZ_CHECK(view.count.empty() == (kept.size() <= 3));
    FUZZ_CHECK(view.numbers.empty() == view.lines.empty());
    if (!view.lines.empty()) FUZZ_CHECK(view.numbers.back() == '.');
}

void PsetDataCheck(std::string_view kept) {
    const PsetDataView view = ReadPsetData(kept);
    FUZZ_CHECK(view.layout >= 1 && view.layout <= 3);
    for (const PsetFieldRow& row : PsetFieldRows()) {
        const std::string& value = view.value(row.field);
        if (!view.shown(row.field)) FUZZ_CHECK(value.empty());
        // Latin-1 as UTF-8 takes at most two bytes a character; numbers stay within a few characters more.
        FUZZ_CHECK(value.size() <= 2 * row.width + 24);
    }
}

void ModeDataCheck(std::string_view kept) {
    const ModeDataView view = ReadModeData(kept);
    FUZZ_CHECK(view.lines.size() >= 2);
    FUZZ_CHECK(view.lines.front() == kModeDataHeading && view.lines[1].empty());
    // A bolt takes at least its twelve characters of numbers, but the last one may be cut short.
    FUZZ_CHECK(view.lines.size() - 2 <= kept.size() / 12 + 1);
    FUZZ_CHECK(view.modeName.size() <= 2 * 99);
}

struct KeptRow {
    int mid;
    void (*check)(std::string_view kept);
};

constexpr KeptRow kReaders[] = {
    {11, [](std::string_view kept) { ListCheck(UploadList::PsetIds, kept); }},
    {31, [](std::string_view kept) { ListCheck(UploadList::JobIds, kept); }},
    {2601, [](std::string_view kept) { ListCheck(UploadList::ModeIds, kept); }},
    {13, PsetDataCheck},
    {2603, ModeDataCheck},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int mid = static_cast<int>(FieldNumber(bytes, 0, 4));
    for (const KeptRow& row : kReaders)
        if (row.mid == mid) row.check(FieldRest(bytes, 4));
    return 0;
}
