#pragma once
// The classic parameter-set download (MID 0025): the fields of its window,
// whether each field's text can be sent, and the data field they make. Pure.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vantrel::programming {

// How a field's text becomes its number in the data field.
enum class PsetFieldKind {
    Integer,          // an integer as typed
    Hundredths,       // a decimal number times 100, truncated toward zero
    Tenths,           // a decimal number times 10, truncated toward zero
    IntegerHundreds,  // an integer times 100
    Text,             // single-byte text, left-aligned, blank-filled, cut to the width
};

struct PsetDownloadField {
    std::string_view control;
    std::string_view caption;
    int inputLimit;  // characters the user may type
    std::string_view initialText;
    PsetFieldKind kind;
    int width;                 // characters in the data field
    std::string_view refusal;  // what OK says while the text cannot be sent; empty: always sendable
};

inline constexpr std::size_t kPsetDownloadFieldCount = 25;
inline constexpr std::size_t kPsetDownloadTextLength = 183;

// In the order of the data field, which is also the order of the window.
std::span<const PsetDownloadField> PsetDownloadFields();
// The fields OK checks, in the order it checks them, as indices into PsetDownloadFields().
std::span<const std::size_t> PsetDownloadCheckOrder();

// Whether the text can be sent (shown black) or not (shown red): a number of
// the field's kind, not negative, that fits the field's width once converted;
// decimals with a "," or a "." and at most 9999.99. Texts always can.
bool IsAcceptable(const PsetDownloadField& field, std::string_view text);

struct PsetDownload {
    std::string refusal;       // the refusal of the first field OK finds unsendable; empty when none is
    std::string downloadText;  // the data field, kPsetDownloadTextLength single-byte characters; empty when refused
};

// texts: the fields' texts (UTF-8) in the order of PsetDownloadFields(); a
// missing one reads as empty.
PsetDownload BuildPsetDownload(std::span<const std::string> texts);

}  // namespace vantrel::programming
