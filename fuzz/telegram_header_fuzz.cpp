// Header parsing of a received telegram, and the field readers on its bytes.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "protocol/telegram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view telegram = fuzz::Bytes(data, size);
    const std::string_view text = telegram.substr(0, telegram.find('\0'));

    for (bool readSequence : {false, true}) {
        const ParsedTelegram parsed = ParseHeader(telegram, readSequence);
        if (parsed.mid == 0) continue;
        FUZZ_CHECK(text.size() >= kHeaderLength);
        FUZZ_CHECK(parsed.mid == kTraceMid || static_cast<std::size_t>(parsed.length) == text.size());
        FUZZ_CHECK(parsed.data == text.substr(kHeaderLength));
        FUZZ_CHECK(parsed.revision >= 0 && parsed.revision <= 999);
        FUZZ_CHECK(parsed.sequence >= 0 && parsed.sequence <= (readSequence ? 99 : 0));

        // What we build from the parsed values reads back the same (a Length
        // field has room for 9999 only: longer traces cannot be rebuilt).
        if (text.size() > 9999) continue;
        const std::string rebuilt =
            BuildTelegram({parsed.mid, parsed.revision, parsed.noAck, parsed.sequence}, parsed.data);
        const ParsedTelegram again = ParseHeader(rebuilt, readSequence);
        FUZZ_CHECK(again.mid == parsed.mid && again.revision == parsed.revision && again.noAck == parsed.noAck);
        FUZZ_CHECK(again.sequence == parsed.sequence && again.data == parsed.data);
    }

    // The readers never reach past the end, wherever they are pointed.
    const std::size_t offset = size == 0 ? 0 : data[0];
    const std::size_t width = size < 2 ? 0 : data[1];
    FUZZ_CHECK(FieldText(telegram, offset, width).size() <= width);
    FUZZ_CHECK(FieldRest(telegram, offset).size() + std::min(offset, size) <= size);
    FUZZ_CHECK(FieldNumber(telegram, offset, width) >= 0);
    FUZZ_CHECK(Trimmed(telegram).size() <= size);
    FUZZ_CHECK(RevisionTagged(ReadMid(telegram), text).size() >= text.size() + 3);
    return 0;
}
