/*
 * Turns a stored copy of an old tightening result (a three-digit revision followed by its data
 * field) into label and text pairs for the window. The revision picks the long table (revisions 2
 * to 6) or the short one. Each row of a table gives a label, its place, its format and the
 * revision that first carries it. Every label starts at kNotAvailable. The rows the revision
 * covers then overwrite it, with formatted text when the data holds the field whole and with an
 * empty text when it does not.
 */
#include "results/old_result.h"

#include <array>

#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

using F = OldResultFormat;

// Offsets count from the start of the data field, after the revision. A revision 2 copy has no
// result type (from revision 3) and no identifier parts (from 4), so those labels keep
// kNotAvailable.
constexpr std::array kLongFields{
    OldResultField{"tid", 2, 10, F::Integer, 2, "tightening id"},         OldResultField{"vin", 14, 25, F::TrimmedText, 2, "VIN"},
    OldResultField{"jobid", 41, 4, F::Job, 2, "job"},           OldResultField{"pid", 47, 3, F::Pset, 2, "parameter set"},
    OldResultField{"batch", 69, 4, F::Integer, 2, "batch counter"},       OldResultField{"tstat", 75, 1, F::TighteningStatus, 2, "tightening status"},
    OldResultField{"bstat", 78, 1, F::BatchStatus, 2, "batch status"},   OldResultField{"tqstat", 81, 1, F::PartStatus, 2, "torque status"},
    OldResultField{"anstat", 84, 1, F::PartStatus, 2, "angle status"},   OldResultField{"tq", 114, 6, F::Hundredths, 2, "torque"},
    OldResultField{"an", 122, 5, F::Integer, 2, "angle"},         OldResultField{"tool", 171, 14, F::Text, 2, "tool serial number"},
    OldResultField{"time", 187, 19, F::Text, 2, "time stamp"},         OldResultField{"type", 211, 2, F::ResultType, 3, "result type"},
    OldResultField{"part2", 215, 25, F::Text, 4, "identifier part 2"},        OldResultField{"part3", 242, 25, F::Text, 4, "identifier part 3"},
    OldResultField{"part4", 269, 25, F::Text, 4, "identifier part 4"},        OldResultField{"ED", 296, 4, F::Text, 5, "customer event code"},
    OldResultField{"pvtCompTq", 302, 6, F::Hundredths, 6, "prevail torque compensate"},
};

constexpr std::array kShortFields{
    OldResultField{"tid", 2, 10, F::Integer, 0, "tightening id"},        OldResultField{"vin", 14, 25, F::TrimmedText, 0, "VIN"},
    OldResultField{"pid", 41, 3, F::Pset, 0, "parameter set"},           OldResultField{"batch", 46, 4, F::Integer, 0, "batch counter"},
    OldResultField{"tstat", 52, 1, F::TighteningStatus, 0, "tightening status"}, OldResultField{"tqstat", 55, 1, F::PartStatus, 0, "torque status"},
    OldResultField{"anstat", 58, 1, F::PartStatus, 0, "angle status"},  OldResultField{"tq", 61, 6, F::Hundredths, 0, "torque"},
    OldResultField{"an", 69, 5, F::Integer, 0, "angle"},         OldResultField{"time", 76, 19, F::Text, 0, "time stamp"},
    OldResultField{"bstat", 97, 1, F::BatchStatus, 0, "batch status"},
};

// The window's label order. Each label is present whatever the layout, so a label a layout lacks,
// such as jobid in the short one, keeps kNotAvailable.
constexpr std::string_view kLabels[]{"tid",   "vin",   "pid",    "jobid",  "tool",      "type", "part2",
                                     "part3", "part4", "tstat",  "tqstat", "anstat",    "pvtCompTq",
                                     "tq",    "an",    "batch",  "bstat",  "time",      "ED"};

std::string FormatOldResultField(const OldResultField& field, std::string_view data) {
    const std::string_view raw = FieldText(data, field.offset, field.width);
    // Status formats read only the first character of the field.
    const char status = raw.empty() ? '\0' : raw.front();
    auto number = [&] { return ResultNumber(data, field.offset, field.width); };
    switch (field.format) {
        // Numbers follow the result-field rule, so pid "005" shows as P5, jobid "0012" as J12, and
        // a torque of 001234 hundredths as 12.34.
        case F::Integer: return std::to_string(number());
        case F::Job: return "J" + std::to_string(number());
        case F::Pset: return "P" + std::to_string(number());
        case F::Hundredths: return FormatHundredths(number());
        case F::Text: return std::string(raw);
        case F::TrimmedText: return Trimmed(raw);
        case F::TighteningStatus: return std::string(OldResultTighteningStatusText(status));
        case F::PartStatus: return std::string(PartStatusText(status));
        case F::BatchStatus: return std::string(BatchStatusText(status));
        case F::ResultType: return std::string(ResultTypeText(number()));
    }
    return {};
}

}  // namespace

OldResultLayout OldResultLayoutFor(int revision) {
    // Revision 1, revision 7 and above, and any other number such as 0 all use the short layout.
    return revision >= 2 && revision <= 6 ? OldResultLayout::Long : OldResultLayout::Short;
}

std::span<const OldResultField> OldResultFields(OldResultLayout layout) {
    if (layout == OldResultLayout::Long) return kLongFields;
    return kShortFields;
}

std::span<const std::string_view> OldResultLabels() { return kLabels; }

std::string_view OldResultTexts::Text(std::string_view label) const {
    for (const auto& [name, text] : labels)
        if (name == label) return text;
    return {};
}

std::string_view OldResultTighteningStatusText(char status) {
    static constexpr std::array<std::string_view, 6> kTexts{"Nok", "Ok", "Loosening", "Rehit", "Trigger lost",
                                                            "Torque less than target"};
    // Any other character shows as Nok, the same as '0'.
    if (status < '0' || status > '5') return "Nok";
    return kTexts[static_cast<std::size_t>(status - '0')];
}

OldResultTexts DecodeOldResult(std::string_view storedCopy) {
    OldResultTexts texts;
    // The first three characters hold the revision, so "002" selects the long layout with its
    // revision 2 fields.
    texts.revision = static_cast<int>(ResultNumber(storedCopy, 0, 3));
    texts.layout = OldResultLayoutFor(texts.revision);
    const std::string_view data = FieldRest(storedCopy, 3);
    for (std::string_view label : kLabels) texts.labels.emplace_back(label, kNotAvailable);
    auto set = [&](std::string_view label, std::string text) {
        for (auto& [name, shown] : texts.labels)
            if (name == label) shown = std::move(text);
    };
    for (const OldResultField& field : OldResultFields(texts.layout)) {
        // Fields newer than the revision keep kNotAvailable, unlike fields cut short, which are
        // shown empty.
        if (field.fromRevision > texts.revision) continue;
        // A field the data does not hold whole is shown empty, never as a value
        // made up of what is there.
        if (data.size() < field.offset + field.width) {
            // Once a field is cut short, complete stays false for the rest of the loop.
            texts.complete = false;
            set(field.label, "");
            continue;
        }
        set(field.label, FormatOldResultField(field, data));
    }
    return texts;
}

}  // namespace vantrel
