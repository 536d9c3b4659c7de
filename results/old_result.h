#pragma once
// The old tightening result (MID 0065) as the engine keeps it (the revision as
// three digits, then the data field), decoded into the texts of the "Old Result
// Data" window. Revisions 2 to 6 use the long layout, every other revision the
// short one; both are declared once as field tables. Pure.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

enum class OldResultLayout { Short, Long };
OldResultLayout OldResultLayoutFor(int revision);

enum class OldResultFormat {
    Integer,           // "%d"
    Job,               // "J%d"
    Pset,              // "P%d"
    Hundredths,        // "%d.%02d"
    Text,              // as received
    TrimmedText,       // without leading and trailing blanks and control characters
    TighteningStatus,
    PartStatus,        // torque and angle status
    BatchStatus,
    ResultType,
};

// One field of a layout: the label it fills, its place in the data field, its
// format and the first revision that carries it.
struct OldResultField {
    std::string_view label;
    std::size_t offset;
    std::size_t width;
    OldResultFormat format;
    int fromRevision;
    std::string_view name;  // for a person: "torque", "tightening status"
};
std::span<const OldResultField> OldResultFields(OldResultLayout layout);

// The labels of the window, in the order of its groups.
std::span<const std::string_view> OldResultLabels();

inline constexpr std::string_view kNotAvailable = "N/A";

struct OldResultTexts {
    int revision = 0;
    OldResultLayout layout = OldResultLayout::Short;
    // Every label of the window: a value, "N/A" for a field the revision lacks,
    // or empty for a field the data field is too short to hold whole.
    std::vector<std::pair<std::string_view, std::string>> labels;
    // The data field held every field of its layout.
    bool complete = true;

    std::string_view Text(std::string_view label) const;
};

OldResultTexts DecodeOldResult(std::string_view storedCopy);

std::string_view OldResultTighteningStatusText(char status);

}  // namespace vantrel
