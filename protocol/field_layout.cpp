/*
 * Computes where each laid-out field stands in a data string: a Length field sets the width of the
 * next zero-width field, and that width shifts every later field.
 */
#include "protocol/field_layout.h"

#include <algorithm>

#include "protocol/request_format.h"
#include "protocol/telegram.h"

namespace vantrel {

Placement PlaceFields(std::span<const LayoutField> fields, std::string_view data, std::size_t start) {
    Placement placement;
    placement.fields.reserve(fields.size());
    bool lengthPending = false;  // a Length field waits for its field
    std::size_t pendingLength = 0;
    for (const LayoutField& field : fields) {
        // grown adds up every length-given width so far, so a length of 5 pushes each later field
        // 5 characters right.
        PlacedField placed{start + field.offset + placement.grown, field.width, false};
        if (field.kind == FieldKind::Length) {
            // No field reaches past the data: a larger length is only cut.
            const long long length = ReadInteger(FieldText(data, placed.offset, placed.width));
            // For example, with 40 characters of data, a length of 99 becomes 40 and a negative
            // one becomes 0.
            pendingLength = static_cast<std::size_t>(std::clamp(length, 0LL, static_cast<long long>(data.size())));
            lengthPending = true;
        } else if (field.width == 0 && lengthPending) {
            placed.width = pendingLength;
            placed.lengthGiven = true;
            placement.grown += pendingLength;
            lengthPending = false;
        }
        placement.fields.push_back(placed);
    }
    return placement;
}

}  // namespace vantrel
