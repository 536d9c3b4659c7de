#pragma once
// What every fuzz target shares: a check that holds in release builds, and the
// ways the targets read their input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/telegram.h"

// A property that must hold for every input: a failure aborts, which the fuzzer
// reports as a crash with the input that caused it. Not assert(): release builds
// keep it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace vantrel::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A decoder's input: the MID as four digits, the revision as three, then the
// data field ("00710020 ..." is MID 0071 revision 2). Digits that are no number
// read as 0, so every revision and every layout can be reached.
struct DecoderInput {
    int mid = 0;
    int revision = 0;
    std::string_view data;
};

inline DecoderInput ReadDecoderInput(std::string_view bytes) {
    return {static_cast<int>(vantrel::FieldNumber(bytes, 0, 4)), static_cast<int>(vantrel::FieldNumber(bytes, 4, 3)),
            vantrel::FieldRest(bytes, 7)};
}

// One row of a decoder table: the MID and what decodes and checks its data.
struct DecoderRow {
    int mid;
    void (*decode)(int revision, std::string_view data);
};

// Runs the row of the input's MID, if the table has one.
template <std::size_t N>
void RunDecoderRow(const DecoderRow (&rows)[N], std::string_view bytes) {
    const DecoderInput input = ReadDecoderInput(bytes);
    for (const DecoderRow& row : rows)
        if (row.mid == input.mid) row.decode(input.revision, input.data);
}

// Texts separated by NUL: the arguments of a command line or a format.
inline std::vector<std::string> SplitAtNul(std::string_view bytes) {
    std::vector<std::string> parts;
    if (bytes.empty()) return parts;
    for (;;) {
        const std::size_t nul = bytes.find('\0');
        parts.emplace_back(bytes.substr(0, nul));
        if (nul == std::string_view::npos) break;
        bytes.remove_prefix(nul + 1);
    }
    return parts;
}

// The sizes of the reads a stream arrives in: the first byte picks them, so
// that one input covers one chunking and the fuzzer varies both.
class Chunks {
public:
    explicit Chunks(std::string_view bytes) {
        if (bytes.empty()) return;
        seed_ = static_cast<unsigned char>(bytes.front());
        stream_ = rest_ = bytes.substr(1);
    }
    // The next read, empty at the end.
    std::string_view Next() {
        // 0: everything at once; otherwise sizes cycling through 1 .. seed.
        const std::size_t size = seed_ == 0 ? rest_.size() : 1 + (turn_++ % seed_);
        const std::string_view chunk = rest_.substr(0, size);
        rest_.remove_prefix(chunk.size());
        return chunk;
    }
    // Every byte of the stream, whatever the reads.
    std::string_view stream() const { return stream_; }

private:
    unsigned seed_ = 0;
    std::size_t turn_ = 0;
    std::string_view stream_, rest_;
};

}  // namespace vantrel::fuzz
