/*
 * Parses a pcapng byte string into capture records. Reader walks the blocks from the front. Each
 * section header fixes the byte order in numbers_ and clears the interface table. Each interface
 * description appends a link type, a name and a time resolution. Each enhanced packet becomes a
 * CaptureRecord, using the interface its id points to. Every offset is checked against its block
 * before it is read, and the first problem stops the walk with a message naming the block's byte
 * offset.
 */
#include "capture/pcapng_reader.h"

#include <cstdint>
#include <limits>

#include "capture/pcapng_codes.h"
#include "capture/pcapng_writer.h"

namespace vantrel {
namespace {

using namespace pcapng;

// Type, length and trailing length: 12 bytes is the smallest a block can be.
constexpr std::size_t kMinimumBlock = 12;

struct Interface {
    std::uint16_t linkType = 0;
    std::string name;
    // The high bit of the resolution selects a power of two, and the low seven bits hold the
    // exponent; 6 means steps of 10^-6 seconds.
    std::uint8_t resolution = 6;  // the default: microseconds
};

// Little- or big-endian numbers, as the section header says.
struct Numbers {
    bool bigEndian = false;

    // There is no bounds check here: callers make sure that 2 (or 4) bytes exist from at.
    std::uint16_t U16(std::string_view bytes, std::size_t at) const {
        const auto b0 = static_cast<std::uint8_t>(bytes[at]);
        const auto b1 = static_cast<std::uint8_t>(bytes[at + 1]);
        return static_cast<std::uint16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    std::uint32_t U32(std::string_view bytes, std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // When little-endian, i = 0 picks the byte at at + 3, so the most significant byte is
            // shifted in first; bytes 01 00 00 00 give 1.
            const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : 3 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
};

struct Option {
    std::uint16_t code = 0;
    std::string_view value;
};

// The options from `at` to the end of the body; nullopt when one runs past it.
std::optional<std::vector<Option>> ReadOptions(const Numbers& numbers, std::string_view body, std::size_t at) {
    std::vector<Option> options;
    while (at + 4 <= body.size()) {
        const std::uint16_t code = numbers.U16(body, at);
        const std::uint16_t length = numbers.U16(body, at + 2);
        // A code of 0 ends the options, whatever its length field holds.
        if (code == 0) return options;
        at += 4;
        // Because at + 4 <= size held before the step, body.size() - at cannot underflow.
        if (length > body.size() - at) return std::nullopt;
        options.push_back({code, body.substr(at, length)});
        // Values are padded to a multiple of 4, so a length of 5 advances 8 bytes.
        at += (length + 3u) & ~std::size_t{3};
    }
    // Options may end with the body instead of an end-of-options marker.
    if (at < body.size()) return std::nullopt;
    return options;
}

// Time stamp units of an interface to microseconds; nullopt when it does not fit.
std::optional<std::int64_t> ToMicroseconds(std::uint64_t stamp, std::uint8_t resolution) {
    // Resolution 6 gives a scale of 1 and the stamp unchanged; 9 divides the stamp by 1000; 3
    // multiplies it by 1000; 0x8A divides stamp * 10^6 by 2^10.
    const bool powerOfTwo = (resolution & 0x80) != 0;
    const int exponent = resolution & 0x7F;
    unsigned __int128 micros = 0;
    if (powerOfTwo) {
        // stamp * 10^6 stays below 2^84, so the 128-bit product cannot overflow.
        if (exponent > 64) return std::nullopt;
        micros = (static_cast<unsigned __int128>(stamp) * 1000000u) >> exponent;
    } else {
        // The cap keeps the scale at or below 10^32, which fits in 128 bits.
        if (exponent > 38) return std::nullopt;
        unsigned __int128 scale = 1;
        for (int i = 0; i < (exponent > 6 ? exponent - 6 : 6 - exponent); ++i) scale *= 10;
        micros = exponent >= 6 ? stamp / scale : static_cast<unsigned __int128>(stamp) * scale;
    }
    // The writer stores a signed count as its bit pattern; other resolutions must fit.
    if (resolution == 6) return static_cast<std::int64_t>(stamp);
    // Only resolutions other than 6 reach this check, so the writer's -1, stored as all ones,
    // reads back as -1 and is not rejected.
    if (micros > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(micros);
}

// A Reader is used once: Read moves at_ from 0 to the end and then moves records_ out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::vector<CaptureRecord>> Read(std::string* error) {
        // Only the type is checked here; ReadBlock reads this first header's byte order before its
        // length.
        if (bytes_.size() < kMinimumBlock || ReadRawType(0) != kSectionHeaderType)
            return Fail(error, "not a pcapng capture: it does not begin with a section header block");
        // The blocks must cover the bytes exactly: at_ advances by each block's length, and any
        // remainder shorter than 12 bytes is an error.
        while (at_ < bytes_.size()) {
            if (!ReadBlock()) {
                if (error) *error = message_;
                return std::nullopt;
            }
        }
        return std::move(records_);
    }

private:
    static std::optional<std::vector<CaptureRecord>> Fail(std::string* error, std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    }

    bool Error(std::string text) {
        // at_ moves only after a block succeeds, so the offset is that of the failing block; after
        // the writer's 32-byte section header it reads "byte 32: ...".
        message_ = "byte " + std::to_string(at_) + ": " + std::move(text);
        return false;
    }

    // The block type is a palindrome for section headers, so it reads the same either way.
    std::uint32_t ReadRawType(std::size_t at) const { return numbers_.U32(bytes_, at); }

    bool ReadBlock() {
        const std::size_t left = bytes_.size() - at_;
        if (left < kMinimumBlock) return Error("the file ends inside a block (truncated)");
        const std::uint32_t type = ReadRawType(at_);
        // The byte order must be known before the length is read, and a later section header may
        // switch it for the blocks that follow.
        if (type == kSectionHeaderType && !ReadByteOrder()) return false;
        const std::uint32_t length = numbers_.U32(bytes_, at_ + 4);
        // Checked before length - 4 is used as an offset below.
        if (length < kMinimumBlock || length % 4 != 0)
            return Error("block length " + std::to_string(length) + " is not a valid block length");
        if (length > left)
            return Error("block of " + std::to_string(length) + " bytes, but only " + std::to_string(left) +
                         " bytes are left (truncated)");
        if (numbers_.U32(bytes_, at_ + length - 4) != length)
            return Error("the length at the end of the block differs from its length at the start");
        // The body skips the type and leading length (8 bytes) and drops the trailing length (4).
        const std::string_view body = bytes_.substr(at_ + 8, length - 12);
        bool ok = true;
        switch (type) {
            case kSectionHeaderType: ok = ReadSection(body); break;
            case kInterfaceDescriptionType: ok = ReadInterface(body); break;
            case kEnhancedPacketType: ok = ReadPacket(body); break;
            default: break;  // other blocks carry nothing a telegram needs
        }
        if (!ok) return false;
        at_ += length;
        return true;
    }

    bool ReadByteOrder() {
        // The magic sits at offset 8, and the 12-byte minimum checked in ReadBlock does not cover
        // it.
        if (bytes_.size() - at_ < 16) return Error("the file ends inside a section header (truncated)");
        Numbers little{false};
        Numbers big{true};
        if (little.U32(bytes_, at_ + 8) == kByteOrderMagic) numbers_ = little;
        else if (big.U32(bytes_, at_ + 8) == kByteOrderMagic) numbers_ = big;
        else return Error("the section header has no valid byte-order magic");
        return true;
    }

    bool ReadSection(std::string_view body) {
        // Magic (4), major and minor version (2 each) and section length (8) make 16 bytes; only
        // the major version, at offset 4, is checked.
        if (body.size() < 16) return Error("the section header block is too short");
        const std::uint16_t major = numbers_.U16(body, 4);
        if (major != 1) return Error("pcapng version " + std::to_string(major) + " is not supported");
        interfaces_.clear();  // interface numbers start again in each section
        return true;
    }

    bool ReadInterface(std::string_view body) {
        if (body.size() < 8) return Error("the interface description block is too short");
        Interface interface;
        // A reserved field (2 bytes) and the snap length (4) follow the link type, so the options
        // start at 8.
        interface.linkType = numbers_.U16(body, 0);
        const auto options = ReadOptions(numbers_, body, 8);
        if (!options) return Error("an option of the interface description runs past its block");
        for (const Option& option : *options) {
            if (option.code == kInterfaceName) interface.name = std::string(option.value);
            // Only the first byte of the value counts; an empty value keeps the default of 6.
            if (option.code == kTimestampResolution && !option.value.empty())
                interface.resolution = static_cast<std::uint8_t>(option.value[0]);
        }
        interfaces_.push_back(std::move(interface));
        return true;
    }

    bool ReadPacket(std::string_view body) {
        if (body.size() < 20) return Error("the packet block is too short");
        const std::uint32_t id = numbers_.U32(body, 0);
        // The id must name an interface described earlier in the same section, because ReadSection
        // empties the table.
        if (id >= interfaces_.size())
            return Error("the packet refers to interface " + std::to_string(id) + ", which is not described");
        const Interface& interface = interfaces_[id];
        if (interface.linkType != kCaptureLinkType)
            return Error("the packet is of link type " + std::to_string(interface.linkType) + ", not a telegram (" +
                         std::to_string(kCaptureLinkType) + ")");
        // The high word sits at 4 and the low word at 8, each in the section's byte order.
        const std::uint64_t stamp = (std::uint64_t{numbers_.U32(body, 4)} << 32) | numbers_.U32(body, 8);
        const std::uint32_t captured = numbers_.U32(body, 12);
        const std::uint32_t original = numbers_.U32(body, 16);
        // The interface id, the two stamp words and the captured and original lengths take up the
        // first 20 bytes of the body.
        if (captured > body.size() - 20)
            return Error("the packet's " + std::to_string(captured) + " bytes run past its block");
        // A cut packet is refused rather than read short.
        if (captured != original)
            return Error("the packet was cut to " + std::to_string(captured) + " of its " + std::to_string(original) +
                         " bytes");
        // The data is padded to 4, so 5 captured bytes put the options at 20 + 8 = 28.
        const std::size_t optionsAt = 20 + ((captured + std::size_t{3}) & ~std::size_t{3});
        if (optionsAt > body.size()) return Error("the packet's padding runs past its block");
        const auto options = ReadOptions(numbers_, body, optionsAt);
        if (!options) return Error("an option of the packet runs past its block");
        const auto micros = ToMicroseconds(stamp, interface.resolution);
        if (!micros) return Error("the packet's time stamp is out of range");

        CaptureRecord record;
        record.microsecondsSinceEpoch = *micros;
        record.connection = interface.name;
        record.bytes = std::string(body.substr(20, captured));
        bool directed = false;
        for (const Option& option : *options) {
            if (option.code == kComment) record.name = std::string(option.value);
            // Only the low two bits count: 1 means received and 2 means sent. A value of 0 or 3,
            // or no flags option at all, leaves directed false. A later flags option overrides an
            // earlier one.
            if (option.code == kPacketFlags && option.value.size() == 4) {
                const std::uint32_t direction = numbers_.U32(option.value, 0) & 3;
                directed = direction == 1 || direction == 2;
                record.direction = direction == 1 ? TelegramDirection::Received : TelegramDirection::Sent;
            }
        }
        if (!directed) return Error("the packet does not say whether it was received or sent");
        records_.push_back(std::move(record));
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    Numbers numbers_;
    std::vector<Interface> interfaces_;
    std::vector<CaptureRecord> records_;
    std::string message_;
};

}  // namespace

// A fresh Reader is made for each call, so no byte order or interfaces carry over between calls.
std::optional<std::vector<CaptureRecord>> ReadPcapng(std::string_view bytes, std::string* error) {
    return Reader(bytes).Read(error);
}

}  // namespace vantrel
