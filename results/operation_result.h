#pragma once
// Operation results: MID 1201 (the operation as a whole and its objects) and
// MID 1202 (one object's values), read into what the operation result window
// and its result list show. The parameter-entry tables of both are held once
// here; the window lays its controls out from them. Pure.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/field_layout.h"

namespace vantrel {

inline constexpr int kOperationOverallMid = 1201;
inline constexpr int kOperationObjectMid = 1202;
inline constexpr int kOperationSteps = 4;  // steps and stages that are filled
inline constexpr int kNoColumn = -1;

// The fixed fields in front of the parameter entries, one after the other.
namespace operation_layout {
using K = FieldKind;
inline constexpr LayoutField kMessages{"number of messages", 0, 3, K::Number};
inline constexpr LayoutField kMessageNumber{"message number", 3, 3, K::Number};
inline constexpr LayoutField kResultId{"result id", 6, 10, K::Text};
// MID 1201: the operation, then n objects of 5 characters and the entry count.
inline constexpr LayoutField kCycleEndTime{"time stamp", 16, 19, K::Text};
inline constexpr LayoutField kStatus{"operation status", 35, 1, K::Flag};
inline constexpr LayoutField kType{"operation type", 36, 2, K::Number};
inline constexpr LayoutField kObjectCount{"number of objects", 38, 3, K::Number};
inline constexpr std::array kOverallFields{kMessages, kMessageNumber, kResultId, kCycleEndTime,
                                           kStatus, kType, kObjectCount};
inline constexpr LayoutField kListedObjectId{"object id", 0, 4, K::Text};  // within an object
inline constexpr LayoutField kListedObjectStatus{"status", 4, 1, K::Flag};
inline constexpr std::size_t kObjectWidth = 5;
// MID 1202: one object.
inline constexpr LayoutField kObjectId{"object id", 16, 4, K::Text};
inline constexpr LayoutField kObjectEntryCount{"number of parameter entries", 20, 3, K::Number};
inline constexpr std::array kObjectFields{kMessages, kMessageNumber, kResultId, kObjectId, kObjectEntryCount};
inline constexpr std::size_t kEntryCountWidth = 3;
}  // namespace operation_layout

// The pages of the window, in order.
enum class OperationPage { Overall, ObjectHead, AngleTorque, CurrentSelfTapPrevail, FourStepMultistage, Error, ResultList };

// How an entry's value is applied.
enum class OperationRule {
    Text,      // into the edit as received
    UnitText,  // as Text, and the unit label names the entry's unit
    Code,      // a number choosing a list entry; outside its range it is refused
    Time,      // seconds since 1970, shown as a wall-clock time
    Shape,     // OK (green) for a non-zero number, NOK (red) for 0
    ErrorWord  // a word of error bits
};

// The entries of a list, and which numbers choose them: number n chooses
// entry n - offset; a number in first..last without an entry chooses none.
struct OperationChoices {
    std::span<const std::string_view> entries;
    long long first = 0;
    long long last = 0;
    long long offset = 0;
};

// Which step number chooses which control of a per-step row.
enum class StepRule {
    None,          // one control
    Steps,         // steps 1 to 4; other step numbers are ignored
    StepsRestToFour  // steps 1 to 3; any other step number goes to step 4
};

struct OperationPidRow {
    int mid = 0;  // the telegram whose table holds it
    int pid = 0;
    std::string_view caption;  // the label beside the control
    OperationRule rule = OperationRule::Text;
    OperationPage page = OperationPage::ObjectHead;
    StepRule steps = StepRule::None;
    std::array<std::string_view, kOperationSteps> controls{};  // [0] unless per step
    std::array<std::string_view, kOperationSteps> unitLabels{};
    std::array<int, kOperationSteps> columns{kNoColumn, kNoColumn, kNoColumn, kNoColumn};
    const OperationChoices* choices = nullptr;
    // PIDs 50 to 54 fill the result subscription window, not this one.
    bool controllerFigure = false;
    int errorWord = 0;  // ErrorWord: 0 for PID 1037, 1 for PID 1038
};

std::span<const OperationPidRow> OperationPidRows();
const OperationPidRow* FindOperationPidRow(int mid, int pid);

// The fixed controls of the overall page, with their lists.
const OperationChoices& OperationStatusChoices();
const OperationChoices& OperationTypeChoices();

// The shapes of the "Error" page: a bit of PID 1037 (word 0) or 1038 (word 1),
// or none (Spare, always red after an error word; TqLessStartFinalAngle, never painted).
struct ErrorShapeRow {
    std::string_view shape;
    std::string_view caption;
    int word = -1;  // -1: no bit
    int bit = 0;
};
std::span<const ErrorShapeRow> ErrorShapeRows();
inline constexpr std::string_view kSpareShape = "Spare";

// The 110 headers of the result list, row 0.
inline constexpr int kResultListColumns = 110;
std::span<const std::string_view> ResultListHeaders();

// The colour a control is marked with: fonts of edits and lists (green for an
// applied value), shapes (green OK, red NOK).
enum class Mark { Plain, Green, Red };

// One change of a control by name.
struct ControlUpdate {
    std::string_view control;
    std::string text;        // edit text (bytes as received), or the chosen entry's text
    int entry = -1;          // lists: the entry chosen, -1 for none
    Mark mark = Mark::Plain;
    std::string_view unitLabel;  // UnitText: the label and the unit's name (UTF-8)
    std::string_view unitText;
};

struct ListCell {
    int column = 0;
    std::string text;
};

struct ControllerFigure {
    std::string_view edit;  // EOldestResultId .. ENumbResultMax
    std::string text;
};

struct OperationResultRecord {
    int mid = 0;
    long long messages = 0;       // of the operation
    long long messageNumber = 0;  // of this telegram
    std::string resultId;         // as received
    std::vector<ControlUpdate> updates;   // in the order to apply them
    std::vector<ListCell> cells;          // of the current list row
    std::vector<std::string> objectLines; // MID 1201: ObjectOverallStatusList
    std::array<std::optional<std::uint32_t>, 2> errorWords;  // PIDs 1037, 1038
    std::vector<ControllerFigure> figures;
    std::vector<int> refusedPids;  // code values outside their range
    bool cutShort = false;         // the data ended before what it announced

    // The last telegram of its operation.
    bool completesOperation() const { return messageNumber >= messages; }
};

// A MID 1201 or 1202 data field. Never reads past the data: fields and entries
// cut off are left out.
OperationResultRecord DecodeOperationResult(int mid, std::string_view data);

// Whether the bit of a shape is set in the words received; nothing when the
// shape has no bit or its word was not in the telegram.
std::optional<bool> ErrorBitSet(const ErrorShapeRow& row, const std::array<std::optional<std::uint32_t>, 2>& words);

}  // namespace vantrel
