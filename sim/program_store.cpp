/*
 * Simulates the controller's store of parameter-set programs. It answers uploads with program data
 * and download or selection commands with MID 0005 (the MID accepted) or MID 0004 (the MID and a
 * two-digit error code). Stored builds a set's program on first use, either the short fixed
 * program or one value per row of the program table, and downloads change that copy entry by
 * entry. Only sets listed at construction can be uploaded, downloaded or selected. Classic sets
 * are kept apart, as their raw data field, by number.
 */
#include "sim/program_store.h"

#include <algorithm>

#include "programming/entry_list.h"
#include "programming/parameter_table.h"
#include "programming/program_model.h"
#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"
#include "sim/classic_pset.h"
#include "sim/dynamic_job.h"
#include "sim/numbered_fields.h"

namespace vantrel::sim {
namespace {

using programming::ParameterRow;

constexpr int kGenericRequestMid = 6;
constexpr int kCommandErrorMid = 4;
constexpr int kCommandAcceptedMid = 5;
constexpr int kInvalidData = 1;
constexpr int kPsetNotPresent = 2;

// This type opens a program data field and ends an upload request's extra data.
constexpr std::string_view kParameterSetType = "001";
constexpr int kPsetIdPid = 1000;
constexpr std::size_t kSetWidth = 3;
// The extra data is the set in four digits and the type in three, so "0005001" asks for set 5.
constexpr std::size_t kUploadSetWidth = 4;
constexpr std::size_t kTypeWidth = 3;
constexpr std::size_t kMaxEntries = 999;  // what the count of a program data field can say

// An entry of the short program; type and unit are those of the parameter's
// row where it has one (speeds in percent). The set number is put in for kSet.
struct CannedEntry {
    int pid;
    int step;
    std::string_view value;
    std::string_view type = {};
    std::string_view unit = {};
};
// Each entry whose value equals this text gets the set number instead.
constexpr std::string_view kSet = "<set>";
constexpr std::string_view kProgramName = "Sim program";
// Entries without their own type and unit take them from the table row that FindControl finds.
// Only the last-change and speed entries carry their own.
constexpr CannedEntry kShortProgram[] = {
    {1203, 0, "1"},
    {1001, 0, kProgramName},
    {1000, 0, kSet},
    {1003, 0, "2026-01-01:00:00:00", "04", "000"},  // last change
    {1204, 0, "1200", "03", "101"},                 // tool maximum speed
    {2103, 0, "0"},
    {2052, 1, "5000"},
    {2052, 2, "2500"},
    {2055, 0, "1000"},
    {2000, 0, "25.0"},
    {2060, 0, "1"},
    {1002, 0, "2"},
    {100, 0, "5"},
};
constexpr int kToolType = 3;
constexpr int kBatchSize = 5;

std::string UnitOf(const ParameterRow& row) {
    // Rows under the speed rule unit are sent in percent.
    return std::string(row.unit == programming::kSpeedRuleUnit ? programming::kPercentUnit : row.unit);
}

// A value the program window can take for this row, different from row to
// row so that a value put into the wrong control shows.
std::string FullProgramValue(const ParameterRow& row, std::size_t index, int pset) {
    using programming::FillRule;
    using programming::SendRule;
    if (row.pid == kPsetIdPid) return std::to_string(pset);
    // Rows marked NotRead get an empty value.
    if (row.fill == FillRule::NotRead) return {};
    const programming::ListDefinition* list = programming::FindList(row.control);
    const std::size_t entries = list ? list->entries.size() : 1;
    const std::string number = std::to_string(index + 1);
    switch (row.fill) {
        case FillRule::ToolType: return std::to_string(kToolType);
        case FillRule::BatchSize: return std::to_string(kBatchSize);
        // Values cycle through the list's entries by row index. With three entries, row 7 gives 1,
        // or 2 for PositionPlusOne. Without a list the count is 1, so Position gives 0.
        case FillRule::Position: return std::to_string(index % entries);
        case FillRule::PositionPlusOne: return std::to_string(index % entries + 1);
        // This runs from 10 to 99 percent: row 0 gives 1000, row 89 gives 9900, and row 90 starts
        // again at 1000.
        case FillRule::Speed: return std::to_string((index % 90 + 10) * 100);  // whole percent, in hundredths
        default: break;
    }
    // Other rows get their one-based row index, so no two rows share a value.
    if (row.send != SendRule::Text) return number;
    // A type 04 row gets "Sim program" for the name control and "Text n" otherwise. A type 03 row
    // gets "n.5".
    if (row.type == "04") return row.control == "EpsetName" ? std::string(kProgramName) : "Text " + number;
    if (row.type == "03") return number + ".5";
    return number;
}

ProgramAnswer Accepted(int mid) { return {kCommandAcceptedMid, ZeroPadded(mid, 4)}; }
// The error code follows the refused MID, so Refused(6, 2) gives "000602".
ProgramAnswer Refused(int mid, int code) { return {kCommandErrorMid, ZeroPadded(mid, 4) + ZeroPadded(code, 2)}; }

}  // namespace

std::vector<ProgramEntry> ShortProgram(int pset) {
    std::vector<ProgramEntry> program;
    for (const CannedEntry& canned : kShortProgram) {
        ProgramEntry entry{canned.pid, canned.step, std::string(canned.type), std::string(canned.unit),
                           canned.value == kSet ? std::to_string(pset) : std::string(canned.value)};
        // Table values are taken only when the fixed entry has no type of its own.
        if (const auto control = programming::FindControl(canned.pid, canned.step); control && entry.type.empty()) {
            const ParameterRow& row = programming::ParameterRows()[*control];
            entry.type = std::string(row.type);
            entry.unit = UnitOf(row);
        }
        program.push_back(std::move(entry));
    }
    return program;
}

std::vector<ProgramEntry> FullProgram(int pset) {
    std::vector<ProgramEntry> program;
    const auto rows = programming::ProgramRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        program.push_back({rows[i].pid, rows[i].step, std::string(rows[i].type), UnitOf(rows[i]),
                           FullProgramValue(rows[i], i, pset)});
    return program;
}

std::string ProgramDataText(const std::vector<ProgramEntry>& program) {
    std::string text(kParameterSetType);
    text += ZeroPadded(static_cast<long long>(program.size()), 3);
    for (const ProgramEntry& entry : program)
        AppendParameterEntry(text, {entry.pid, entry.type, entry.unit, entry.step}, entry.value);
    return text;
}

ProgramStore::ProgramStore(std::vector<int> psets, bool fullPrograms)
    : psets_(std::move(psets)), fullPrograms_(fullPrograms) {}

bool ProgramStore::Listed(int pset) const { return std::find(psets_.begin(), psets_.end(), pset) != psets_.end(); }

std::vector<ProgramEntry>& ProgramStore::Stored(int pset) {
    auto found = programs_.find(pset);
    // Each set is built once and kept, so a download changes what later uploads return.
    if (found == programs_.end())
        found = programs_.emplace(pset, fullPrograms_ ? FullProgram(pset) : ShortProgram(pset)).first;
    return found->second;
}

ProgramAnswer ProgramStore::Upload(std::string_view extraData) {
    // Anything other than seven digits is refused under MID 0006 with code 01.
    if (extraData.size() != kUploadSetWidth + kTypeWidth || !AllDigits(extraData))
        return Refused(kGenericRequestMid, kInvalidData);
    const std::string_view type = extraData.substr(kUploadSetWidth, kTypeWidth);
    // Any other type gets that type followed by a zero count, not a refusal.
    if (type != kParameterSetType) return {kProgramDataUploadMid, std::string(type) + "000"};
    const int pset = static_cast<int>(FieldNumber(extraData, 0, kUploadSetWidth));
    // A set that is not listed is refused with code 02.
    if (!Listed(pset)) return Refused(kGenericRequestMid, kPsetNotPresent);
    return {kProgramDataUploadMid, ProgramDataText(Stored(pset))};
}

ProgramAnswer ProgramStore::Command(int mid, std::string_view data, int revision) {
    switch (mid) {
        case kClassicPsetDownloadMid: return ClassicDownload(data);
        // This only checks the data against the revision; nothing is stored.
        case kDynamicJobMid: return IsDynamicJob(data, revision) ? Accepted(mid) : Refused(mid, kInvalidData);
        case kProgramDataDownloadMid: return Download(data);
        case kDynamicPsetMid: return DynamicSelection(data);
        case kPsetInDynamicJobMid: return SelectInDynamicJob(data);
        default: return Refused(mid, kInvalidData);
    }
}

// "001", the count and exactly that many entries; the set is the one PID 01000
// names. Each entry replaces the stored one of its PID and step, or is added.
ProgramAnswer ProgramStore::Download(std::string_view data) {
    constexpr int mid = kProgramDataDownloadMid;
    if (FieldText(data, 0, kParameterSetType.size()) != kParameterSetType) return Refused(mid, kInvalidData);
    const auto entries = programming::ReadCountedEntries(FieldRest(data, kParameterSetType.size()));
    if (!entries) return Refused(mid, kInvalidData);
    // The search runs from the end, so when PID 1000 appears more than once, the last one names
    // the set.
    const auto named = std::find_if(entries->rbegin(), entries->rend(),
                                    [](const ReadEntry& entry) { return entry.pid == kPsetIdPid; });
    const std::optional<int> pset =
        named == entries->rend() ? std::nullopt : programming::PsetNumber(named->value);
    if (!pset) return Refused(mid, kInvalidData);
    if (!Listed(*pset)) return Refused(mid, kPsetNotPresent);
    // Working on a copy leaves the stored program unchanged when the size check refuses the
    // download.
    std::vector<ProgramEntry> program = Stored(*pset);
    for (const ReadEntry& read : *entries) {
        ProgramEntry entry{read.pid, read.step, std::string(read.dataType), std::string(read.unit),
                           std::string(read.value)};
        const auto same = std::find_if(program.begin(), program.end(), [&](const ProgramEntry& stored) {
            return stored.pid == entry.pid && stored.step == entry.step;
        });
        // If a PID and step appear twice in one download, the later value replaces the earlier
        // one.
        if (same != program.end()) *same = std::move(entry);
        else program.push_back(std::move(entry));
    }
    // Its next upload must still be able to say how many entries it holds.
    if (program.size() > kMaxEntries) return Refused(mid, kInvalidData);
    Stored(*pset) = std::move(program);
    return Accepted(mid);
}

// The set ("%03d"), the count and exactly that many entries. Nothing is stored:
// the selected set is a dynamic one.
ProgramAnswer ProgramStore::DynamicSelection(std::string_view data) {
    constexpr int mid = kDynamicPsetMid;
    const std::string_view set = FieldText(data, 0, kSetWidth);
    // The entries are only checked for form and are then dropped.
    if (set.size() != kSetWidth || !AllDigits(set) || !programming::ReadCountedEntries(FieldRest(data, kSetWidth)))
        return Refused(mid, kInvalidData);
    if (!Listed(static_cast<int>(FieldNumber(set, 0, kSetWidth)))) return Refused(mid, kPsetNotPresent);
    return Accepted(mid);
}

ProgramAnswer ProgramStore::SelectInDynamicJob(std::string_view data) {
    constexpr int mid = kPsetInDynamicJobMid;
    // The data must be exactly three digits, such as "005".
    if (data.size() != kSetWidth || !AllDigits(data)) return Refused(mid, kInvalidData);
    if (!Listed(static_cast<int>(FieldNumber(data, 0, kSetWidth)))) return Refused(mid, kPsetNotPresent);
    return Accepted(mid);
}

// The set number is not checked against the list: a classic set may be given
// for any set the controller can hold.
ProgramAnswer ProgramStore::ClassicDownload(std::string_view data) {
    if (!IsClassicPset(data)) return Refused(kClassicPsetDownloadMid, kInvalidData);
    // A later download of the same set number replaces the stored text.
    classicPsets_[ClassicPsetNumber(data)] = std::string(data);
    return Accepted(kClassicPsetDownloadMid);
}

std::optional<std::string> ProgramStore::ClassicPset(int pset) const {
    const auto found = classicPsets_.find(pset);
    // A set never downloaded as classic gives nothing. A stored one is returned as a copy of its
    // data field.
    if (found == classicPsets_.end()) return std::nullopt;
    return found->second;
}

}  // namespace vantrel::sim
