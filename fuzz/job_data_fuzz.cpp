// The job data upload (MID 0033) as the "Job Data" window shows it.
// Input: the revision as three digits, then the data field.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "programming/job_data.h"

namespace {

using namespace vantrel;
using namespace vantrel::programming;

// A text shown is a code's text, or no longer than its field and taken from the data.
void CheckShown(const std::string& shown, std::size_t width, std::span<const std::string_view> codeTexts,
                std::string_view data) {
    if (!codeTexts.empty()) {
        const bool known = shown.empty() || shown == "N/A" ||
                           std::find(codeTexts.begin(), codeTexts.end(), shown) != codeTexts.end();
        FUZZ_CHECK(known);
        return;
    }
    FUZZ_CHECK(shown.size() <= width);
    FUZZ_CHECK(data.find(shown) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int revision = static_cast<int>(FieldNumber(bytes, 0, 3));
    const std::string_view field = FieldRest(bytes, 3);

    const JobData job = DecodeJobData(field, revision);
    FUZZ_CHECK(job.layoutRevision >= 1);
    FUZZ_CHECK(job.declaredParameterSets >= 0 && job.declaredParameterSets <= 99);
    FUZZ_CHECK(static_cast<int>(job.rows.size()) <= std::min(job.declaredParameterSets, kJobListMaxRows));
    // Every row stands on an entry that begins inside the data.
    const std::size_t entryWidth = JobEntryWidth(job.layoutRevision);
    FUZZ_CHECK(job.rows.size() * entryWidth <= field.size());

    for (const JobFieldRow& row : JobFieldRows())
        CheckShown(job.text(row.field), row.width == 0 ? JobNumberWidth(job.layoutRevision) : row.width,
                   row.codeTexts, field);
    const auto columns = JobColumnRows();
    for (const auto& cells : job.rows)
        for (std::size_t column = 0; column < kJobColumnCount; ++column) {
            if (cells[column] == kNotInEntry) continue;
            CheckShown(cells[column], columns[column].width, columns[column].codeTexts, field);
        }
    return 0;
}
