/*
 * Turns a MID 1201 or 1202 data field into one record of control updates, result-list cells,
 * object lines, error words and controller figures. DecodeOperationResult reads the fixed head
 * with ReadOverallFields or ReadObjectFields, both of which start with ReadHead. It then reads the
 * entry count and passes each entry that FindOperationPidRow knows to ApplyEntry. A single
 * TraceTextReader takes every field in order, so the layouts must be contiguous, which the
 * static_asserts check. ErrorBitSet later reads single bits from the error words that ApplyEntry
 * stored.
 */
#include "results/operation_result.h"

#include <algorithm>

#include "protocol/request_format.h"
#include "results/trace_text_reader.h"
#include "results/trace_texts.h"
#include "results/wall_clock_seconds.h"

namespace vantrel {
namespace {

namespace ol = operation_layout;

// The reader takes the fields in order: each must start where the one before ends.
template <std::size_t N>
constexpr bool Contiguous(const std::array<LayoutField, N>& fields) {
    // Example: kMessages ends at 0 + 3 = 3, which is where kMessageNumber starts. A gap or an
    // overlap anywhere fails the static_asserts below and stops the build.
    for (std::size_t i = 1; i < N; ++i)
        if (fields[i].offset != fields[i - 1].offset + fields[i - 1].width) return false;
    return fields[0].offset == 0;
}
static_assert(Contiguous(ol::kOverallFields));
static_assert(Contiguous(ol::kObjectFields));
// DecodeOperationResult reads the entry count with kEntryCountWidth for both MIDs, so the MID 1202
// layout's own count field must have that width.
static_assert(ol::kObjectEntryCount.width == ol::kEntryCountWidth);
// A listed object is its 4-character id followed directly by its 1-character status, 5 characters
// in all, and the count of present objects divides by that width.
static_assert(ol::kListedObjectStatus.offset == ol::kListedObjectId.width &&
              ol::kObjectWidth == ol::kListedObjectId.width + ol::kListedObjectStatus.width);

ControlUpdate Update(std::string_view control, std::string text = {}) {
    ControlUpdate update;
    update.control = control;
    update.text = std::move(text);
    return update;
}

// The fixed fields both telegrams begin with.
void ReadHead(TraceTextReader& reader, OperationResultRecord& record, std::string_view messagesEdit,
              std::string_view numberEdit, std::string_view idEdit) {
    // Each count is kept twice: as the received text for its edit, and as an integer in the
    // record, where completesOperation compares the two.
    const std::string_view messages = reader.Text(ol::kMessages.width);
    const std::string_view number = reader.Text(ol::kMessageNumber.width);
    record.messages = ReadInteger(messages);
    record.messageNumber = ReadInteger(number);
    record.resultId = std::string(reader.Text(ol::kResultId.width));
    record.updates.push_back(Update(messagesEdit, std::string(messages)));
    record.updates.push_back(Update(numberEdit, std::string(number)));
    record.updates.push_back(Update(idEdit, record.resultId));
}

// A list set from a fixed field: no range check, a number without an entry chooses none.
ControlUpdate FixedChoice(std::string_view control, const OperationChoices& choices, long long number) {
    // Example: kControlStrategy has offset 1, so number 1 gives position 0 and chooses entry 0. A
    // position outside the entries leaves entry at -1 and the text empty.
    ControlUpdate update = Update(control);
    const long long position = number - choices.offset;
    if (position >= 0 && position < static_cast<long long>(choices.entries.size())) {
        update.entry = static_cast<int>(position);
        update.text = std::string(choices.entries[static_cast<std::size_t>(position)]);
    }
    return update;
}

void ReadOverallFields(TraceTextReader& reader, OperationResultRecord& record) {
    ReadHead(reader, record, "ENumbOfMessages", "EMessageNumber", "EResultId");
    // Cell columns are indices into ResultListHeaders: 0 is the first "Result Id", 1 "Time Stamp",
    // 2 "Operation type", 3 "Operation status" and 4 the object count.
    record.cells.push_back({0, record.resultId});
    const std::string time(reader.Text(ol::kCycleEndTime.width));
    record.updates.push_back(Update("ECycleEndTime", time));
    record.cells.push_back({1, time});

    ControlUpdate status = FixedChoice("OverallStatus", OperationStatusChoices(), reader.Number(ol::kStatus.width));
    // Entry 1 is "OK" in the status list. Entry 0 and a status that chooses no entry are both
    // marked red.
    status.mark = status.entry == 1 ? Mark::Green : Mark::Red;
    record.cells.push_back({3, status.text});
    record.updates.push_back(std::move(status));
    ControlUpdate type = FixedChoice("OperationType", OperationTypeChoices(), reader.Number(ol::kType.width));
    record.cells.push_back({2, type.text});
    record.updates.push_back(std::move(type));

    const std::string_view objects = reader.Text(ol::kObjectCount.width);
    record.updates.push_back(Update("ENumberOfObjects", std::string(objects)));
    record.cells.push_back({4, std::string(objects)});
    // Only the objects the data holds; the entries still start where the count says.
    const long long announced = std::max(0LL, ReadInteger(objects));
    // Example: 3 objects announced with 12 characters left gives 2 present. Two lines are written
    // and the record is marked cut short.
    const std::size_t present = reader.rest().size() / ol::kObjectWidth;
    const auto listed = static_cast<std::size_t>(std::min<long long>(announced, static_cast<long long>(present)));
    for (std::size_t i = 0; i < listed; ++i) {
        const std::string_view id = reader.Text(ol::kListedObjectId.width);
        const long long objectStatus = reader.Number(ol::kListedObjectStatus.width);
        record.objectLines.push_back("Object ID = " + std::string(id) + " Status = " +
                                     (objectStatus != 0 ? "OK" : "NOK"));
    }
    if (static_cast<long long>(listed) < announced) {
        record.cutShort = true;
        // Consumes the remaining bytes so that nothing after this point is read from characters
        // that belonged to the missing objects.
        reader.Text(reader.rest().size());
    }
}

void ReadObjectFields(TraceTextReader& reader, OperationResultRecord& record) {
    ReadHead(reader, record, "EObjNumbOfMessages", "EObjMessageNumber", "EObjIdentifier");
    record.cells.push_back({10, record.resultId});
    const std::string objectId(reader.Text(ol::kObjectId.width));
    record.updates.push_back(Update("EObjectId", objectId));
    record.cells.push_back({11, objectId});
}

// Which of a row's controls an entry's step number chooses; nothing to ignore it.
std::optional<std::size_t> StepIndex(const OperationPidRow& row, int step) {
    // Example for StepsRestToFour: steps 1 to 3 give indices 0 to 2, while step 0 and step 7 both
    // give index 3. Under Steps, those same two steps return nothing.
    switch (row.steps) {
        case StepRule::None: return 0;
        case StepRule::Steps:
            if (step >= 1 && step <= kOperationSteps) return static_cast<std::size_t>(step - 1);
            return std::nullopt;
        case StepRule::StepsRestToFour:
            return static_cast<std::size_t>(step >= 1 && step <= kOperationSteps - 1 ? step - 1 : kOperationSteps - 1);
    }
    return std::nullopt;
}

void ApplyEntry(const OperationPidRow& row, const ReadEntry& entry, OperationResultRecord& record) {
    const std::optional<std::size_t> index = StepIndex(row, entry.step);
    if (!index) return;
    ControlUpdate update = Update(row.controls[*index]);
    const int column = row.columns[*index];
    const std::string value(entry.value);
    switch (row.rule) {
        case OperationRule::Text:
            update.text = value;
            break;
        case OperationRule::UnitText:
            update.text = value;
            update.unitLabel = row.unitLabels[*index];
            update.unitText = TorqueUnitText(ReadInteger(entry.unit));
            break;
        case OperationRule::Time:
            update.text = ResultTimeText(value);
            break;
        case OperationRule::Code: {
            const long long number = ReadInteger(value);
            const OperationChoices& choices = *row.choices;
            // The check uses first..last, not the number of entries. For kResultType, numbers 1 to
            // 21 pass: 1 chooses "Tightening", 19 to 21 pass but choose no entry, and 0 is
            // refused.
            if (number < choices.first || number > choices.last) {
                // Only this entry is refused: its list stays, its cell gets the number.
                record.refusedPids.push_back(row.pid);
                // The cell gets the number as rewritten by std::to_string, not the received
                // characters.
                if (column != kNoColumn) record.cells.push_back({column, std::to_string(number)});
                return;
            }
            update = FixedChoice(update.control, choices, number);
            break;
        }
        case OperationRule::Shape: {
            const bool ok = ReadInteger(value) != 0;
            update.mark = ok ? Mark::Green : Mark::Red;
            update.text = ok ? "OK" : "NOK";
            // Pushed and returned here so that its green or red mark is not replaced by the green
            // that the other rules get further down.
            record.updates.push_back(update);
            if (column != kNoColumn) record.cells.push_back({column, update.text});
            return;
        }
        case OperationRule::ErrorWord:
            // Bit 31 is a value beyond the int range: read wide, keep the low 32 bits.
            record.errorWords[static_cast<std::size_t>(row.errorWord)] =
                static_cast<std::uint32_t>(static_cast<unsigned long long>(ReadInteger(value)));
            // An error word makes no update and no cell. row.errorWord picks slot 0 or 1 of
            // record.errorWords, which ErrorBitSet reads later.
            return;
    }
    if (row.controllerFigure) {
        record.figures.push_back({update.control, std::move(update.text)});
        return;
    }
    // Every Text, UnitText, Time or in-range Code value is marked green, including a Code whose
    // number chooses no entry.
    update.mark = Mark::Green;
    if (column != kNoColumn) {
        std::string cell = update.text;
        // Example: value "12.5" with unit text U gives the cell "12.5 U". The edit keeps the bare
        // value, and the unit goes to its label.
        if (row.rule == OperationRule::UnitText) (cell += ' ') += update.unitText;
        record.cells.push_back({column, std::move(cell)});
    }
    record.updates.push_back(std::move(update));
}

}  // namespace

OperationResultRecord DecodeOperationResult(int mid, std::string_view data) {
    OperationResultRecord record;
    record.mid = mid;
    TraceTextReader reader(data);
    if (mid == kOperationOverallMid) ReadOverallFields(reader, record);
    else ReadObjectFields(reader, record);
    // The count follows the fixed fields in both layouts; a count of zero or less reads no
    // entries.
    const long long count = reader.Number(ol::kEntryCountWidth);
    for (long long i = 0; i < count; ++i) {
        const std::optional<ReadEntry> entry = reader.Entry();
        if (!entry) break;
        // An entry whose PID has no row for this MID is still consumed, but it changes nothing.
        if (const OperationPidRow* row = FindOperationPidRow(mid, entry->pid)) ApplyEntry(*row, *entry, record);
    }
    record.cutShort = record.cutShort || reader.cutShort();
    return record;
}

std::optional<bool> ErrorBitSet(const ErrorShapeRow& row, const std::array<std::optional<std::uint32_t>, 2>& words) {
    if (row.word < 0 || row.word > 1) return std::nullopt;
    const std::optional<std::uint32_t>& word = words[static_cast<std::size_t>(row.word)];
    if (!word) return std::nullopt;
    // Example: Toolstall is word 1, bit 1. A stored word 0x6 gives (0x6 >> 1) & 1 = 1, so the
    // result is true.
    return ((*word >> row.bit) & 1U) != 0;
}

}  // namespace vantrel
