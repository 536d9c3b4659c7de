#include "sim/classic_pset.h"

#include "protocol/telegram.h"
#include "sim/field_layout.h"
#include "sim/numbered_fields.h"

namespace vantrel::sim {
namespace {

constexpr auto D = FieldContent::Digits;

struct ClassicField {
    std::size_t width;
    FieldContent content;
};

// Fields 01 to 24: set, name, rotation, batch size, torque min, max and target,
// angle min, max and target, first target, start final angle, cycle start and
// complete, step 1 and 2 speed, soft start time and speed, step 1 and 2 ramp,
// rundown complete, rundown angle min and max, rundown angle.
constexpr std::array<ClassicField, kClassicPsetFields> kFields = {{
    {3, D}, {25, FieldContent::Any}, {1, D}, {2, D}, {6, D}, {6, D}, {6, D}, {5, D}, {5, D}, {5, D}, {6, D}, {6, D},
    {6, D}, {6, D}, {5, D}, {5, D}, {2, D}, {4, D}, {3, D}, {3, D}, {6, D}, {5, D}, {5, D}, {1, D},
}};
constexpr std::size_t kFileVersionWidth = 8;
constexpr std::size_t kNumberWidth = 2;
constexpr std::size_t kNameField = 1;
constexpr std::size_t kRevisionOneFields = 10;
constexpr std::size_t kRevisionTwoFields = 12;

// Where the first `fields` numbered fields end, counted from field 01's number.
constexpr std::size_t NumberedLength(std::size_t fields) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < fields; ++i) length += kNumberWidth + kFields[i].width;
    return length;
}
static_assert(kFileVersionWidth + NumberedLength(kClassicPsetFields) == kClassicPsetLength);

}  // namespace

bool IsClassicPset(std::string_view data) {
    NumberedFieldReader reader(data);
    reader.Field("", kFileVersionWidth, D);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        reader.Field(ZeroPadded(static_cast<long long>(i + 1), kNumberWidth), kFields[i].width, kFields[i].content);
    return reader.Complete();
}

int ClassicPsetNumber(std::string_view data) {
    return static_cast<int>(FieldNumber(data, kFileVersionWidth + kNumberWidth, kFields[0].width));
}

std::string PsetDataInRevision(std::string_view classicPset, int revision) {
    if (revision == 3) return std::string(classicPset);
    const std::size_t fields = revision == 2 ? kRevisionTwoFields : kRevisionOneFields;
    return std::string(FieldText(classicPset, kFileVersionWidth, NumberedLength(fields)));
}

std::string ClassicPsetText(std::string_view fileVersion,
                            const std::array<std::string_view, kClassicPsetFields>& fields) {
    std::string text = FitField(fileVersion, kFileVersionWidth, FieldFormat::Number);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += ZeroPadded(static_cast<long long>(i + 1), kNumberWidth);
        text += FitField(fields[i], kFields[i].width, i == kNameField ? FieldFormat::Text : FieldFormat::Number);
    }
    return text;
}

}  // namespace vantrel::sim
