// The headless client's forms of a job data upload: the text line and the
// JSON record.
#include "cli/job_data_lines.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "cli/json_records.h"
#include "cli/json_text.h"
#include "support/job_data_text.h"

namespace vantrel::cli {
namespace {

using programming::JobDataUploaded;
using test::JobDataText;
using test::LongJobEntry;

// Three entries separated by semicolons; the cases expect 3 parameter sets present from them, and
// the "fewer entries" case declares 5 against these three.
const std::string kSimulatorEntries = "01:001:1:05;01:002:0:10;01:003:0:02;";

// Each case feeds JobDataLine a JobDataUploaded built from JobDataText fields and compares the
// whole line: "0042" prints as 42, spaces around the name are trimmed, and a declared count above
// the entries found gets "(N present)" after it.
TEST(JobDataLines, NumberTrimmedNameAndCount) {
    const struct {
        const char* name;
        JobDataUploaded uploaded;
        // The exact text expected; data that is no job record, as "01x", still gives a line, with
        // "?" for the number, an empty name and 0 sets.
        const char* line;
    } cases[] = {
        {"the simulator's job", {1, JobDataText({.name = "Simulated job"}, kSimulatorEntries)},
         "job data: 1 \"Simulated job\", 3 parameter sets"},
        {"a four-digit number", {2, JobDataText({.jobId = "0042", .name = "  Lid  "}, kSimulatorEntries)},
         "job data: 42 \"Lid\", 3 parameter sets"},
        {"fewer entries than declared", {1, JobDataText({.count = "05"}, kSimulatorEntries)},
         "job data: 1 \"Job\", 5 parameter sets (3 present)"},
        {"a number that is none, nothing else", {1, "01x"}, "job data: ? \"\", 0 parameter sets"},
    };
    for (const auto& c : cases) EXPECT_EQ(JobDataLine(c.uploaded), c.line) << c.name;
}

// The record goes through the form registered for JobDataUploaded; unlike the text line, the job
// number keeps its zeros ("0007") and the Latin-1 name byte comes out as UTF-8.
TEST(JobDataJson, FieldsAndRowsAsTheWindowShowsThemWithoutPadding) {
    const RecordForm* form = FindRecordForm(std::type_index(typeid(JobDataUploaded)));
    // ASSERT ends the test here, so form is never dereferenced when the lookup fails.
    ASSERT_NE(form, nullptr);
    const std::string data =
        JobDataText({.jobId = "0007", .name = "Caf\xE9", .count = "02"}, LongJobEntry(1, 5, '1', 3, 4, "Fasten", 1));
    const QDateTime at(QDate(2026, 12, 13), QTime(5, 9, 26, 509), QTimeZone(3600));
    nlohmann::json line = nlohmann::json::parse(JsonLine(at, form->type, form->fields(JobDataUploaded{3, data})));
    // time and data are dropped so the comparison covers only the decoded fields and the rows.
    line.erase("time");
    line.erase("data");
    EXPECT_EQ(line, nlohmann::json::parse(R"({"type":"jobData","revision":3,"jobId":"0007","jobName":"Café",
        "jobType":"forced order","maxTimeToStartJob":"0030","maxTimeToCompleteJob":"00060","jobBatchMode":"OK",
        "lockAtJobDone":"Yes","useLineControl":"No","repeatJob":"Yes","toolLoosening":"Enable only on NOK tightening",
        "nrOfParameterSet":"02","declaredParameterSets":2,
        "rows":[{"channelId":"01","psetId":"005","autoSelect":"Yes","batchSize":"03","socket":"04",
                 "jobStepName":"Fasten","jobStepType":"01"}]})"));
}

}  // namespace
}  // namespace vantrel::cli
