/*
 * Describes the parameter-set download window's fields in one table and turns their texts into a
 * fixed-width data field. BuildPsetDownload first checks the fields in kCheckOrder and stops at
 * the first unsendable one with its refusal text; only when all pass does it write every field in
 * table order, each but the first behind its two-digit field number. Converted serves both the
 * check and the write, so a text that passes IsAcceptable is the text that gets converted. Static
 * asserts tie the table to the header's field count and text length and to the check order.
 */
#include "programming/pset_download.h"

#include <algorithm>
#include <array>
#include <optional>

#include "programming/exact_decimal.h"
#include "programming/value_text.h"
#include "protocol/request_format.h"

namespace vantrel::programming {
namespace {

using Kind = PsetFieldKind;

// Columns: control, caption, typed-character limit, initial text, kind, data width and refusal;
// the angle fields take four typed characters but five in the data field, and the speeds gain two
// digits from the appended hundreds.
constexpr PsetDownloadField kFields[] = {
    {"EPsetFileVersion", "Pset File Version:", 8, "00000101", Kind::Integer, 8, "Invalid Pset File Version"},
    {"EpsetId", "Pset Id:", 3, "001", Kind::Integer, 3, "Invalid Pset ID"},
    {"EpsetName", "Pset Name:", 25, "Enter Name", Kind::Text, 25, ""},
    {"Erotation", "Rotation direction:", 1, "1", Kind::Integer, 1, "Invalid rotation"},
    {"EbatchSize", "Batch size:", 2, "00", Kind::Integer, 2, "Invalid  batch Size"},
    {"EtqMin", "Torque Min:", 6, "30,00", Kind::Hundredths, 6, "Invalid Tq min"},
    {"EtqMax", "Torque Max:", 6, "50,00", Kind::Hundredths, 6, "Invalid Tq max"},
    {"EtqTarget", "Torque Target:", 6, "9999,9", Kind::Hundredths, 6, "Invalid Tq Target"},
    {"EangleMin", "Angle Min:", 4, "0", Kind::Integer, 5, "Invalid Angle min"},
    {"EangleMax", "Angle Max:", 4, "9999", Kind::Integer, 5, "Invalid Angle Max"},
    {"EangleTarget", "Angle Target:", 4, "0", Kind::Integer, 5, "Invalid Target Angle"},
    {"EfirstTarget", "First target", 6, "25,0", Kind::Hundredths, 6, "Invalid First Target"},
    {"EstartFinalAngle", "Start Final Angle", 6, "25,0", Kind::Hundredths, 6, "Invalid Start final angle"},
    {"ECycleStart", "Cycle Start:", 6, "5,0", Kind::Hundredths, 6, "Invalid Cycle start"},
    {"ECycleComplete", "Cycle Complete:", 6, "3,0", Kind::Hundredths, 6, "Invalid Cycle Complete"},
    {"EStep1Speed", "Step 1 speed:", 3, "100", Kind::IntegerHundreds, 5, "Invalid Step 1 Speed"},
    {"EStep2Speed", "Step 2 speed:", 3, "40", Kind::IntegerHundreds, 5, "Invalid Step 2 Speed"},
    {"ESoftStartTime", "Soft start time:", 3, "0,2", Kind::Tenths, 2, "Invalid Soft Start Time"},
    {"ESoftStartSpeed", "Soft start speed:", 2, "10", Kind::IntegerHundreds, 4, "Invalid Soft Start Speed"},
    {"EStep1Ramp", "Step 1 ramp:", 3, "0", Kind::Integer, 3, "Invalid Step 1 Ramp"},
    {"EStep2Ramp", "Step 2 ramp:", 3, "20", Kind::Integer, 3, "Invalid Step 2 Ramp"},
    {"ERundownComplete", "Rundown complete:", 6, "3", Kind::Hundredths, 6, "Invalid Rundown Complete"},
    {"ERundownAngleMin", "Rundown angle min:", 4, "0", Kind::Integer, 5, "Invalid Rundown Angle Min"},
    {"ERundownAngleMax", "Rundown angle max:", 4, "9999", Kind::Integer, 5, "Invalid Rundown Angle Max"},
    {"ERundownAngle", "Rundown angle:", 1, "0", Kind::Integer, 1, "Invalid Rundown Angle"},
};
static_assert(std::size(kFields) == kPsetDownloadFieldCount);

// OK checks the targets before the maxima.
constexpr std::string_view kCheckedControls[] = {
    "EPsetFileVersion", "EpsetId",          "Erotation",        "EbatchSize",       "EtqMin",
    "EtqTarget",        "EtqMax",           "EangleMin",        "EangleTarget",     "EangleMax",
    "EfirstTarget",     "EstartFinalAngle", "ECycleStart",      "ECycleComplete",   "EStep1Speed",
    "EStep2Speed",      "ESoftStartTime",   "ESoftStartSpeed",  "EStep1Ramp",       "EStep2Ramp",
    "ERundownComplete", "ERundownAngleMin", "ERundownAngleMax", "ERundownAngle",
};

// The index of the named field, or the table size when no field has that name; constexpr so the
// check order is built at compile time.
constexpr std::size_t IndexOf(std::string_view control) {
    for (std::size_t index = 0; index < std::size(kFields); ++index)
        if (kFields[index].control == control) return index;
    return std::size(kFields);
}

// Turns the checked names into table indices once; a misspelt name leaves its field unchecked,
// which the assertion below rejects.
constexpr auto kCheckOrder = [] {
    std::array<std::size_t, std::size(kCheckedControls)> order{};
    for (std::size_t at = 0; at < order.size(); ++at) order[at] = IndexOf(kCheckedControls[at]);
    return order;
}();

// Every number field has its refusal and is checked, once; the texts never are.
constexpr bool CheckOrderCoversTheRefusableFields() {
    for (std::size_t index = 0; index < std::size(kFields); ++index) {
        if (kFields[index].refusal.empty() != (kFields[index].kind == Kind::Text)) return false;
        int checks = 0;
        // Counting rather than finding also rejects a field listed twice in the check order.
        for (const std::size_t checked : kCheckOrder) checks += checked == index ? 1 : 0;
        if (checks != (kFields[index].refusal.empty() ? 0 : 1)) return false;
    }
    return true;
}
static_assert(CheckOrderCoversTheRefusableFields());

// Each field but the first comes after its two-digit number.
constexpr std::size_t TextLength() {
    // 24 two-digit field numbers plus the data widths, 48 + 135 = 183 characters.
    std::size_t length = 2 * (std::size(kFields) - 1);
    for (const PsetDownloadField& field : kFields) length += static_cast<std::size_t>(field.width);
    return length;
}
static_assert(TextLength() == kPsetDownloadTextLength);

// A decimal field holds at most 9999.99.
constexpr unsigned long long kLargestHundredths = 999999;

// The largest number of width nines, so width 3 gives 999; the number fields here are 1 to 8
// digits wide.
unsigned long long Largest(int width) {
    unsigned long long largest = 9;
    for (int digit = 1; digit < width; ++digit) largest = largest * 10 + 9;
    return largest;
}

// The number a field's text gives in the data field; nothing when the text
// cannot be sent.
std::optional<unsigned long long> Converted(const PsetDownloadField& field, std::string_view text) {
    std::optional<unsigned long long> number;
    switch (field.kind) {
        case Kind::Integer:
        case Kind::IntegerHundreds: {
            const std::optional<int> typed = ParseInteger(text);
            if (!typed || *typed < 0) return std::nullopt;
            // A negative integer is refused; IntegerHundreds multiplies by 100, so a step speed of
            // 100 becomes 10000, which fits its width of 5.
            number = static_cast<unsigned long long>(*typed) * (field.kind == Kind::IntegerHundreds ? 100 : 1);
            break;
        }
        case Kind::Hundredths:
        case Kind::Tenths: {
            const bool hundredths = field.kind == Kind::Hundredths;
            // Decimals are read scaled to two or one places, so 30,00 becomes 3000 hundredths and
            // 0,2 becomes 2 tenths.
            const std::optional<ScaledDecimal> typed = ReadScaledDecimal(text, hundredths ? 2 : 1);
            if (!typed || typed->negative) return std::nullopt;
            // Only hundredths are capped: 9999.99 itself passes, but not when ReadScaledDecimal
            // reports that it truncated further digits to reach it.
            if (hundredths && (typed->units > kLargestHundredths ||
                               (typed->units == kLargestHundredths && typed->truncated)))
                return std::nullopt;
            number = typed->units;
            break;
        }
        // Text fields have no number; IsAcceptable and BuildPsetDownload test the kind before they
        // call here.
        case Kind::Text: return std::nullopt;
    }
    // A wider number would shift every field after it.
    if (*number > Largest(field.width)) return std::nullopt;
    return number;
}

// Left-pads with zeros to width, so 7 at width 3 gives 007; a number with more digits than width
// keeps them all.
std::string ZeroPadded(unsigned long long number, int width) {
    const std::string digits = std::to_string(number);
    const std::size_t fill = static_cast<std::size_t>(width) - std::min(digits.size(), static_cast<std::size_t>(width));
    return std::string(fill, '0') + digits;
}

// Exactly the width: one byte per character, blank-filled.
std::string FittedName(std::string_view text, int width) {
    // Narrowed to at most width single-byte characters, then blank-filled, so Enter Name at width
    // 25 gains 15 trailing blanks.
    std::string name = NarrowToLatin1(text, static_cast<std::size_t>(width));
    name.resize(static_cast<std::size_t>(width), ' ');
    return name;
}

}  // namespace

std::span<const PsetDownloadField> PsetDownloadFields() { return kFields; }

std::span<const std::size_t> PsetDownloadCheckOrder() { return kCheckOrder; }

bool IsAcceptable(const PsetDownloadField& field, std::string_view text) {
    // Text fields are always sendable; the other fields exactly when Converted yields a number.
    return field.kind == Kind::Text || Converted(field, text).has_value();
}

PsetDownload BuildPsetDownload(std::span<const std::string> texts) {
    // A texts span shorter than the table is no error: the missing texts read as empty.
    const auto textOf = [&](std::size_t index) -> std::string_view {
        return index < texts.size() ? std::string_view(texts[index]) : std::string_view();
    };
    // Checking in kCheckOrder, not table order, decides which refusal shows when several fields
    // are bad.
    for (const std::size_t index : kCheckOrder)
        if (!IsAcceptable(kFields[index], textOf(index))) return {std::string(kFields[index].refusal), {}};

    PsetDownload download;
    // The text comes out kPsetDownloadTextLength bytes long: after the checks each number fits its
    // width, and names are fitted exactly.
    download.downloadText.reserve(kPsetDownloadTextLength);
    for (std::size_t index = 0; index < std::size(kFields); ++index) {
        const PsetDownloadField& field = kFields[index];
        // Field numbers start at 01 for the second field, so 01 stands in front of EpsetId's three
        // digits.
        if (index > 0) download.downloadText += ZeroPadded(index, 2);
        download.downloadText += field.kind == Kind::Text ? FittedName(textOf(index), field.width)
                                                          : ZeroPadded(*Converted(field, textOf(index)), field.width);
    }
    return download;
}

}  // namespace vantrel::programming
