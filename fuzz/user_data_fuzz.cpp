// The user data download from what the dialog holds: whatever is typed or
// pasted, a request is either refused or carries a clean data field.
// Input: one byte whose lowest bit is "OffsetUse", then the offset text, a NUL,
// and the data text (which may hold further NULs).
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "monitors/user_data.h"

namespace {

using namespace vantrel;

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (bytes.empty()) return 0;
    const std::string_view rest = bytes.substr(1);
    const std::size_t nul = rest.find('\0');
    UserDataEntry entry;
    entry.offsetUse = (static_cast<unsigned char>(bytes.front()) & 1) != 0;
    entry.offset = std::string(rest.substr(0, nul));
    entry.data = nul == std::string_view::npos ? std::string() : std::string(rest.substr(nul + 1));

    const UserDataRequest request = BuildUserDataRequest(entry);
    FUZZ_CHECK(request.requestKey == (entry.offsetUse ? kUserDataOffsetRequest : kUserDataRequest));
    if (!request.error.empty()) {
        FUZZ_CHECK(request.dataField.empty());
        return 0;
    }
    FUZZ_CHECK(!HasControl(request.dataField));
    if (!entry.offsetUse) {
        FUZZ_CHECK(request.dataField == entry.data);
        return 0;
    }
    const std::string_view offset = std::string_view(request.dataField).substr(0, 3);
    FUZZ_CHECK(offset.size() == 3 && offset[0] == '0');
    FUZZ_CHECK(std::all_of(offset.begin(), offset.end(), [](char c) { return c >= '0' && c <= '9'; }));
    FUZZ_CHECK(request.dataField.substr(3) == entry.data);
    return 0;
}
