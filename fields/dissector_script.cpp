#include "fields/dissector_script.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "fields/layout_table.h"
#include "fields/telegram_fields.h"
#include "monitors/tag_text.h"
#include "protocol/header_layout.h"
#include "protocol/request_catalogue.h"
#include "protocol/request_format.h"
#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

constexpr int kHighestRevision = 999;

using Ranges = std::vector<std::pair<int, int>>;

template <typename Holds>
Ranges RevisionRanges(Holds holds) {
    Ranges ranges;
    for (int revision = 0; revision <= kHighestRevision; ++revision) {
        if (!holds(revision)) continue;
        if (!ranges.empty() && ranges.back().second == revision - 1)
            ranges.back().second = revision;
        else
            ranges.push_back({revision, revision});
    }
    return ranges;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03u", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The analyser's field name: lower case letters, digits and underscores.
std::string Key(std::string_view name) {
    std::string key;
    for (const char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum) key += c;
        else if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
        else if (!key.empty() && key.back() != '_') key += '_';
    }
    while (!key.empty() && key.back() == '_') key.pop_back();
    return key.empty() ? "field" : key;
}

std::string_view KindLetter(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number: return "n";
        case FieldKind::Hundredths: return "h";
        case FieldKind::Flag: return "f";
        case FieldKind::ParameterPrefixed: return "p";
        case FieldKind::RepeatedBlock: return "r";
        case FieldKind::Length: return "l";
        case FieldKind::Text: break;
    }
    return "x";
}

std::string RangesText(const Ranges& ranges) {
    std::string out = "{";
    for (const auto& [first, last] : ranges) out += "{" + std::to_string(first) + "," + std::to_string(last) + "},";
    return out + "}";
}

// Collects every field name once, in the order met.
class FieldNames {
public:
    std::string Use(std::string_view label) {
        std::string key = Key(label);
        if (known_.emplace(key, std::string(label)).second) order_.push_back(key);
        return key;
    }
    std::string Lua() const {
        std::string out = "local FIELD_NAMES = {\n";
        for (const std::string& key : order_) out += "    {" + Quoted(key) + ", " + Quoted(known_.at(key)) + "},\n";
        return out + "}\n";
    }

private:
    std::map<std::string, std::string> known_;
    std::vector<std::string> order_;
};

bool Carried(const ReceivedLayout& layout, const LayoutField& field, int revision) {
    return layout.carries ? layout.carries(field, revision) : revision >= field.fromRevision;
}

std::size_t DataLength(const ReceivedLayout& layout) {
    std::size_t length = layout.recordWidth > 0 ? layout.firstRecord + layout.recordWidth : 0;
    for (const LayoutField& field : layout.fields) length = std::max(length, field.offset + std::max<std::size_t>(field.width, 1));
    return length;
}

// What the script makes of a field without help: the same rule as the field view's.
std::string KindValue(FieldKind kind, std::string_view raw) {
    switch (kind) {
        case FieldKind::Number: case FieldKind::Length: return std::to_string(ResultNumber(raw, 0, raw.size()));
        case FieldKind::Hundredths: return FormatHundredths(ResultNumber(raw, 0, raw.size()));
        case FieldKind::Flag: case FieldKind::ParameterPrefixed: case FieldKind::RepeatedBlock: return std::string(raw);
        case FieldKind::Text: break;
    }
    return Trimmed(raw);
}

// The text the field view shows for a field holding raw, found by asking it.
std::string ShownValue(int mid, int revision, const ReceivedLayout& layout, const LayoutField& field,
                       const std::string& raw) {
    std::string data(DataLength(layout), '0');
    data.replace(field.offset, field.width, raw);
    for (const TelegramField& shown : DescribeTelegram(BuildTelegram({mid, revision, false, 0}, data), layout.direction))
        if (shown.offset == kHeaderLength + field.offset && shown.name == field.name) return shown.value;
    return KindValue(field.kind, raw);
}

// Fields whose shown text comes from the subsystem rather than the field's
// kind: short ones as a table of texts ("Ok", "Torque con") or as hexadecimal
// tag bytes, wider ones as a number behind a fixed prefix ("J12", "P3").
// "nil, nil" when the kind says it all.
std::string ShownTexts(int mid, int revision, const ReceivedLayout& layout, const LayoutField& field) {
    if (field.width == 0) return "nil, nil";
    if (field.width > 2) {
        std::string prefix;
        for (const long long probe : {1LL, 42LL}) {
            std::string raw = std::to_string(probe);
            raw.insert(0, field.width - raw.size(), '0');
            const std::string shown = ShownValue(mid, revision, layout, field, raw);
            const std::string number = std::to_string(probe);
            if (shown.size() <= number.size() || shown.compare(shown.size() - number.size(), number.size(), number) != 0)
                return "nil, nil";
            const std::string before = shown.substr(0, shown.size() - number.size());
            if (before.empty() || (!prefix.empty() && before != prefix)) return "nil, nil";
            prefix = before;
        }
        return "nil, {prefix = " + Quoted(prefix) + "}";
    }
    if (field.width == 2) {
        bool hex = true;
        for (const std::string_view probe : {"0A", "ff", "2c", "G1", "1G", "  "})
            hex = hex && ShownValue(mid, revision, layout, field, std::string(probe)) == TagByteText(probe);
        if (hex) return "nil, {hexDigits = 3}";
    }
    static constexpr std::string_view kCandidates = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    std::string map;
    for (const char first : kCandidates) {
        for (const char second : field.width == 1 ? std::string_view(" ") : kCandidates) {
            const std::string raw = field.width == 1 ? std::string(1, first) : std::string{first, second};
            const std::string shown = ShownValue(mid, revision, layout, field, raw);
            if (shown != KindValue(field.kind, raw)) map += "[" + Quoted(raw) + "]=" + Quoted(shown) + ",";
        }
    }
    return map.empty() ? "nil, nil" : "{" + map + "}, nil";
}

std::string FieldRow(FieldNames& names, std::string_view label, std::size_t offset, std::size_t width, FieldKind kind,
                     const Ranges& carried, const std::string& shownTexts) {
    return "{" + Quoted(names.Use(label)) + ", " + Quoted(label) + ", " + std::to_string(offset) + ", " +
           std::to_string(width) + ", " + Quoted(KindLetter(kind)) + ", " + RangesText(carried) + ", " + shownTexts + "}";
}

std::string ReceivedTables(FieldNames& names) {
    std::map<int, std::vector<std::string>> byMid;
    for (const ReceivedLayout& layout : ReceivedLayouts()) {
        const Ranges covered = RevisionRanges(layout.covers);
        if (covered.empty()) continue;
        std::string lua = "    { -- " + layout.title + "\n      revisions = " + RangesText(covered) + ",\n";
        if (layout.direction == TelegramDirection::Sent) lua += "      sent = true,\n";
        lua += "      fields = {\n";
        for (const LayoutField& field : layout.fields) {
            const Ranges carried =
                RevisionRanges([&](int revision) { return layout.covers(revision) && Carried(layout, field, revision); });
            if (carried.empty()) continue;
            lua += "        " + FieldRow(names, field.name, field.offset, field.width, field.kind, carried,
                                         ShownTexts(layout.mid, carried.front().first, layout, field)) + ",\n";
        }
        lua += "      },\n";
        if (layout.recordWidth > 0) {
            lua += "      record = { name = " + Quoted(layout.recordName) + ", key = " +
                   Quoted(names.Use(layout.recordName)) + ", first = " + std::to_string(layout.firstRecord) +
                   ", width = " + std::to_string(layout.recordWidth) + ", fields = {\n";
            for (const LayoutField& field : layout.recordFields) {
                const std::string label = std::string(layout.recordName) + " " + std::string(field.name);
                lua += "        {" + Quoted(names.Use(label)) + ", " + Quoted(field.name) + ", " +
                       std::to_string(field.offset) + ", " + std::to_string(field.width) + ", " +
                       Quoted(KindLetter(field.kind)) + "},\n";
            }
            lua += "      } },\n";
        }
        byMid[layout.mid].push_back(lua + "    },\n");
    }
    std::string out = "local RECEIVED = {\n";
    for (const auto& [mid, layouts] : byMid) {
        out += "  [" + std::to_string(mid) + "] = {\n";
        for (const std::string& layout : layouts) out += layout;
        out += "  },\n";
    }
    return out + "}\n";
}

// A request's format as tokens the script walks the way the field view does:
// "L" fixed characters shown, "P" a parameter id stepped over, "F" a field of
// fixed width, "T" a text as long as the length before it says (or the rest).
std::string SentTokens(FieldNames& names, const RequestRow& row, std::string_view format) {
    const std::vector<std::string_view> arguments = ArgumentNames(row);
    std::string out = "{";
    FormatToken token;
    bool malformed = false;
    while (NextFormatToken(format, token, malformed)) {
        if (token.kind == FormatToken::Kind::Literal) {
            if (IsParameterId(token.literal, format))
                out += "{\"P\"," + Quoted(token.literal) + "},";
            else
                out += "{\"L\"," + Quoted(token.literal) + "," + Quoted(names.Use(row.description)) + "," +
                       Quoted(row.description) + "},";
            continue;
        }
        std::string name = ArgumentFieldName(arguments, token.argument);
        const bool length = token.kind == FormatToken::Kind::Length;
        if (length) name += " length";
        const int width = token.kind == FormatToken::Kind::Flag ? 1 : token.width;
        out += std::string("{") + (token.kind == FormatToken::Kind::Text ? "\"T\"" : "\"F\"") + "," +
               std::to_string(width) + "," + Quoted(names.Use(name)) + "," + Quoted(name) + "," +
               (length ? "true" : "false") + "," + Quoted(KindLetter(PlaceholderKind(token.kind))) + "},";
    }
    return out + "}";
}

std::string SentTables(FieldNames& names) {
    std::map<int, std::vector<std::string>> byMid;
    for (const RequestRow& row : RequestCatalogue()) {
        for (std::size_t i = 0; i < row.variantCount; ++i) {
            const DataVariant& variant = row.variants[i];
            const Ranges revisions = RevisionRanges([&](int revision) {
                return revision >= variant.fromRevision && revision <= variant.toRevision &&
                       DataFormat(row, revision) == variant.format;
            });
            if (revisions.empty()) continue;
            byMid[row.mid].push_back("    { revisions = " + RangesText(revisions) + ", tokens = " +
                                     SentTokens(names, row, variant.format) + " },\n");
        }
    }
    std::string out = "local SENT = {\n";
    for (const auto& [mid, variants] : byMid) {
        out += "  [" + std::to_string(mid) + "] = {\n";
        for (const std::string& variant : variants) out += variant;
        out += "  },\n";
    }
    return out + "}\n";
}

std::string HeaderTable(FieldNames& names) {
    std::string out = "local HEADER = {\n";
    for (const LayoutField& field : header_layout::kFields)
        out += "    {" + Quoted(names.Use(field.name)) + ", " + Quoted(field.name) + ", " + std::to_string(field.offset) +
               ", " + std::to_string(field.width) + ", " +
               Quoted(field.kind == FieldKind::Text ? "t" : KindLetter(field.kind)) + "},\n";
    return out + "}\n";
}

constexpr std::string_view kRuntime =
#include "fields/dissector_runtime.lua.inc"
    ;

}  // namespace

std::string DissectorScript() {
    FieldNames names;
    names.Use("data");
    names.Use("rest");
    const std::string header = HeaderTable(names);
    const std::string received = ReceivedTables(names);
    const std::string sent = SentTables(names);
    std::string script =
        "-- Vantrel telegrams in captures of link type USER0, field by field.\n"
        "-- Generated by vantrel-cli --write-dissector from the tester's own field tables;\n"
        "-- do not edit. Load it with: tshark -X lua_script:vantrel.lua -r capture.pcapng -V\n"
        "local vantrel = Proto(\"vantrel\", \"Vantrel telegram\")\n";
    script += "local HEADER_LENGTH = " + std::to_string(kHeaderLength) + "\n";
    script += "local TRACE_MID = " + std::to_string(kTraceMid) + "\n";
    script += names.Lua() + header + received + sent;
    script += kRuntime;
    return script;
}

}  // namespace vantrel
