// The field view and the filter on any bytes: every row lies inside the bytes
// and shows exactly the bytes it covers; a filter text that parses matches or
// not without fault. The input is a filter text, a NUL, then the telegram.
#include "fields/telegram_fields.h"
#include "fields/telegram_filter.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view filterText = nul == std::string_view::npos ? std::string_view() : input.substr(0, nul);
    const std::string_view telegram = nul == std::string_view::npos ? input : input.substr(nul + 1);

    for (const std::string_view bytes : {telegram, input}) {
        for (const TelegramField& field : DescribeTelegram(bytes)) {
            FUZZ_CHECK(field.offset + field.width <= bytes.size());
            FUZZ_CHECK(field.raw == bytes.substr(field.offset, field.width));
            FUZZ_CHECK(!field.name.empty());
        }
    }
    std::string error;
    const auto filter = ParseTelegramFilter(filterText, &error);
    FUZZ_CHECK(filter.has_value() || !error.empty());
    if (filter) {
        for (const TelegramDirection direction : {TelegramDirection::Received, TelegramDirection::Sent})
            (void)Matches(*filter, direction, filterText, telegram);
    }
    return 0;
}
