#pragma once
// Telegram format: the 20-character header, the length rule, data-field readers
// and the revision-tagged copies kept for windows.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t kHeaderLength = 20;
inline constexpr int kTraceMid = 900;

// Header values of a telegram as the engine sends it.
struct HeaderSpec {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
    int sequence = 0;  // "00" while link-level acknowledgement is off
};

// Header, data field and the closing NUL. Length counts header and data
// (one more when lengthPlusOne is set, for telegrams built wrong on purpose).
std::string BuildTelegram(const HeaderSpec& header, std::string_view data, bool lengthPlusOne = false);

// Values ParseHeader stores for the telegram being handled.
struct ParsedTelegram {
    int mid = 0;  // 0: failed the length rule ("Received Garbage")
    int length = 0;
    int revision = 0;
    bool noAck = false;  // any digit other than 0
    int sequence = 0;
    std::string data;  // everything after the header up to the first NUL
    // What followed the text part on the line (a MID 0900's samples over TCP),
    // as bytes; empty for every other telegram and on a serial line.
    std::string binary;
};

// The MID at offset 4, read as the cutter and the dispatcher read it.
int ReadMid(std::string_view telegram);

// Checks the length rule (at least 20 characters, and the text before the
// first NUL has exactly Length characters) and reads the header. Only TCP
// (tcpLine) reads the sequence number and takes a MID 0900 whose binary samples
// follow its text; a serial line cuts such a telegram at its first NUL, so
// there it fails the rule like any other.
ParsedTelegram ParseHeader(std::string_view telegram, bool tcpLine);
// The same into a telegram read before, whose buffers are used again.
void ParseHeaderInto(std::string_view telegram, bool tcpLine, ParsedTelegram& parsed);

// Revision as three digits followed by the data field.
inline constexpr std::size_t kRevisionTagWidth = 3;
std::string RevisionTagged(int revision, std::string_view data);

// Fixed-offset readers. A field beyond the end of a short data field reads as
// empty text or 0; nothing is read past the end.
std::string_view FieldText(std::string_view data, std::size_t offset, std::size_t width);
std::string_view FieldRest(std::string_view data, std::size_t offset);
// Leading decimal digits of the field; a field that does not start with a digit is 0.
long long FieldNumber(std::string_view data, std::size_t offset, std::size_t width);
// Text without leading and trailing blanks and control characters.
std::string Trimmed(std::string_view text);

// "%0Nd" of a non-negative number; negative values are written as 0.
std::string ZeroPadded(long long value, int width);

}  // namespace vantrel
