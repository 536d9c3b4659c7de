/*
 * Builds outgoing telegrams and checks and reads incoming ones, using bounded field readers that
 * return empty text or 0 instead of reading past the data. BuildTelegram lays out the 20-character
 * header with AppendZeroPadded. ParseHeaderInto cuts the received text at its first NUL and
 * applies the length rule before it fills a ParsedTelegram.
 */
#include "protocol/telegram.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "protocol/header_layout.h"

namespace vantrel {

namespace {

// "%0Nd" of a non-negative number appended to out; negative values as 0.
void AppendZeroPadded(std::string& out, long long value, int width) {
    // A long long has at most 19 decimal digits here, so 24 characters always hold it.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value < 0 ? 0 : value).ptr;
    const auto count = static_cast<int>(end - digits);
    // Longer numbers are written in full, never cut: 7 at width 4 gives "0007", 12345 gives
    // "12345".
    if (count < width) out.append(static_cast<std::size_t>(width - count), '0');
    out.append(digits, static_cast<std::size_t>(count));
}

}  // namespace

std::string ZeroPadded(long long value, int width) {
    std::string padded;
    AppendZeroPadded(padded, value, width);
    return padded;
}

std::string BuildTelegram(const HeaderSpec& header, std::string_view data, bool lengthPlusOne) {
    // Five data characters give length 25, "0025"; the closing NUL is not counted.
    const std::size_t length = kHeaderLength + data.size();
    std::string telegram;
    telegram.reserve(length + 1);
    // Length 4, MID 4, revision 3, no-ack 1, four blanks, sequence 2 and two blanks add up to the
    // 20 header characters.
    AppendZeroPadded(telegram, static_cast<long long>(length + (lengthPlusOne ? 1 : 0)), 4);
    AppendZeroPadded(telegram, header.mid, 4);
    AppendZeroPadded(telegram, header.revision, 3);
    telegram += header.noAck ? '1' : '0';
    telegram += "    ";  // station and spindle
    AppendZeroPadded(telegram, header.sequence, 2);
    telegram += "  ";    // number of message parts, message part number
    telegram += data;
    telegram += '\0';
    return telegram;
}

long long FieldNumber(std::string_view data, std::size_t offset, std::size_t width) {
    const std::string_view field = FieldText(data, offset, width);
    long long value = 0;
    for (char c : field) {
        // "42A" reads 42; " 12" and empty text read 0.
        if (c < '0' || c > '9') break;
        // A controller may send any number of digits: saturate instead of overflowing.
        if (value > (std::numeric_limits<long long>::max() - 9) / 10) return std::numeric_limits<long long>::max();
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view FieldText(std::string_view data, std::size_t offset, std::size_t width) {
    if (offset >= data.size()) return {};
    return data.substr(offset, width);
}

std::string_view FieldRest(std::string_view data, std::size_t offset) {
    if (offset >= data.size()) return {};
    return data.substr(offset);
}

std::string Trimmed(std::string_view text) {
    // Bytes above 0x7f compare high as unsigned char, so they are kept.
    auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; };
    while (!text.empty() && blankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && blankOrControl(text.back())) text.remove_suffix(1);
    return std::string(text);
}

int ReadMid(std::string_view telegram) {
    return static_cast<int>(FieldNumber(telegram, header_layout::kMid.offset, header_layout::kMid.width));
}

static std::string_view TextBeforeNul(std::string_view telegram) {
    const std::size_t nul = telegram.find('\0');
    return nul == std::string_view::npos ? telegram : telegram.substr(0, nul);
}

void ParseHeaderInto(std::string_view telegram, bool tcpLine, ParsedTelegram& parsed) {
    // Everything is reset first, so a reused object that fails the rule keeps no MID or data of
    // the telegram before; binary is only cleared here.
    parsed.mid = 0;
    parsed.length = 0;
    parsed.revision = 0;
    parsed.noAck = false;
    parsed.sequence = 0;
    parsed.data.clear();
    parsed.binary.clear();
    const std::string_view text = TextBeforeNul(telegram);
    const int mid = ReadMid(text);
    using namespace header_layout;
    const long long length = FieldNumber(text, kLength.offset, kLength.width);
    // Fewer than 20 characters leave mid 0, the garbage case.
    if (text.size() < kHeaderLength) return;
    // A TCP MID 0900 carries samples after a NUL, so its text part cannot match the length and the
    // check is skipped.
    const bool traceWithSamples = tcpLine && mid == kTraceMid;
    if (!traceWithSamples && static_cast<long long>(text.size()) != length) return;
    parsed.mid = mid;
    parsed.length = static_cast<int>(length);
    parsed.revision = static_cast<int>(FieldNumber(text, kRevision.offset, kRevision.width));
    const char noAck = text[kNoAck.offset];
    // Any digit 1 to 9 sets no-ack; '0', a blank or any other character does not.
    parsed.noAck = noAck >= '1' && noAck <= '9';
    parsed.sequence = tcpLine ? static_cast<int>(FieldNumber(text, kSequence.offset, kSequence.width)) : 0;
    parsed.data.assign(text.substr(kHeaderLength));
}

ParsedTelegram ParseHeader(std::string_view telegram, bool tcpLine) {
    ParsedTelegram parsed;
    ParseHeaderInto(telegram, tcpLine, parsed);
    return parsed;
}

std::string RevisionTagged(int revision, std::string_view data) {
    std::string copy;
    copy.reserve(kRevisionTagWidth + data.size());
    // Revision 2 with "ABC" gives "002ABC".
    AppendZeroPadded(copy, revision, static_cast<int>(kRevisionTagWidth));
    copy += data;
    return copy;
}

}  // namespace vantrel
