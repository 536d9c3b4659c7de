#pragma once
// The tightening result (MID 0061): its three layouts declared once as field
// tables, the display formats and text tables, and what the engine and the
// result window make of a result. Pure: no Qt.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class ResultLayout { Revision1, Long, Short };  // Short: revision 999
ResultLayout LayoutFor(int revision);

enum class ResultFormat {
    Hundredths,         // "%d.%02d", one minus sign in front of a negative value
    Integer,
    Job,                // "J%d"
    Pset,               // "P%d"
    Text,               // as received
    TrimmedText,        // the VIN: without leading and trailing blanks and control characters
    TighteningStatus,   // by layout
    PartStatus,         // torque, angle and rundown angle status
    BatchStatus,
    Strategy,
    ResultType,
};

// One field of a layout: the label of the result window it fills, its place,
// its format and the first revision that carries it (998: the multistage block).
struct ResultField {
    std::string_view label;
    std::size_t offset;
    std::size_t width;
    ResultFormat format;
    int fromRevision;
    std::string_view name;  // for a person: "torque", "tightening status"
};

const std::vector<ResultField>& ResultFields(ResultLayout layout);
// Whether a long-layout field is carried by the revision (998 counts as above 6).
bool FieldCarried(const ResultField& field, int revision);

// Fixed-width decimal: leading blanks skipped, optional sign, digits up to the
// first non-digit; empty or not a number reads as 0.
long long ResultNumber(std::string_view data, std::size_t offset, std::size_t width);
std::string FormatHundredths(long long value);

// Text tables.
std::string_view TighteningStatusText(char status, ResultLayout layout);
std::string_view PartStatusText(char status);
std::string_view BatchStatusText(char status);
std::string_view StrategyText(long long strategy);
std::string_view ResultTypeText(long long type);
std::string_view LogStatusText(char status);

enum class ResultColor { None, Red, Lime, Green, Yellow, Fuchsia };

// What the engine shows of a received result in the session window.
struct ResultPanel {
    std::string torque;
    ResultColor torqueColor = ResultColor::None;
    std::string angle;
    ResultColor angleColor = ResultColor::None;
    std::optional<std::string> rundownAngleMin;  // long layout only
    std::optional<std::string> rundownAngleMax;
    std::optional<bool> statusLedGreen;
};
struct ResultLogRow {
    std::string status;
    std::string storedCopy;  // revision as three digits and the data field
    // The 19 characters of the time stamp as received, read from the stored
    // copy: a result costs one copy of its data, not two.
    std::size_t timeStampAt = std::string::npos;  // in storedCopy
    std::string_view timeStamp() const;
};
struct ReceivedResult {
    ResultPanel panel;
    ResultLogRow row;
};
ReceivedResult DecodeReceivedResult(int revision, std::string_view data);

// What the result window shows for a stored result: a text (and colour) per
// label, and the caption (absent: leave the caption as it is).
struct LabelText {
    std::string text;
    ResultColor color = ResultColor::None;
};
struct ResultWindowTexts {
    std::map<std::string, LabelText, std::less<>> labels;
    std::optional<std::string> caption;
};
ResultWindowTexts DecodeStoredResult(std::string_view storedCopy);

}  // namespace vantrel
