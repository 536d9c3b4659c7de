// The alarm/event and error-code list files as the session window loads them.
#include "fuzz/fuzz_support.h"
#include "session/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::vector<std::string> lines = ParseListFile(fuzz::Bytes(data, size));
    for (const std::string& line : lines) FUZZ_CHECK(line.find('\n') == std::string::npos);
    // A loaded list saved again loads the same.
    FUZZ_CHECK(ParseListFile(FormatListFile(lines)) == lines);
    return 0;
}
