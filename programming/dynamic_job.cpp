/*
 * Holds the fixed rules of every dynamic-job and component field and turns a DynamicJob into
 * checks and MID 0140 data. Each table row gives a field's control name, caption, initial text,
 * choice entries or integer range, telegram width, refusal text and telegram field number. RuleOf
 * reaches a row by enum value, so the constructors take their initial texts, Acceptable its test
 * and DynamicJobData its layout from the same row. OkRefusal must pass before DynamicJobData is
 * called, because the builder turns texts it cannot read into '0' or zero.
 */
#include "programming/dynamic_job.h"

#include <algorithm>

#include "programming/value_text.h"
#include "protocol/request_format.h"

namespace vantrel::programming {
namespace {

// Each code is the single character FieldText writes as the field's whole telegram value; for
// example Job Type "Free And Forced" becomes '2'.
constexpr JobChoiceEntry kYesNo[] = {{"Yes", '1'}, {"No", '0'}};
constexpr JobChoiceEntry kJobTypes[] = {{"Free", '0'}, {"Forced", '1'}, {"Free And Forced", '2'}};
constexpr JobChoiceEntry kToolLoosening[] = {{"Enable", '0'}, {"Disable", '1'}, {"Enable Only On NOK", '2'}};
constexpr JobChoiceEntry kIncreaseBatch[] = {{"OK", '0'}, {"NOK+OK", '1'}};
constexpr JobChoiceEntry kBatchStatus[] = {{"OK", '0'}, {"NOK", '1'}};
constexpr JobChoiceEntry kIdentifier[] = {{"Job Vin Number", '0'}, {"Other", '1'}};

// Choice: control, caption, initial entry, entries, refusal, MID 0140 field.
constexpr JobFieldRule Choice(std::string_view control, std::string_view caption, std::string_view initial,
                              std::span<const JobChoiceEntry> entries, std::string_view refusal, int telegramField) {
    // A choice has a zero range and width; IsChoice tells it from a number by its non-empty
    // entries alone.
    return {control, caption, initial, entries, 0, 0, 0, refusal, telegramField};
}
// Number: control, caption, initial, range, digits written, refusal, MID 0140 field.
constexpr JobFieldRule Number(std::string_view control, std::string_view caption, std::string_view initial, int minimum,
                              int maximum, int width, std::string_view refusal, int telegramField) {
    // The empty span marks a number; width is how many digits ZeroPadded pads it to, so width 4
    // turns 7 into 0007.
    return {control, caption, initial, {}, minimum, maximum, width, refusal, telegramField};
}

// The refusals keep the window's spelling; those of the two maximum times name
// their own field.
constexpr JobFieldRule kDynamicJobFields[] = {
    Number("jobNbr", "01 Job Number", "1", 1, 9999, 4, "Invalid Job Number!", 1),
    Choice("jobType", "05 Job Type:", "Forced", kJobTypes, "Invalid Job Type Selection!\n Use one in the list", 5),
    Choice("lockAtDone", "06 Lock At Job Done:", "Yes", kYesNo,
           "Invalid Lock At Job Done Selection!\n Use one in the list", 6),
    Choice("toolLoose", "07 Tool Loosening:", "Enable", kToolLoosening,
           "Invalid Tool Loosening Selection!\n Use one in the list", 7),
    Choice("repeateJob", "08 Repeat Job:", "No", kYesNo, "Invalid Repeate Job Selection!\n Use one in the list", 8),
    Choice("increaseBatch", "09 Increase Batch At Tightening:", "OK", kIncreaseBatch,
           "Invalid Increase Batch At Tightening Selection!\n Use one in the list", 9),
    Choice("batchStatus", "10 Batch Statsus At Increment/Bypass:", "NOK", kBatchStatus,
           "Invalid Batch Status At Increment/Bypass Selection!\n Use one in the list", 10),
    Choice("decBatch", "11 Decrement Batch At OK Loosening:", "No", kYesNo,
           "Invalid Decrement Batch At OK Looening Selection!\n Use one in the list", 11),
    Number("firstTight", "12 Maxtime First Tightening:", "0", 0, 9999, 4, "Invalid Max time For First Tightening!", 12),
    Number("compJob", "13 Maxtime To Compleate Job:", "0", 0, 9999, 5, "Invalid Max time For Compleate Job!", 13),
    Number("displayResult", "14 Display Result At Autoselect:", "0", 0, 9999, 4,
           "Invalid Display Time In Auto Select !", 14),
    Choice("lineControl", "15 Use Line Control:", "No", kYesNo,
           "Invalid Use Line Control Selection!\n Use one in the list", 15),
    Choice("identifier", "16 Identifier Result Part 1:", "Other", kIdentifier,
           "Invalid Identifier Result Part 1 Selection!\n Use one in the list", 16),
    Choice("nontTight", "17 Result Of Non Tightenings:", "No", kYesNo,
           "Invalid Result Of Non Tightening Selection!\n Use one in the list", 17),
    Choice("resetIdent", "18 Reset All Identifiers At Job Done:", "No", kYesNo,
           "Invalid Reset All Idetifiers At Job Done Selection!\n Use one in the list", 18),
};
// This only catches a row count that differs from kDynamicJobFieldCount; the rows must also stay
// in enum order by hand, since RuleOf and the loops below cast indexes to DynamicJobField.
static_assert(std::size(kDynamicJobFields) == kDynamicJobFieldCount);

// Components have no MID 0140 field numbers of their own, so every telegramField is 0 and
// ComponentEntry lays them out by position; rows follow ComponentField order for RuleOf.
constexpr JobFieldRule kComponentFields[] = {
    Number("chanId", "Channel Id:", "0", 0, 20, 2, "Invalid Channel Id!", 0),
    Number("id", "Pset/Ms Id:", "1", 1, 999, 3, "Invalid Pset Multistage Number!", 0),
    Choice("autoSel", "Auto Select", "No", kYesNo, "Invalid Auto Select Selection!\n Use one in the list", 0),
    Number("batchSize", "Batch Size:", "1", 0, 99, 2, "Invalid Batch Size!", 0),
    Number("maxCo", "Max Coherent:", "0", 0, 99, 2, "Invalid Number Of Max Coherent!", 0),
    Number("batchCount", "Batch Counter:", "0", 0, 99, 2, "Invalid Batch Counter!", 0),
};
static_assert(std::size(kComponentFields) == kComponentFieldCount);

// Auto Select comes before Channel Id, unlike the column order, so for a component with several
// bad texts the dialog's first refusal is the Auto Select one.
constexpr ComponentField kComponentCheckOrder[] = {ComponentField::AutoSel, ComponentField::ChanId,
                                                   ComponentField::Id,      ComponentField::BatchSize,
                                                   ComponentField::MaxCo,   ComponentField::BatchCount};

// Pads with leading zeros up to width and never cuts: 7 at width 4 gives 0007, while 12345 at
// width 4 stays 12345.
std::string ZeroPadded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// A number field as the telegram writes it; 0 for a text that is none (never
// reached for a job OkRefusal accepts).
std::string NumberText(const JobFieldRule& rule, std::string_view text) {
    return ZeroPadded(ParseInteger(text).value_or(0), rule.width);
}

// Looks up the exact entry text and returns its code; a text matching no entry yields '0', which
// only a job OkRefusal rejects can reach.
char ChoiceCode(const JobFieldRule& rule, std::string_view text) {
    for (const JobChoiceEntry& entry : rule.entries)
        if (entry.text == text) return entry.code;
    return '0';
}

// One character for a choice, a zero-padded number otherwise: JobType "Forced" gives "1",
// FirstTight "30" gives "0030".
std::string FieldText(const JobFieldRule& rule, std::string_view text) {
    return IsChoice(rule) ? std::string(1, ChoiceCode(rule, text)) : NumberText(rule, text);
}

// Used for field numbers and the component count; a count of at most kMaxComponents (99) fits in
// two digits.
std::string TwoDigits(int value) { return ZeroPadded(value, 2); }

}  // namespace

bool IsChoice(const JobFieldRule& rule) { return !rule.entries.empty(); }

// Choices compare exactly, case and spaces counting; numbers must parse and lie within minimum and
// maximum inclusive, so JobNbr refuses "0" and "10000" but takes "9999".
bool Acceptable(const JobFieldRule& rule, std::string_view text) {
    if (IsChoice(rule))
        return std::ranges::any_of(rule.entries, [&](const JobChoiceEntry& entry) { return entry.text == text; });
    const std::optional<int> value = ParseInteger(text);
    return value && *value >= rule.minimum && *value <= rule.maximum;
}

std::span<const JobFieldRule, kDynamicJobFieldCount> DynamicJobFieldRules() { return kDynamicJobFields; }
// Indexes the table by the enum's value, relying on the rows being in enum order.
const JobFieldRule& RuleOf(DynamicJobField field) { return kDynamicJobFields[static_cast<std::size_t>(field)]; }

std::span<const JobFieldRule, kComponentFieldCount> ComponentFieldRules() { return kComponentFields; }
const JobFieldRule& RuleOf(ComponentField field) { return kComponentFields[static_cast<std::size_t>(field)]; }
std::span<const ComponentField, kComponentFieldCount> ComponentCheckOrder() { return kComponentCheckOrder; }

// Starts every component at the dialog's initial texts: channel 0, Pset 1, Auto Select No, batch
// size 1, max coherent 0, counter 0.
JobComponent::JobComponent() {
    for (std::size_t i = 0; i < kComponentFieldCount; ++i) texts[i] = kComponentFields[i].initial;
}

// Walks kComponentCheckOrder and returns the first failing field's refusal; the batch counter is
// skipped unless shown, so at any revision but 999 a bad counter text passes.
std::string_view ComponentRefusal(const JobComponent& component, bool batchCounterShown) {
    for (const ComponentField field : kComponentCheckOrder) {
        if (field == ComponentField::BatchCount && !batchCounterShown) continue;
        if (!Acceptable(RuleOf(field), component.text(field))) return RuleOf(field).refusal;
    }
    return {};
}

DynamicJob::DynamicJob() {
    for (std::size_t i = 0; i < kDynamicJobFieldCount; ++i) fields_[i] = kDynamicJobFields[i].initial;
}

bool DynamicJob::Acceptable(DynamicJobField field) const { return programming::Acceptable(RuleOf(field), text(field)); }

// Refusing past kMaxComponents means the job never holds more components than the two-digit count
// field in the telegram can carry.
bool DynamicJob::Add(JobComponent component) {
    if (!CanAdd()) return false;
    components_.push_back(std::move(component));
    return true;
}

void DynamicJob::Remove(std::size_t index) {
    if (index < components_.size()) components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Checks fields in enum order, so with both JobNbr and JobType bad the Job Number refusal is the
// one shown.
std::string FieldRefusal(const DynamicJob& job) {
    for (std::size_t i = 0; i < kDynamicJobFieldCount; ++i)
        if (!job.Acceptable(static_cast<DynamicJobField>(i))) return std::string(kDynamicJobFields[i].refusal);
    return {};
}

std::string OkRefusal(const DynamicJob& job, int revision) {
    // A job without components is refused before any field error is looked at.
    if (job.components().empty()) return std::string(kNoComponent);
    if (std::string refusal = FieldRefusal(job); !refusal.empty()) return refusal;
    // A batch counter left hidden at another revision was never checked.
    const std::vector<JobComponent>& components = job.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Components are numbered from 1 in the message, e.g. "Component 3: Invalid Batch Size!"
        // for the third.
        const std::string_view refusal = ComponentRefusal(components[i], BatchCounterShown(revision));
        if (!refusal.empty()) return "Component " + std::to_string(i + 1) + ": " + std::string(refusal);
    }
    return {};
}

// The default component at revision 1 gives "00:001:0:01:00;"; at revision 999 the counter is
// appended, giving "00:001:0:01:00:00;".
std::string ComponentEntry(const JobComponent& component, int revision) {
    using enum ComponentField;
    std::string entry =
        FieldText(RuleOf(ChanId), component.text(ChanId)) + ':' + FieldText(RuleOf(Id), component.text(Id)) + ':' +
        FieldText(RuleOf(AutoSel), component.text(AutoSel)) + ':' +
        FieldText(RuleOf(BatchSize), component.text(BatchSize)) + ':' + FieldText(RuleOf(MaxCo), component.text(MaxCo));
    if (BatchCounterShown(revision)) entry += ':' + FieldText(RuleOf(BatchCount), component.text(BatchCount));
    return entry + ';';
}

// Writes each field as its two-digit number then its value: 01 job number, 02 name, 03 component
// count, 04 the component entries back to back, then 05 to 18 from the table and 19 last; job 7
// with one component begins "010007", "02", the 25-place name, then "0301" and "04".
std::string DynamicJobData(const DynamicJob& job, int revision) {
    // The name takes its 25 places whatever was typed, so that no later field moves.
    std::string name = NarrowToLatin1(job.name(), kJobNameLength);
    name.resize(kJobNameLength, ' ');
    std::string data = "01" + FieldText(RuleOf(DynamicJobField::JobNbr), job.text(DynamicJobField::JobNbr)) + "02" +
                       name + "03" + TwoDigits(static_cast<int>(job.components().size())) + "04";
    for (const JobComponent& component : job.components()) data += ComponentEntry(component, revision);
    for (std::size_t i = 0; i < kDynamicJobFieldCount; ++i) {
        const JobFieldRule& rule = kDynamicJobFields[i];
        // Only JobNbr has a number below 5; the rest follow in table order as 05 through 18, e.g.
        // FirstTight "30" becomes "120030".
        if (rule.telegramField < 5) continue;  // written above
        data += TwoDigits(rule.telegramField) + FieldText(rule, job.text(static_cast<DynamicJobField>(i)));
    }
    return data + "190";  // 19: reserved
}

}  // namespace vantrel::programming
