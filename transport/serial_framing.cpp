/*
 * Builds and takes apart the byte framing of two serial lines. For the ASCII line, FrameAscii
 * wraps a telegram in preamble, STX and ETX, and AsciiDeframer buffers incoming bytes and cuts
 * frames out of them, using the four digits after STX as the length. For 3964R, tester and
 * controller blocks end in DLE, ETX and an exclusive-or check byte, and BlockIsGood tests a
 * received block against that same check. Only the deframer keeps state: bytes not yet cut stay in
 * its buffer between Feed and Next.
 */
#include "transport/serial_framing.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

// False for text shorter than four characters, so a short view can never pass as a Length field.
bool FourDigits(std::string_view text) {
    if (text.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

std::string FrameAscii(std::string_view telegramWithNul) {
    std::string frame;
    frame.reserve(telegramWithNul.size() + 6);
    frame += kFramePreamble;
    frame += kStx;
    frame += telegramWithNul;
    frame += kEtx;
    return frame;
}

void AsciiDeframer::Feed(std::string_view bytes) { buffer_.append(bytes); }

std::optional<std::string> AsciiDeframer::Next() {
    for (;;) {
        const std::size_t stx = buffer_.find(kStx);
        if (stx == std::string::npos) {
            buffer_.clear();  // noise: nothing in it can start a frame
            return std::nullopt;
        }
        // Bytes before the STX can never belong to a frame, so they are dropped and the buffer
        // always starts at a possible frame.
        buffer_.erase(0, stx);
        // STX plus four Length digits must be present before the length can be read; the buffer is
        // kept for the next Feed.
        if (buffer_.size() < 5) return std::nullopt;
        const std::string_view lengthField = std::string_view(buffer_).substr(1, 4);
        if (!FourDigits(lengthField)) {
            buffer_.erase(0, 1);  // a stray STX: look for the next one
            continue;
        }
        // The frame holds STX, Length characters, NUL and ETX, so Length "0020" gives 20 + 3 = 23
        // bytes counted from the STX.
        const std::size_t frameLength = static_cast<std::size_t>(FieldNumber(lengthField, 0, 4)) + 3;
        if (buffer_.size() < frameLength) return std::nullopt;
        std::string frame = buffer_.substr(0, frameLength);
        buffer_.erase(0, frameLength);
        return frame;
    }
}

int SerialMid(std::string_view telegram) {
    // Without a NUL, find returns npos and min makes the whole view count as text.
    const std::size_t text = std::min(telegram.find('\0'), telegram.size());
    return text < kHeaderLength ? 0 : ReadMid(telegram);
}

char BlockCheck(std::string_view bytes) {
    unsigned char check = 0;
    for (char byte : bytes) check ^= static_cast<unsigned char>(byte);
    return static_cast<char>(check);
}

std::string BuildTesterBlock(std::string_view telegramWithNul) {
    std::string block;
    block.reserve(telegramWithNul.size() + 9);
    block += kFramePreamble;
    block += kStx;
    block += telegramWithNul;
    block += kEtx;
    block += kDle;
    block += kEtx;
    // The check covers every byte before it, preamble included, because BlockCheck runs over the
    // block as built so far.
    block += BlockCheck(block);
    return block;
}

std::string BuildControllerBlock(std::string_view telegramWithNul, char leadingByte) {
    std::string block;
    block.reserve(telegramWithNul.size() + 4);
    block += leadingByte;
    block += telegramWithNul;
    block += kDle;
    block += kEtx;
    block += BlockCheck(block);
    return block;
}

bool BlockIsGood(std::string_view block) {
    unsigned char check = 0;
    for (std::size_t i = 0; i + 1 < block.size(); ++i) {
        check ^= static_cast<unsigned char>(block[i]);
        // The condition i + 1 < size keeps block[i + 1] in range. The check is compared only right
        // after an ETX that follows a DLE, and at that point it already includes the ETX. For
        // example, the block 02 41 10 03 is good only when its next byte is 02^41^10^03 = 50.
        if (i > 0 && block[i - 1] == kDle && block[i] == kEtx && static_cast<unsigned char>(block[i + 1]) == check)
            return true;
    }
    return false;
}

}  // namespace vantrel
