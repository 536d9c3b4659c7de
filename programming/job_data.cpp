/*
 * Decodes a job data reply into field texts and job list rows, driven by two constant tables:
 * kFields for the fixed fields and kColumns for the columns of each list entry. Table positions
 * assume a two-digit job number; JobFieldOffset and JobListOffset shift every later position by
 * the extra width of the four-digit number from revision 2. Coded fields become texts through
 * Shown. The list is cut to the least of the declared count, the entries the data reaches and the
 * grid's 99 rows.
 */
#include "programming/job_data.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

// Code texts are indexed by the single digit received, so each array's order is the order of the
// codes.
constexpr std::string_view kJobTypeTexts[] = {"free order", "forced order", "free and forced"};
constexpr std::string_view kBatchModeTexts[] = {"OK", "OK+NOK"};
constexpr std::string_view kNoYesTexts[] = {"No", "Yes"};
constexpr std::string_view kToolLooseningTexts[] = {"Enable", "Disable", "Enable only on NOK tightening"};
constexpr std::string_view kNotACode = "N/A";

// The job number's own position never shifts; only positions after it move with its width.
constexpr std::size_t kJobIdPosition = 2;
constexpr std::size_t kShortJobIdWidth = 2;
constexpr std::size_t kParameterSetCountWidth = 2;
// Where the entries start for a two-digit job number; they move with it like the fields.
constexpr std::size_t kJobListPosition = 71;

using F = JobField;
// Row i must describe JobField i, which FieldsInEnumOrder checks at compile time. The job number's
// width of 0 takes the width for the revision.
constexpr JobFieldRow kFields[] = {
    {F::JobId, "EJobId", "Job ID:", "jobId", kJobIdPosition, 0, {}},
    {F::JobName, "EJobName", "Job Name:", "jobName", 6, 25, {}},
    {F::JobType, "EJobType", "Job Type:", "jobType", 33, 1, kJobTypeTexts},
    {F::MaxTimeToStartJob, "EMaxTimeToStartJob", "Max time  to start Job:", "maxTimeToStartJob", 36, 4, {}},
    {F::MaxTimeToCompleteJob, "EMaxTimeToCompleteJob", "Max time  to Complete Job:", "maxTimeToCompleteJob", 42, 5,
     {}},
    {F::JobBatchMode, "EJobBatchMode", "Job Batch mode:", "jobBatchMode", 49, 1, kBatchModeTexts},
    {F::LockAtJobDone, "ELockAtJobDone", "Lock at Job Done:", "lockAtJobDone", 52, 1, kNoYesTexts},
    {F::UseLineControl, "EUseLineControl", "Use Line Control:", "useLineControl", 55, 1, kNoYesTexts},
    {F::RepeatJob, "ERepeatJob", "Repeat Job:", "repeatJob", 58, 1, kNoYesTexts},
    {F::ToolLoosening, "EToolLoosening", "Tool Loosening:", "toolLoosening", 61, 1, kToolLooseningTexts},
    {F::NrOfParameterSet, "ENrOfParameterSet", "Nr Of ParameterSet:", "nrOfParameterSet", 67, kParameterSetCountWidth,
     {}},
};
static_assert(std::size(kFields) == kJobFieldCount);

constexpr bool FieldsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (static_cast<std::size_t>(kFields[i].field) != i) return false;
    return true;
}
static_assert(FieldsInEnumOrder(), "JobData::fields is indexed by JobField");

// Positions are within one entry. The first four columns also fit the 12-character entries of
// revisions 1 and 2; the others exist only in the 44-character entries.
constexpr JobColumnRow kColumns[] = {
    {"Channel ID", "channelId", 0, 2, true, {}},
    {"Pset ID", "psetId", 3, 3, true, {}},
    {"Auto Select", "autoSelect", 7, 1, true, kNoYesTexts},
    {"Batch Size", "batchSize", 9, 2, true, {}},
    {"Socket", "socket", 12, 2, false, {}},
    {"Job Step Name", "jobStepName", 15, 25, false, {}},
    {"Job Step Type", "jobStepType", 41, 2, false, {}},
};
static_assert(std::size(kColumns) == kJobColumnCount);

// Every position after the job number moves when the number is wider.
std::size_t Shifted(std::size_t position, std::size_t jobNumberWidth) {
    // With revision 2's four-digit number, the job name at 6 moves to 8 and the list at 71 to 73,
    // while position 2 itself stays.
    return position > kJobIdPosition ? position + jobNumberWidth - kShortJobIdWidth : position;
}

// A missing field stays empty rather than claiming "N/A" for a value never sent.
std::string Shown(std::string_view field, std::span<const std::string_view> codeTexts) {
    // A field without code texts, or one the data did not reach, is returned as read.
    if (codeTexts.empty() || field.empty()) return std::string(field);
    const char code = field.front();
    // Only a single digit whose index lies inside the table is known. With kNoYesTexts, "1" shows
    // "Yes" while "2" or "X" shows N/A.
    const bool known = code >= '0' && code <= '9' && static_cast<std::size_t>(code - '0') < codeTexts.size();
    return std::string(known ? codeTexts[static_cast<std::size_t>(code - '0')] : kNotACode);
}

// Entries of which at least the first character is there.
std::size_t EntriesPresent(std::size_t dataSize, std::size_t start, std::size_t entryWidth) {
    // Rounds up so that a trailing partial entry still counts: 30 characters after start with
    // width 12 give (30 + 11) / 12 = 3 entries.
    return dataSize > start ? (dataSize - start + entryWidth - 1) / entryWidth : 0;
}

}  // namespace

std::span<const JobFieldRow> JobFieldRows() { return kFields; }
std::span<const JobColumnRow> JobColumnRows() { return kColumns; }

// Revision 0 and below count as revision 1 here too.
std::size_t JobNumberWidth(int revision) { return revision <= 1 ? kShortJobIdWidth : 4; }
std::size_t JobEntryWidth(int revision) { return revision <= 2 ? 12 : 44; }

std::size_t JobFieldOffset(const JobFieldRow& row, int revision) {
    // Revisions below 1 use the revision-1 layout, the same rule DecodeJobData records in
    // layoutRevision.
    return Shifted(row.position, JobNumberWidth(std::max(revision, 1)));
}

std::size_t JobFieldWidth(const JobFieldRow& row, int revision) {
    // A width of 0, used only by the job number row, takes the job number's width for the
    // revision.
    return row.width == 0 ? JobNumberWidth(std::max(revision, 1)) : row.width;
}

std::size_t JobListOffset(int revision) { return Shifted(kJobListPosition, JobNumberWidth(std::max(revision, 1))); }

JobData DecodeJobData(std::string_view data, int revision) {
    JobData job;
    job.layoutRevision = std::max(revision, 1);
    for (const JobFieldRow& row : kFields) {
        job.fields[static_cast<std::size_t>(row.field)] = Shown(
            FieldText(data, JobFieldOffset(row, job.layoutRevision), JobFieldWidth(row, job.layoutRevision)),
            row.codeTexts);
    }
    const JobFieldRow& count = kFields[static_cast<std::size_t>(F::NrOfParameterSet)];
    // The parameter set count is read as a number straight from the data, not from its shown text.
    const long long declared = FieldNumber(data, JobFieldOffset(count, job.layoutRevision), kParameterSetCountWidth);
    job.declaredParameterSets = static_cast<int>(declared);

    const std::size_t entryWidth = JobEntryWidth(job.layoutRevision);
    // Long entries mean revision 3 or later. In short entries only columns marked shortEntry are
    // read, and the rest show kNotInEntry.
    const bool longEntries = entryWidth > JobEntryWidth(1);
    const std::size_t start = JobListOffset(job.layoutRevision);
    // For example, a declared count of 5 with data reaching only 3 entries gives 3 rows. A count
    // above 99 still gives at most 99 rows.
    const std::size_t rows = std::min({static_cast<std::size_t>(declared), EntriesPresent(data.size(), start, entryWidth),
                                       static_cast<std::size_t>(kJobListMaxRows)});
    job.rows.resize(rows);
    for (std::size_t at = 0; at < rows; ++at) {
        // A partial last entry gives a shorter view, so its columns past the end read as empty
        // texts.
        const std::string_view entry = FieldText(data, start + at * entryWidth, entryWidth);
        for (std::size_t column = 0; column < kJobColumnCount; ++column) {
            const JobColumnRow& row = kColumns[column];
            job.rows[at][column] = longEntries || row.shortEntry
                                       ? Shown(FieldText(entry, row.position, row.width), row.codeTexts)
                                       : std::string(kNotInEntry);
        }
    }
    return job;
}

}  // namespace vantrel::programming
