/*
 * Builds a trace telegram with a given sample count: fixed text fields, a NUL, then each sample
 * index as two bytes, high byte first, behind a header whose length counts every byte.
 */
#include "bench/trace_telegram.h"

#include "protocol/telegram.h"

namespace vantrel::bench {

std::string TraceTelegram(int samples) {
    const std::string text = "0000001234" "2024-05-06:07:08:09" "001" "00002" "00000";
    std::string binary;
    for (int i = 0; i < samples; ++i) {
        binary += static_cast<char>((i >> 8) & 0xff);
        binary += static_cast<char>(i & 0xff);
    }
    const std::size_t length = kHeaderLength + text.size() + 1 + binary.size();
    std::string telegram = ZeroPadded(static_cast<long long>(length), 4) + "09000010    00  ";
    telegram += text;
    telegram += '\0';
    telegram += binary;
    return telegram;
}

}  // namespace vantrel::bench
