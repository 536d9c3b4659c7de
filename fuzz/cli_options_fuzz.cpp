// The headless client's command line, and the requests it would build from it.
// Input: the arguments separated by NUL.
#include <variant>

#include "cli/cli_options.h"
#include "fuzz/fuzz_support.h"
#include "protocol/request_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    // The input is split at each NUL into the argument list, so a single run can try any number of
    // arguments; an empty input gives none.
    const cli::ParseResult result = cli::ParseCliOptions(fuzz::SplitAtNul(fuzz::Bytes(data, size)));
    // A parse gives either options or an error text, never both and never neither.
    FUZZ_CHECK(result.options.has_value() == result.error.empty());
    if (!result.options) return 0;
    for (const cli::Outgoing& outgoing : result.options->sends) {
        if (const auto* request = std::get_if<cli::NamedRequest>(&outgoing)) {
            FUZZ_CHECK(request->row != nullptr);
            // A named request is built from its catalogue row with the parsed arguments, revision
            // and no-ack choice.
            const BuiltRequest built =
                BuildRequest(*request->row, request->arguments, request->revision, request->noAck);
            // The built data must leave room for the header, so header and data together stay
            // within 9999 bytes.
            FUZZ_CHECK(built.data.size() <= 9999 - kHeaderLength);
        } else {
            const auto& mid = std::get<cli::MidToSend>(outgoing);
            // A raw MID must be 1 to 9999, and its data must obey the same length bound as a built
            // request.
            FUZZ_CHECK(mid.mid >= 1 && mid.mid <= 9999 && mid.data.size() <= 9999 - kHeaderLength);
        }
    }
    return 0;
}
