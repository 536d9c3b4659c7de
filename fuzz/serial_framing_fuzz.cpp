// The serial framing fed a controller's line: the ASCII deframer in reads of
// varying size, and the 3964R block check on the same bytes.
#include "fuzz/fuzz_support.h"
#include "transport/serial_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    fuzz::Chunks chunks(fuzz::Bytes(data, size));
    const std::string_view stream = chunks.stream();

    AsciiDeframer deframer;
    std::size_t fed = 0, framed = 0;
    for (std::string_view read = chunks.Next(); !read.empty(); read = chunks.Next()) {
        deframer.Feed(read);
        fed += read.size();
        while (auto frame = deframer.Next()) {
            // STX and as many bytes as the four Length digits behind it say, and two more
            // (a Length below 2 ends the frame inside its own Length field: garbage).
            FUZZ_CHECK(!frame->empty() && frame->front() == kStx);
            FUZZ_CHECK(frame->size() < 5 || frame->size() == static_cast<std::size_t>(FieldNumber(*frame, 1, 4)) + 3);
            FUZZ_CHECK(stream.find(*frame) != std::string_view::npos);
            framed += frame->size();
        }
        FUZZ_CHECK(framed + deframer.buffered() <= fed);
    }

    // A block as received, and the same telegram in the blocks we build.
    // Whatever the telegram holds, the real end of a block is found; a wrong
    // check byte is caught unless a DLE inside makes an earlier end.
    BlockIsGood(stream);
    FUZZ_CHECK(BlockIsGood(BuildTesterBlock(stream)));
    std::string block = BuildControllerBlock(stream);
    FUZZ_CHECK(BlockIsGood(block));
    block.back() = static_cast<char>(block.back() ^ 0x01);
    if (stream.find(kDle) == std::string_view::npos) FUZZ_CHECK(!BlockIsGood(block));
    FUZZ_CHECK(FrameAscii(stream).size() == stream.size() + kFramePreamble.size() + 2);
    return 0;
}
