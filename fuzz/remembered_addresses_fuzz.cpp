// The file of remembered controller addresses as found on disk: read, then
// written back as the dialog would after OK.
#include <algorithm>

#include "app/remembered_addresses.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::vector<std::string> entries = ParseRememberedAddresses(fuzz::Bytes(data, size));
    for (const std::string& entry : entries)
        FUZZ_CHECK(entry.find_first_of("|\r\n") == std::string::npos);

    // What is written reads back as it was (an empty list comes back as one empty entry).
    const std::vector<std::string> reread = ParseRememberedAddresses(SerializeRememberedAddresses(entries));
    FUZZ_CHECK(reread == (entries.empty() ? std::vector<std::string>{""} : entries));

    // After OK the list is sorted, holds the address and grows past the limit never.
    const std::string address = entries.empty() ? std::string("127.0.0.1") : entries.back() + "1";
    const std::vector<std::string> remembered = RememberAddress(entries, address);
    FUZZ_CHECK(std::is_sorted(remembered.begin(), remembered.end()));
    FUZZ_CHECK(std::find(remembered.begin(), remembered.end(), address) != remembered.end());
    FUZZ_CHECK(remembered.size() <= std::max(entries.size(), kMaxRememberedAddresses));
    return 0;
}
