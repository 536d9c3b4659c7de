/*
 * Builds the MID 0301 histogram data field and answers a MID 0300 request with it. HistogramReply
 * reads only the set and type out of the request through RequestedHistogram and keeps every other
 * value at its default. HistogramData then places each value at a fixed offset through
 * LayOutFields.
 */
#include "sim/histogram_data.h"

#include <optional>
#include <vector>

#include "protocol/telegram.h"
#include "sim/field_layout.h"
#include "sim/numbered_fields.h"

namespace vantrel::sim {
namespace {

constexpr auto N = FieldFormat::Number;

struct RequestField {
    std::size_t offset;
    std::size_t width;
};
// The set is the three digits after "01" (offsets 2 to 4), and the type is the two digits after
// "02" (offsets 7 and 8).
constexpr RequestField kRequestedSet{2, 3};
constexpr RequestField kRequestedType{7, 2};

// The number in the field, when the request holds it whole and in digits.
std::optional<int> RequestNumber(std::string_view request, RequestField field) {
    const std::string_view text = FieldText(request, field.offset, field.width);
    // A request that is cut short or that holds a non-digit leaves the field at its default. For
    // example, "01005" with no type part gives set 5 and type 1.
    if (text.size() != field.width || !AllDigits(text)) return std::nullopt;
    return static_cast<int>(FieldNumber(text, 0, field.width));
}

}  // namespace

std::string HistogramData(const HistogramValues& values) {
    std::vector<PlacedField> fields = {
        {2, 3, N, std::to_string(values.set)},
        {7, 2, N, std::to_string(values.type)},
        {11, 6, N, std::to_string(values.sigmaHundredths)},
        {19, 6, N, std::to_string(values.meanHundredths)},
        {27, 6, N, std::to_string(values.classWidthHundredths)},
    };
    // The frequencies are six characters apart: four digits each, with two before each one for its
    // parameter number, so the ninth ends at 83 + 4 = 87.
    for (std::size_t k = 0; k < values.frequencies.size(); ++k)
        fields.push_back({35 + 6 * k, 4, N, std::to_string(values.frequencies[k])});
    return LayOutFields(fields, true);
}

HistogramValues RequestedHistogram(std::string_view request) {
    HistogramValues values;
    values.set = RequestNumber(request, kRequestedSet).value_or(values.set);
    values.type = RequestNumber(request, kRequestedType).value_or(values.type);
    return values;
}

std::string HistogramReply(const ReplyContext& context) { return HistogramData(RequestedHistogram(context.request)); }

}  // namespace vantrel::sim
