#include "sim/dynamic_job.h"

#include <cstddef>

#include "protocol/telegram.h"
#include "sim/numbered_fields.h"

namespace vantrel::sim {
namespace {

struct JobField {
    std::string_view number;
    std::size_t width;
    FieldContent content = FieldContent::Digits;
};

constexpr JobField kJobNumber{"01", 4};
constexpr JobField kJobName{"02", 25, FieldContent::Any};
constexpr JobField kComponentCount{"03", 2};
constexpr JobField kComponentList{"04", 0};
// Job type, lock at job done, tool loosening, repeat job, the batch options,
// the three times, line control, identifier part, non-tightenings, identifier
// reset, reserved.
constexpr JobField kJobOptions[] = {
    {"05", 1}, {"06", 1}, {"07", 1}, {"08", 1}, {"09", 1}, {"10", 1}, {"11", 1}, {"12", 4},
    {"13", 5}, {"14", 4}, {"15", 1}, {"16", 1}, {"17", 1}, {"18", 1}, {"19", 1},
};

// Channel, parameter set, auto select, batch size, max coherent (and batch counter).
constexpr std::string_view kComponent = "##:###:#:##:##;";
constexpr std::string_view kCountedComponent = "##:###:#:##:##:##;";

std::optional<std::string_view> Read(NumberedFieldReader& reader, const JobField& field) {
    return reader.Field(field.number, field.width, field.content);
}

}  // namespace

bool IsDynamicJob(std::string_view data, int revision) {
    NumberedFieldReader reader(data);
    Read(reader, kJobNumber);
    Read(reader, kJobName);
    const auto count = Read(reader, kComponentCount);
    Read(reader, kComponentList);
    if (!count) return false;
    const std::string_view component = revision == kCountedComponentsRevision ? kCountedComponent : kComponent;
    for (long long i = FieldNumber(*count, 0, count->size()); i > 0; --i) reader.Pattern(component);
    for (const JobField& field : kJobOptions) Read(reader, field);
    return reader.Complete();
}

}  // namespace vantrel::sim
