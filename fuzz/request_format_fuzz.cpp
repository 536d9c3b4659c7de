// The request formatter with texts from outside: a format and its arguments,
// and the arguments of a catalogue request as the command line passes them.
// Input: texts separated by NUL; the first is the format, the rest arguments.
// The first byte also picks the catalogue row.
#include "fuzz/fuzz_support.h"
#include "protocol/request_catalogue.h"
#include "protocol/request_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view bytes = fuzz::Bytes(data, size);
    std::vector<std::string> texts = fuzz::SplitAtNul(bytes);
    if (texts.empty()) return 0;
    const std::string format = texts.front();
    const std::vector<std::string> arguments(texts.begin() + 1, texts.end());

    // A format read token by token ends, and FormatData stops where the tokens do.
    const std::optional<int> count = FormatArgumentCount(format);
    FormatReadsEveryArgument(format);
    const std::string formatted = FormatData(format, arguments);
    if (count && *count == 0) {
        // Nothing but literals: copied as they are.
        FUZZ_CHECK(formatted == format);
    }

    for (const std::string& text : texts) {
        const long long whole = ReadInteger(text);
        const long long hundredths = ReadHundredths(text);
        // Hundredths of a number are its whole part times 100, give or take what follows the point.
        if (whole > -90000000000000000LL && whole < 90000000000000000LL) {
            FUZZ_CHECK(hundredths / 100 == whole);
        }
    }

    // A catalogue request: the rules decide the header, the layout the data field.
    const auto catalogue = RequestCatalogue();
    const RequestRow& row = catalogue[static_cast<unsigned char>(bytes.front()) % catalogue.size()];
    const int callerRevision = static_cast<int>(ReadInteger(format) % 1000);
    const BuiltRequest built = BuildRequest(row, arguments, callerRevision, !arguments.empty());
    FUZZ_CHECK(built.mid == row.mid);
    FUZZ_CHECK(built.revision == HeaderRevision(row, callerRevision));
    if (row.variantCount == 0) FUZZ_CHECK(built.data.empty());
    return 0;
}
