/*
 * Renders the fields of one telegram as aligned text lines. A first pass over the described fields
 * finds the widest name and the widest "@offset+width" place. A second pass pads both columns to
 * those widths plus two blanks, then adds the raw text in quotes and, when it differs, the decoded
 * value. Every text goes through Escaped, so control and non-ASCII bytes print as \xNN.
 */
#include "cli/telegram_field_lines.h"

#include <algorithm>
#include <cstdio>

#include "fields/telegram_fields.h"

namespace vantrel::cli {
namespace {

// Printable ASCII as it is; any other byte, and a backslash (and a quote in
// quoted text), escaped, so that a line never breaks or changes its encoding.
std::string Escaped(std::string_view text, bool quoted) {
    std::string escaped;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A quote is escaped only inside quoted text, where it could otherwise be read as the
        // closing quote.
        if (c == '\\' || (quoted && c == '"')) {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[5];
            // hex holds \x, two hex digits and the terminator; for example, a newline byte becomes
            // \x0A.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::vector<std::string> TelegramFieldLines(std::string_view bytes, TelegramDirection direction) {
    const std::vector<TelegramField> fields = DescribeTelegram(bytes, direction);
    std::size_t nameWidth = 0;
    std::size_t placeWidth = 0;
    // The places are built once and kept, so the second pass can pad them without formatting them
    // again.
    std::vector<std::string> places;
    for (const TelegramField& field : fields) {
        nameWidth = std::max(nameWidth, field.name.size());
        places.push_back("@" + std::to_string(field.offset) + "+" + std::to_string(field.width));
        placeWidth = std::max(placeWidth, places.back().size());
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TelegramField& field = fields[i];
        // Padding is the column width minus the entry's own width plus two, so even the widest
        // entry gets two blanks. For example, names of 6 and 10 characters are both padded to 12.
        std::string line = "    " + field.name + std::string(nameWidth - field.name.size() + 2, ' ') + places[i] +
                           std::string(placeWidth - places[i].size() + 2, ' ') + "\"" + Escaped(field.raw, true) + "\"";
        // The comparison is made on the unescaped texts, and the value is printed without quotes.
        if (field.value != field.raw) line += "  " + Escaped(field.value, false);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vantrel::cli
