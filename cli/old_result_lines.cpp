/*
 * Builds the single text line of an old tightening result. It walks the labelled texts in their
 * stored order and leaves out the fields marked as not available.
 */
#include "cli/old_result_lines.h"

namespace vantrel::cli {
namespace {

// Only blanks at the end are removed; leading blanks stay.
std::string_view TrailingBlanksRemoved(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string OldResultLine(const OldResultTexts& result) {
    std::string line = "old result: revision " + std::to_string(result.revision);
    for (const auto& [label, text] : result.labels) {
        if (text == kNotAvailable) continue;  // a field this revision does not carry
        line += ", ";
        line += label;
        line += ' ';
        // An empty text prints as a pair of quotes, so a label is never followed by nothing.
        line += text.empty() ? std::string_view("\"\"") : TrailingBlanksRemoved(text);
    }
    // The suffix marks a result whose texts did not all arrive.
    if (!result.complete) line += " (cut short)";
    return line;
}

}  // namespace vantrel::cli
