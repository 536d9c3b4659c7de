/*
 * Decodes tightening results in one of three layouts chosen by revision: the first-revision
 * layout, a long layout shared by revisions 2 to 6 and 998, and a short one for 999.
 * DecodeReceivedResult builds the session window's panel and log row, and keeps a copy of the data
 * tagged with its revision. DecodeStoredResult later reads that copy back, picks the layout from
 * its first three digits, and fills the result window's labels through the layout's field table
 * and FormatField. It then gives the labels that a layout or revision lacks placeholder or empty
 * texts. ResultNumber and FormatHundredths are the number readers shared with the sync result
 * decoders.
 */
#include "results/tightening_result.h"

#include <array>
#include <charconv>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

using F = ResultFormat;

// Each entry gives a label, offset, width, format, the revision it is carried from, and a
// description. Only the long layout filters by revision, so the 1s here are never tested.
const std::vector<ResultField> kRevision1Fields{
    {"vin", 39, 25, F::TrimmedText, 1, "VIN"},   {"job", 66, 2, F::Job, 1, "job"},        {"pid", 70, 3, F::Pset, 1, "parameter set"},
    {"bsize", 75, 4, F::Integer, 1, "batch size"},      {"batch", 81, 4, F::Integer, 1, "batch counter"},  {"tstat", 87, 1, F::TighteningStatus, 1, "tightening status"},
    {"tqstat", 90, 1, F::PartStatus, 1, "torque status"},  {"anstat", 93, 1, F::PartStatus, 1, "angle status"},
    {"mintq", 96, 6, F::Hundredths, 1, "torque min limit"},   {"maxtq", 104, 6, F::Hundredths, 1, "torque max limit"}, {"ttq", 112, 6, F::Hundredths, 1, "torque final target"},
    {"tq", 120, 6, F::Hundredths, 1, "torque"},     {"minan", 128, 5, F::Integer, 1, "angle min"}, {"maxan", 135, 5, F::Integer, 1, "angle max"},
    {"tan", 142, 5, F::Integer, 1, "angle final target"},       {"an", 149, 5, F::Integer, 1, "angle"},    {"time", 156, 19, F::Text, 1, "time stamp"},
    {"ptime", 177, 19, F::Text, 1, "parameter set changed"},       {"bstat", 198, 1, F::BatchStatus, 1, "batch status"}, {"tid", 201, 10, F::Integer, 1, "tightening id"},
};

// The revision column is the first revision that carries the field, and 998 marks stage fields
// that only revision 998 carries. For example, "type" (3) is shown for revisions 3 to 6 and 998,
// while revision 2 gets "N/A" for it later.
const std::vector<ResultField> kLongFields{
    {"vin", 39, 25, F::TrimmedText, 2, "VIN"},      {"job", 66, 4, F::Job, 2, "job"},          {"pid", 72, 3, F::Pset, 2, "parameter set"},
    {"strat", 77, 2, F::Strategy, 2, "strategy"},        {"bsize", 88, 4, F::Integer, 2, "batch size"},    {"batch", 94, 4, F::Integer, 2, "batch counter"},
    {"tstat", 100, 1, F::TighteningStatus, 2, "tightening status"}, {"bstat", 103, 1, F::BatchStatus, 2, "batch status"},
    {"tqstat", 106, 1, F::PartStatus, 2, "torque status"},    {"anstat", 109, 1, F::PartStatus, 2, "angle status"}, {"anRdstat", 112, 1, F::PartStatus, 2, "rundown angle status"},
    {"mintq", 139, 6, F::Hundredths, 2, "torque min limit"},     {"maxtq", 147, 6, F::Hundredths, 2, "torque max limit"}, {"ttq", 155, 6, F::Hundredths, 2, "torque final target"},
    {"tq", 163, 6, F::Hundredths, 2, "torque"},        {"minan", 171, 5, F::Integer, 2, "angle min"},   {"maxan", 178, 5, F::Integer, 2, "angle max"},
    {"tan", 185, 5, F::Integer, 2, "angle final target"},          {"an", 192, 5, F::Integer, 2, "angle"},
    {"rundownAnMin", 199, 5, F::Integer, 2, "rundown angle min"}, {"rundownAnMax", 206, 5, F::Integer, 2, "rundown angle max"},
    {"rundownAn", 213, 5, F::Integer, 2, "rundown angle"},    {"tid", 283, 10, F::Integer, 2, "tightening id"},    {"toolnbr", 309, 14, F::Text, 2, "tool serial number"},
    {"time", 325, 19, F::Text, 2, "time stamp"},           {"ptime", 346, 19, F::Text, 2, "parameter set changed"},     {"type", 397, 2, F::ResultType, 3, "result type"},
    {"part2", 401, 25, F::Text, 4, "identifier part 2"},          {"part3", 428, 25, F::Text, 4, "identifier part 3"},     {"part4", 455, 25, F::Text, 4, "identifier part 4"},
    {"ED", 482, 4, F::Text, 5, "customer event code"},              {"pvtCompTq", 488, 6, F::Hundredths, 6, "prevail torque compensate"},
    {"Nos", 508, 2, F::Integer, 998, "number of stages"},        {"Novs", 512, 2, F::Integer, 998, "number of stage results"},
};

// The data starts with the VIN at offset 0, with no header before it, which is why
// DecodeStoredResult reads no caption for this layout.
const std::vector<ResultField> kShortFields{
    {"vin", 0, 25, F::TrimmedText, 999, "VIN"},   {"job", 25, 2, F::Job, 999, "job"},     {"pid", 27, 3, F::Pset, 999, "parameter set"},
    {"bsize", 30, 4, F::Integer, 999, "batch size"},     {"batch", 34, 4, F::Integer, 999, "batch counter"}, {"bstat", 38, 1, F::BatchStatus, 999, "batch status"},
    {"tstat", 39, 1, F::TighteningStatus, 999, "tightening status"}, {"tqstat", 40, 1, F::PartStatus, 999, "torque status"},
    {"anstat", 41, 1, F::PartStatus, 999, "angle status"}, {"tq", 42, 6, F::Hundredths, 999, "torque"}, {"an", 48, 5, F::Integer, 999, "angle"},
    {"time", 53, 19, F::Text, 999, "time stamp"},        {"ptime", 72, 19, F::Text, 999, "parameter set changed"}, {"tid", 91, 10, F::Integer, 999, "tightening id"},
};

// Where the engine finds what it shows, by layout.
struct PanelPlaces {
    // These must match the table offsets of "tq", "an", "tqstat", "anstat", "tstat" and "time" for
    // the same layout; for the long layout, torque is at 163 and the time stamp at 325.
    std::size_t torque, angle, torqueStatus, angleStatus, tighteningStatus, timeStamp;
};
PanelPlaces PlacesFor(ResultLayout layout) {
    switch (layout) {
        case ResultLayout::Long: return {163, 192, 106, 109, 100, 325};
        case ResultLayout::Short: return {42, 48, 40, 41, 39, 53};
        case ResultLayout::Revision1: break;
    }
    // The first-revision places, also returned for a value outside the enum.
    return {120, 149, 90, 93, 87, 156};
}

// Stage results come only in revision 998: eight of them, each 11 characters of a six-digit torque
// then a five-digit angle.
constexpr int kStages = 8;
constexpr std::size_t kStageStride = 11;

// '\0' past the end of the data, which every status mapping here treats as neither '0' nor '1'.
char CharAt(std::string_view data, std::size_t offset) { return offset < data.size() ? data[offset] : '\0'; }

// Indexed by the strategy number. 0, negatives and numbers of 26 or more read as the first text.
constexpr std::array<std::string_view, 26> kStrategies{
    "Unknown strategy used", "Torque con", "Torque con/Angle mon", "Torque con/Angle con AND",
    "Angle con/Torque mon", "DS con", "DS con/Torque mon", "Reverse Angle", "Reverse Torque", "Click wrench",
    "Rotate spindle forward", "Torque con/Angle con OR", "Rotate spindle reverse", "Home position forward",
    "Yield con", "Kavor EP Fixed", "Kavor EP Control", "Yield/Torque con OR", "Snug gradient", "Residual time",
    "Residual angle", "Breakaway Peak", "Loose and tight", "Kavor Angle shutoff", "Home position reverse",
    "PVT comp with snug"};

// Indexed by the type number; 0 and numbers outside 1..7 fall back to the first entry, the same
// text as type 1.
constexpr std::array<std::string_view, 8> kResultTypes{"Tightening",      "Tightening",      "Loosening",
                                                       "Batch increment", "Batch decrement", "Bypass pset result",
                                                       "Abort job result", "Sync tightening"};

ResultColor TighteningStatusColor(char status) {
    // Statuses 1 and 2 are lime; everything else, including a missing status, is red.
    return status == '1' || status == '2' ? ResultColor::Lime : ResultColor::Red;
}

ResultColor PartStatusColor(char status) {
    if (status == '0') return ResultColor::Yellow;
    if (status == '1') return ResultColor::Lime;
    return ResultColor::Red;
}

LabelText FormatField(const ResultField& field, std::string_view data, ResultLayout layout) {
    const std::string_view raw = FieldText(data, field.offset, field.width);
    // Read for every format, but used only by the status formats.
    const char status = CharAt(data, field.offset);
    // Only the long layout colours its status labels; the other layouts give ResultColor::None.
    const bool coloured = layout == ResultLayout::Long;
    switch (field.format) {
        case F::Hundredths: return {FormatHundredths(ResultNumber(data, field.offset, field.width))};
        case F::Integer: return {std::to_string(ResultNumber(data, field.offset, field.width))};
        case F::Job: return {"J" + std::to_string(ResultNumber(data, field.offset, field.width))};
        case F::Pset: return {"P" + std::to_string(ResultNumber(data, field.offset, field.width))};
        case F::Text: return {std::string(raw)};
        case F::TrimmedText: return {Trimmed(raw)};
        case F::TighteningStatus:
            return {std::string(TighteningStatusText(status, layout)),
                    coloured ? TighteningStatusColor(status) : ResultColor::None};
        case F::PartStatus:
            return {std::string(PartStatusText(status)), coloured ? PartStatusColor(status) : ResultColor::None};
        case F::BatchStatus: return {std::string(BatchStatusText(status))};
        case F::Strategy: return {std::string(StrategyText(ResultNumber(data, field.offset, field.width)))};
        case F::ResultType: return {std::string(ResultTypeText(ResultNumber(data, field.offset, field.width)))};
    }
    // Reached only for a format value outside the enum.
    return {};
}

ResultColor PanelColor(char status, ResultLayout layout) {
    if (status == '1') return ResultColor::Green;
    // Unlike the labels, the panel is coloured in every layout; a '0' status is yellow in the
    // first-revision layout and fuchsia in the others.
    if (status == '0') return layout == ResultLayout::Revision1 ? ResultColor::Yellow : ResultColor::Fuchsia;
    return ResultColor::Red;
}

}  // namespace

ResultLayout LayoutFor(int revision) {
    // Example: 999 gives Short, 3 and 998 give Long, and 1, 7 or 0 give Revision1.
    if (revision == 999) return ResultLayout::Short;
    if ((revision >= 2 && revision <= 6) || revision == 998) return ResultLayout::Long;
    return ResultLayout::Revision1;
}

const std::vector<ResultField>& ResultFields(ResultLayout layout) {
    switch (layout) {
        case ResultLayout::Long: return kLongFields;
        case ResultLayout::Short: return kShortFields;
        case ResultLayout::Revision1: break;
    }
    // The first-revision table, also returned for a value outside the enum.
    return kRevision1Fields;
}

bool FieldCarried(const ResultField& field, int revision) {
    // Revision 998 carries every long field; any other revision carries the fields up to its own
    // number except the 998-only ones. Revision 4, for example, gets "part2" but neither "ED" (5)
    // nor "Nos".
    if (revision == 998) return true;
    return field.fromRevision != 998 && field.fromRevision <= revision;
}

// Skips leading spaces and takes one optional sign, then reads digits up to the first non-digit. "
// -012ab" gives -12, "12 3" gives 12, and empty, all-space or a lone sign gives 0.
long long ResultNumber(std::string_view data, std::size_t offset, std::size_t width) {
    std::string_view field = FieldText(data, offset, width);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    long long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Example: 1234 gives "12.34", 7 gives "0.07", and -5 gives "-0.05". The buffer holds the sign, at
// most 17 digits of magnitude / 100, the point and two digits.
std::string FormatHundredths(long long value) {
    // Unsigned, so that the most negative value has a magnitude too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char text[32];
    char* end = text;
    if (value < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 100).ptr;
    const auto cents = static_cast<unsigned>(magnitude % 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    return std::string(text, end);
}

std::string_view TighteningStatusText(char status, ResultLayout layout) {
    static constexpr std::array<std::string_view, 6> kLong{"Nok", "Ok", "Loosening", "Rehit", "Trigger lost",
                                                           "Tq less than target"};
    static constexpr std::array<std::string_view, 6> kOther{"Nok", "Ok", "Loose", "Rehit", "Lost trigger",
                                                            "Torque less than target"};
    // Anything outside '0' to '5', including '\0', reads "Nok". The long layout and the others use
    // different wordings for the same digits.
    if (status < '0' || status > '5') return "Nok";
    return (layout == ResultLayout::Long ? kLong : kOther)[static_cast<std::size_t>(status - '0')];
}

// Anything but '0' or '1', a missing status included, reads "High".
std::string_view PartStatusText(char status) {
    if (status == '0') return "Low";
    if (status == '1') return "Ok";
    return "High";
}

// Anything but '0' or '1' reads "Not Used", a different wording from the sync window's "Not
// Completed" for '0'.
std::string_view BatchStatusText(char status) {
    if (status == '0') return "Not Ready";
    if (status == '1') return "Ok";
    return "Not Used";
}

std::string_view StrategyText(long long strategy) {
    if (strategy < 1 || strategy >= static_cast<long long>(kStrategies.size())) return kStrategies[0];
    return kStrategies[static_cast<std::size_t>(strategy)];
}

std::string_view ResultTypeText(long long type) {
    if (type < 1 || type >= static_cast<long long>(kResultTypes.size())) return kResultTypes[0];
    return kResultTypes[static_cast<std::size_t>(type)];
}

// The log row has its own wording, separate from the window's status texts.
std::string_view LogStatusText(char status) {
    static constexpr std::array<std::string_view, 6> kTexts{"Nok", "Ok", "Loosening", "Rehit", "Lost trigger",
                                                            "Tq less target"};
    if (status < '0' || status > '5') return "Nok";
    return kTexts[static_cast<std::size_t>(status - '0')];
}

ReceivedResult DecodeReceivedResult(int revision, std::string_view data) {
    const ResultLayout layout = LayoutFor(revision);
    const PanelPlaces places = PlacesFor(layout);
    ReceivedResult result;
    ResultPanel& panel = result.panel;
    // Widths are fixed at six digits for torque and five for angle, at the layout's places;
    // revision 2, for example, reads torque from 163.
    panel.torque = FormatHundredths(ResultNumber(data, places.torque, 6));
    panel.angle = std::to_string(ResultNumber(data, places.angle, 5));
    panel.torqueColor = PanelColor(CharAt(data, places.torqueStatus), layout);
    panel.angleColor = PanelColor(CharAt(data, places.angleStatus), layout);
    // Rundown angles and the status LED exist only in the long layout; the other layouts leave
    // those panel fields at their defaults.
    if (layout == ResultLayout::Long) {
        panel.rundownAngleMin = std::to_string(ResultNumber(data, 199, 5));
        panel.rundownAngleMax = std::to_string(ResultNumber(data, 206, 5));
        panel.statusLedGreen = CharAt(data, places.tighteningStatus) == '1';
    }
    result.row.status = std::string(LogStatusText(CharAt(data, places.tighteningStatus)));
    result.row.storedCopy = RevisionTagged(revision, data);
    // The tag's width plus the layout's time offset, so timeStamp() finds the stamp inside the
    // tagged copy; for the short layout, that is the tag width plus 53.
    result.row.timeStampAt = kRevisionTagWidth + places.timeStamp;
    return result;
}

// The stamp is always 19 characters, the width of every "time" field.
std::string_view ResultLogRow::timeStamp() const { return FieldText(storedCopy, timeStampAt, 19); }

ResultWindowTexts DecodeStoredResult(std::string_view storedCopy) {
    ResultWindowTexts window;
    // The copy starts with the three revision digits, which choose how the rest is read.
    const int revision = static_cast<int>(ResultNumber(storedCopy, 0, 3));
    const std::string_view data = FieldRest(storedCopy, 3);
    const ResultLayout layout = LayoutFor(revision);
    auto set = [&](std::string_view label, std::string text) { window.labels[std::string(label)] = {std::move(text)}; };

    // The caption comes from three header fields at data offsets 2, 8 and 12, which the short
    // layout does not have.
    if (layout != ResultLayout::Short)
        window.caption = "Result from (" + std::to_string(ResultNumber(data, 2, 4)) + "," +
                         std::to_string(ResultNumber(data, 8, 2)) + ") " + std::string(FieldText(data, 12, 25));

    // Only the long layout is filtered by revision; the other layouts set every label in their
    // table.
    for (const ResultField& field : ResultFields(layout))
        if (layout != ResultLayout::Long || FieldCarried(field, revision))
            window.labels[std::string(field.label)] = FormatField(field, data, layout);

    // Absent stage texts differ by layout: the short layout uses "NA" and the long layout "  NA".
    const std::string stageAbsent = layout == ResultLayout::Short ? "NA" : "  NA";
    auto stagesAbsent = [&] {
        for (int n = 1; n <= kStages; ++n) {
            set("mtq" + std::to_string(n), stageAbsent);
            set("man" + std::to_string(n), stageAbsent);
        }
    };
    switch (layout) {
        case ResultLayout::Long: {
            // Each check adds a placeholder for a label that FieldCarried skipped; revision 2, for
            // example, gets all four groups of "N/A".
            if (revision != 998 && revision < 3) set("type", "N/A");
            if (revision != 998 && revision < 4) for (auto label : {"part2", "part3", "part4"}) set(label, "N/A");
            if (revision != 998 && revision < 5) set("ED", "N/A");
            if (revision != 998 && revision < 6) set("pvtCompTq", "N/A");
            if (revision != 998) {
                set("Nos", "NA");
                set("Novs", "NA");
                stagesAbsent();
                break;
            }
            // The count of valid stage results, from offset 512. With a count of 3, stages 1 to 3
            // are read (stage 2 at 527) and stages 4 to 8 show "  NA".
            const long long valid = ResultNumber(data, 512, 2);
            for (int n = 1; n <= kStages; ++n) {
                const std::size_t at = 516 + kStageStride * static_cast<std::size_t>(n - 1);
                const bool shown = n <= valid;
                set("mtq" + std::to_string(n), shown ? FormatHundredths(ResultNumber(data, at, 6)) : "  NA");
                set("man" + std::to_string(n), shown ? std::to_string(ResultNumber(data, at + 6, 5)) : "  NA");
            }
            break;
        }
        case ResultLayout::Short:
            // The labels that the short table lacks but the window shows, each set to "N/A".
            for (auto label : {"strat", "mintq", "maxtq", "ttq", "minan", "maxan", "tan", "type", "toolnbr", "part2",
                               "part3", "part4", "ED", "pvtCompTq"})
                set(label, "N/A");
            set("Nos", "NA");
            set("Novs", "NA");
            stagesAbsent();
            // The rundown labels are blanked rather than marked "N/A".
            for (auto label : {"anRdstat", "rundownAn", "rundownAnMin", "rundownAnMax"}) set(label, "");
            break;
        case ResultLayout::Revision1:
            for (auto label : {"strat", "type", "toolnbr", "part2", "part3", "part4", "ED"}) set(label, "N/A");
            // Not carried by this layout: shown empty rather than left from the result before.
            for (auto label : {"anRdstat", "rundownAn", "rundownAnMin", "rundownAnMax", "pvtCompTq", "Nos", "Novs"})
                set(label, "");
            // No stage labels apply here, so all sixteen are set empty.
            for (int n = 1; n <= kStages; ++n) {
                set("mtq" + std::to_string(n), "");
                set("man" + std::to_string(n), "");
            }
            break;
    }
    return window;
}

}  // namespace vantrel
