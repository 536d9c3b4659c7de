#pragma once
// Framing of the two serial lines, pure: the STX/ETX frames of the ASCII line
// and the blocks of the 3964R procedure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kDle = 0x10;
inline constexpr char kNak = 0x15;
// Sent in front of every frame and block of the tester.
inline constexpr std::string_view kFramePreamble{"\x07\x09\x07\x09", 4};

// ASCII line: preamble, STX, the telegram with its NUL, ETX.
std::string FrameAscii(std::string_view telegramWithNul);

// Cuts received ASCII frames (STX, Length characters, NUL, ETX) out of the
// byte stream. Bytes before an STX are skipped; every complete frame comes out
// in order and bytes behind it are kept.
class AsciiDeframer {
public:
    void Feed(std::string_view bytes);
    // The next frame from STX to ETX, or nothing until more bytes arrive.
    std::optional<std::string> Next();
    std::size_t buffered() const { return buffer_.size(); }

private:
    std::string buffer_;
};

// The MID a serial line names a received telegram by: the one at offset 4 when
// the text before the NUL holds a whole header, else 0.
int SerialMid(std::string_view telegram);

// 3964R block of the tester: preamble, STX, telegram with NUL, ETX, DLE, ETX, BCC.
std::string BuildTesterBlock(std::string_view telegramWithNul);
// 3964R block of a controller: leading byte, telegram with NUL, DLE, ETX, BCC.
std::string BuildControllerBlock(std::string_view telegramWithNul, char leadingByte = kStx);
// Exclusive-or of the bytes.
char BlockCheck(std::string_view bytes);
// The check of a received block: good at the first DLE ETX followed by the
// exclusive-or of every byte up to and including that ETX.
bool BlockIsGood(std::string_view block);

}  // namespace vantrel
