#pragma once
// Telegrams as they stand in the viewer, for the field view and filter tests.
#include <string>
#include <string_view>

#include "protocol/telegram.h"

namespace vantrel::test {

inline std::string Telegram(int mid, int revision, std::string_view data) {
    return BuildTelegram({mid, revision, false, 0}, data);
}

// A data field of the given length, blank, with values written at their places.
class BlankData {
public:
    explicit BlankData(std::size_t length) : text_(length, ' ') {}
    BlankData& At(std::size_t offset, std::string_view value) {
        text_.replace(offset, value.size(), value);
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace vantrel::test
