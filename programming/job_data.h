#pragma once
// A job data upload reply (MID 0033) as the "Job Data" window shows it: the
// job's fields, each with its text, and one row per parameter set of the job
// list. Each field and column is one row of a table that the decoder, the
// window and the headless client all read. Pure; reads no further than its
// data, and a field the data does not reach reads as an empty text.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::programming {

enum class JobField {
    JobId,
    JobName,
    JobType,
    MaxTimeToStartJob,
    MaxTimeToCompleteJob,
    JobBatchMode,
    LockAtJobDone,
    UseLineControl,
    RepeatJob,
    ToolLoosening,
    NrOfParameterSet,
};
inline constexpr std::size_t kJobFieldCount = 11;

// One field of the data field and the edit that shows it.
struct JobFieldRow {
    JobField field;
    std::string_view control;  // the edit of the "Job Data" window
    std::string_view caption;
    std::string_view name;     // a plain name, for the headless client
    std::size_t position;      // for a job number of two digits
    std::size_t width;         // 0: as wide as the job number
    // A one-digit code shown as the text at its index ("N/A" past the end);
    // none: shown as received.
    std::span<const std::string_view> codeTexts;
};
std::span<const JobFieldRow> JobFieldRows();

inline constexpr std::size_t kJobColumnCount = 7;

// One column of the job list and where each entry holds it.
struct JobColumnRow {
    std::string_view header;
    std::string_view name;         // a plain name, for the headless client
    std::size_t position;          // in the entry
    std::size_t width;
    bool shortEntry;               // also in the 12-character entries of revisions 1 and 2
    std::span<const std::string_view> codeTexts;
};
std::span<const JobColumnRow> JobColumnRows();

// What a column shows in the 12-character entries, which do not hold it.
inline constexpr std::string_view kNotInEntry = "N/A";

// The "Job Data" window's grid has 100 rows, its header one of them.
inline constexpr int kJobListMaxRows = 99;

struct JobData {
    int layoutRevision = 1;  // the revision whose layout was read: 0 reads as 1
    std::array<std::string, kJobFieldCount> fields;  // by JobField
    int declaredParameterSets = 0;  // the count the data field states
    // The entries present, at most the declared count and kJobListMaxRows.
    std::vector<std::array<std::string, kJobColumnCount>> rows;

    const std::string& text(JobField field) const { return fields[static_cast<std::size_t>(field)]; }
};

// The width of the job number: 2 up to revision 1, 4 from revision 2.
std::size_t JobNumberWidth(int revision);
// The width of a job list entry: 12 up to revision 2, 44 from revision 3.
std::size_t JobEntryWidth(int revision);

// Where a field and the job list stand in a layout of that revision: every
// position after the job number moves with its width.
std::size_t JobFieldOffset(const JobFieldRow& row, int revision);
std::size_t JobFieldWidth(const JobFieldRow& row, int revision);
std::size_t JobListOffset(int revision);

JobData DecodeJobData(std::string_view data, int revision);

}  // namespace vantrel::programming
