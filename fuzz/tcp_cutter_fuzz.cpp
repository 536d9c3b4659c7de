// The TCP cutter fed a controller's stream in reads of varying size, handed
// over (Feed) or read into its buffer as the engine does (WriteArea, Commit):
// every cut telegram is a piece of the stream, in order, and nothing is made up.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "transport/tcp_cutter.h"

namespace {

using namespace vantrel;

// A trace's text ends with a NUL, its own or an added one; the samples follow it.
bool IsPiece(std::string_view text, std::string_view binary, std::string_view piece) {
    const bool whole = text == piece && binary.empty();
    const bool split = text.size() + binary.size() == piece.size() && piece.starts_with(text) &&
                       piece.ends_with(binary) && !text.empty() && text.back() == '\0';
    const bool nulAdded = binary.empty() && text.size() == piece.size() + 1 && text.starts_with(piece) &&
                          text.back() == '\0';
    return whole || split || nulAdded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Chunks chunks(fuzz::Bytes(data, size));
    const std::string_view stream = chunks.stream();
    TcpCutter cutter;
    std::size_t fed = 0, taken = 0, turn = 0;
    for (std::string_view read = chunks.Next(); !read.empty(); read = chunks.Next(), ++turn) {
        if (turn % 2 == 0) {
            cutter.Feed(read);
        } else {
            // As the engine reads: room for more than arrives, every byte of it writable.
            const std::size_t room = read.size() + turn % 7;
            char* area = cutter.WriteArea(room);
            std::memset(area, 'x', room);
            std::memcpy(area, read.data(), read.size());
            cutter.Commit(read.size());
        }
        fed += read.size();
        FUZZ_CHECK(cutter.buffered() <= fed - taken);

        // Views stay valid until the next Feed or WriteArea: check them all after the last cut.
        struct Cut {
            TelegramView view;
            std::string_view piece;
        };
        std::vector<Cut> cuts;
        for (bool copy = turn % 3 == 0;; copy = !copy) {
            const std::size_t before = taken;
            if (copy) {
                const auto cut = cutter.Next();
                if (!cut) break;
                taken = fed - cutter.buffered();
                FUZZ_CHECK(IsPiece(cut->text, cut->binary, stream.substr(before, taken - before)));
            } else {
                const auto view = cutter.NextView();
                if (!view) break;
                taken = fed - cutter.buffered();
                cuts.push_back({*view, stream.substr(before, taken - before)});
                FUZZ_CHECK(view->whole == cuts.back().piece);
            }
            FUZZ_CHECK(taken > before);  // never stalls on a telegram
        }
        for (const Cut& cut : cuts) FUZZ_CHECK(IsPiece(cut.view.text, cut.view.binary, cut.piece));
    }
    FUZZ_CHECK(fed == stream.size());
    return 0;
}
