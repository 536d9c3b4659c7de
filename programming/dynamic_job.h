#pragma once
// A dynamic job as the "Dynamic Job" window composes it: the job's fields and
// its component list, all as the texts the user typed or chose, the checks
// that decide whether a text is acceptable, the refusals of the window's OK in
// their order, and the MID 0140 data field built from it. Pure.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::programming {

// An entry of a choice field and the digit the telegram carries for it.
struct JobChoiceEntry {
    std::string_view text;
    char code;
};

// A field of the job or of a component: a choice out of a list (entries
// given) or an integer within a range.
struct JobFieldRule {
    std::string_view control;  // the control's object name
    std::string_view caption;
    std::string_view initial;
    std::span<const JobChoiceEntry> entries;  // empty for a number
    int minimum = 0;
    int maximum = 0;
    int width = 0;             // digits a number takes in the telegram
    std::string_view refusal;  // the error box when the text is not acceptable
    int telegramField = 0;     // the field's number in MID 0140; 0 where it has none of its own
};

bool IsChoice(const JobFieldRule& rule);
// A choice: one of the entries exactly. A number: an integer within the range.
bool Acceptable(const JobFieldRule& rule, std::string_view text);

// The job's fields in the order of the window and of the OK checks.
enum class DynamicJobField {
    JobNbr,
    JobType,
    LockAtDone,
    ToolLoose,
    RepeateJob,
    IncreaseBatch,
    BatchStatus,
    DecBatch,
    FirstTight,
    CompJob,
    DisplayResult,
    LineControl,
    Identifier,
    NontTight,
    ResetIdent,
};
inline constexpr std::size_t kDynamicJobFieldCount = 15;
std::span<const JobFieldRule, kDynamicJobFieldCount> DynamicJobFieldRules();
const JobFieldRule& RuleOf(DynamicJobField field);

// A component's fields in the order of the grid's columns.
enum class ComponentField { ChanId, Id, AutoSel, BatchSize, MaxCo, BatchCount };
inline constexpr std::size_t kComponentFieldCount = 6;
std::span<const JobFieldRule, kComponentFieldCount> ComponentFieldRules();
const JobFieldRule& RuleOf(ComponentField field);
// The order in which the "Job Component" dialog checks its fields.
std::span<const ComponentField, kComponentFieldCount> ComponentCheckOrder();

// The grid's column headers, the last column left blank.
inline constexpr std::array<std::string_view, 7> kGridHeaders = {"Channel",  "Pset",  "Auto", "Size",
                                                                 "Coherent", "Count", ""};

inline constexpr std::string_view kJobNameControl = "jobName";
inline constexpr std::string_view kJobNameCaption = "02 Job Name:";
inline constexpr std::size_t kJobNameLength = 25;
inline constexpr std::size_t kMaxComponents = 99;
// Characters the user may type into a number field: room for a number out of
// range, which turns the field red, but no unbounded text.
inline constexpr int kNumberTypingLimit = 6;
// The revision whose component entries carry the batch counter.
inline constexpr int kBatchCounterRevision = 999;
inline constexpr std::string_view kNoComponent =
    "There Must Be At Least One Job Component In A job!\n Click The Add Button";

// Whether the batch counter is part of a component at this revision.
constexpr bool BatchCounterShown(int revision) { return revision == kBatchCounterRevision; }

// One component as the grid holds it: the dialog's texts, by ComponentField.
struct JobComponent {
    std::array<std::string, kComponentFieldCount> texts;

    JobComponent();  // the dialog's initial texts
    const std::string& text(ComponentField field) const { return texts[static_cast<std::size_t>(field)]; }
    void SetText(ComponentField field, std::string text) { texts[static_cast<std::size_t>(field)] = std::move(text); }
    friend bool operator==(const JobComponent&, const JobComponent&) = default;
};

// The first refusal of the "Job Component" dialog's OK, empty when the
// component is acceptable. The batch counter counts only while shown.
std::string_view ComponentRefusal(const JobComponent& component, bool batchCounterShown);

class DynamicJob {
public:
    DynamicJob();  // the window's initial texts, no component

    const std::string& text(DynamicJobField field) const { return fields_[static_cast<std::size_t>(field)]; }
    void SetText(DynamicJobField field, std::string text) {
        fields_[static_cast<std::size_t>(field)] = std::move(text);
    }
    bool Acceptable(DynamicJobField field) const;
    // UTF-8 as typed.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<JobComponent>& components() const { return components_; }
    bool CanAdd() const { return components_.size() < kMaxComponents; }
    // Appends; false (and nothing changes) when the list is full.
    bool Add(JobComponent component);
    // Removes the component at that index, the following ones moving up; an
    // index past the list changes nothing.
    void Remove(std::size_t index);
    void ClearAll() { components_.clear(); }

    friend bool operator==(const DynamicJob&, const DynamicJob&) = default;

private:
    std::array<std::string, kDynamicJobFieldCount> fields_;
    std::string name_;
    std::vector<JobComponent> components_;
};

// The first field that is not acceptable, in the window's order, as its
// refusal; empty when every field is.
std::string FieldRefusal(const DynamicJob& job);

// What OK says: the first refusal (no component, then the fields, then any
// component not acceptable at this revision, named by its position), or
// empty when the job can be sent.
std::string OkRefusal(const DynamicJob& job, int revision);

// The MID 0140 data field. Only for a job OkRefusal accepts.
std::string DynamicJobData(const DynamicJob& job, int revision);
// One component entry: "%02d:%03d:%c:%02d:%02d", then ":%02d;" with the
// batch counter at revision 999, else ";".
std::string ComponentEntry(const JobComponent& component, int revision);

}  // namespace vantrel::programming
