#pragma once
// Serial line bytes built by hand in the tests, independent of the framing code
// under test.
#include <string>
#include <string_view>

namespace vantrel::sim::testing {

inline const std::string kStxByte{"\x02"};
inline const std::string kEtxByte{"\x03"};
inline const std::string kDleByte{"\x10"};
inline const std::string kNakByte{"\x15"};
inline const std::string kPreamble{"\x07\x09\x07\x09"};

inline char Xor(std::string_view bytes) {
    unsigned char check = 0;
    for (const char byte : bytes) check ^= static_cast<unsigned char>(byte);
    return static_cast<char>(check);
}

inline std::string WithCheck(std::string bytes) {
    bytes += Xor(bytes);
    return bytes;
}

// What the tester sends on each line, for a telegram with its NUL.
inline std::string TesterAsciiFrame(std::string_view telegram) {
    return kPreamble + kStxByte + std::string(telegram) + kEtxByte;
}
inline std::string TesterBlock(std::string_view telegram) {
    return WithCheck(kPreamble + kStxByte + std::string(telegram) + kEtxByte + kDleByte + kEtxByte);
}

// What the controller must send.
inline std::string ControllerAsciiFrame(std::string_view telegram) {
    return kStxByte + std::string(telegram) + kEtxByte;
}
inline std::string ControllerBlock(std::string_view telegram) {
    return WithCheck(kStxByte + std::string(telegram) + kDleByte + kEtxByte);
}
inline std::string WithWrongCheck(std::string block) {
    block.back() = static_cast<char>(block.back() ^ 0x01);
    return block;
}

}  // namespace vantrel::sim::testing
