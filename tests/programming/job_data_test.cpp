// The job data upload (MID 0033) as the "Job Data" window shows it: the
// fields at the positions of each revision, their texts, the job list rows,
// and data fields that end early or promise more than they hold.
#include "programming/job_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/job_data_text.h"

namespace vantrel::programming {
namespace {

using test::JobDataFields;
using test::JobDataText;
using test::LongJobEntry;
using test::ShortJobEntry;
using Row = std::vector<std::string>;

// Copies each row's cells into strings so that rows compare with the Row literals and gtest can
// print them.
std::vector<Row> Rows(const JobData& job) {
    std::vector<Row> rows;
    for (const auto& cells : job.rows) rows.emplace_back(cells.begin(), cells.end());
    return rows;
}

// The same copy for the header fields.
std::vector<std::string> Fields(const JobData& job) { return {job.fields.begin(), job.fields.end()}; }

// Three 12-character entries: the first two arguments show as two- and three-digit numbers, a '1'
// as "Yes", a '0' as "No" and any other code as "N/A", and the last as two digits; a short entry
// fills no further column, so the last three read "N/A".
const std::string kThreeShortEntries = ShortJobEntry(1, 1, '1', 5) + ShortJobEntry(1, 2, '0', 10) +
                                       ShortJobEntry(2, 3, '7', 2);
const std::vector<Row> kThreeShortRows = {
    {"01", "001", "Yes", "05", "N/A", "N/A", "N/A"},
    {"01", "002", "No", "10", "N/A", "N/A", "N/A"},
    {"02", "003", "N/A", "02", "N/A", "N/A", "N/A"},
};

// The revision chooses the layout: 0 and 1 read a two-digit job number and 12-character entries, 2
// a four-digit number, and 3 or any higher revision four digits with 44-character entries whose
// colon-separated cells fill all seven columns.
TEST(JobData, EachRevisionReadsItsLayout) {
    JobDataFields wide;
    wide.jobId = "0042";
    wide.count = "02";
    const std::string twoLongEntries =
        "01:001:1:05:01:Step one                 :01;" + LongJobEntry(3, 120, '0', 99, 12, "Second step", 2);
    // The name cell keeps its blanks to a width of 25 characters.
    const std::vector<Row> twoLongRows = {
        {"01", "001", "Yes", "05", "01", "Step one                 ", "01"},
        {"03", "120", "No", "99", "12", "Second step              ", "02"},
    };
    const struct {
        const char* name;
        int revision;
        std::string data;
        const char* jobId;
        std::vector<Row> rows;
    } cases[] = {
        {"revision 1: two-digit job number, 12-character entries", 1, JobDataText({}, kThreeShortEntries), "01",
         kThreeShortRows},
        {"revision 0 reads as 1", 0, JobDataText({}, kThreeShortEntries), "01", kThreeShortRows},
        {"revision 2: four-digit job number, 12-character entries", 2,
         JobDataText({.jobId = "0042"}, kThreeShortEntries), "0042", kThreeShortRows},
        {"revision 3: four-digit job number, 44-character entries", 3, JobDataText(wide, twoLongEntries), "0042",
         twoLongRows},
        {"revisions above 3 read as 3", 998, JobDataText(wide, twoLongEntries), "0042", twoLongRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JobData job = DecodeJobData(c.data, c.revision);
        // The decoded header fields in order; only the job number and the count, "03" or "02",
        // differ between the cases.
        EXPECT_EQ(Fields(job), (std::vector<std::string>{c.jobId, "Job                      ", "forced order", "0030",
                                                          "00060", "OK", "Yes", "No", "Yes",
                                                          "Enable only on NOK tightening",
                                                          c.rows.size() == 3 ? "03" : "02"}));
        // declaredParameterSets is the count read as a number.
        EXPECT_EQ(job.declaredParameterSets, static_cast<int>(c.rows.size()));
        EXPECT_EQ(Rows(job), c.rows);
    }
}

// Each code field turns a known code into its text and anything else, whether a blank, a letter or
// a number out of range, into "N/A"; the defaults give forced order, OK, Yes, No, Yes and the
// NOK-only loosening text.
TEST(JobData, CodesShowTheirTextsAndAnythingElseNotAvailable) {
    const struct {
        JobDataFields job;
        std::vector<std::string> texts;  // type, batch mode, lock, line control, repeat, loosening
    } cases[] = {
        {{.type = "0", .batchMode = "1", .lockAtJobDone = "0", .useLineControl = "1", .repeatJob = "0",
          .toolLoosening = "0"},
         {"free order", "OK+NOK", "No", "Yes", "No", "Enable"}},
        {{.type = "2", .toolLoosening = "1"}, {"free and forced", "OK", "Yes", "No", "Yes", "Disable"}},
        {{.type = "3", .batchMode = "2", .lockAtJobDone = "2", .useLineControl = " ", .repeatJob = "x",
          .toolLoosening = "3"},
         {"N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}},
    };
    for (const auto& c : cases) {
        const JobData job = DecodeJobData(JobDataText(c.job, kThreeShortEntries), 1);
        const JobField fields[] = {JobField::JobType,        JobField::JobBatchMode, JobField::LockAtJobDone,
                                   JobField::UseLineControl, JobField::RepeatJob,    JobField::ToolLoosening};
        std::vector<std::string> texts;
        for (const JobField field : fields) texts.push_back(job.text(field));
        EXPECT_EQ(texts, c.texts) << c.job.type;
    }
}

// A count and the entries present disagree: the rows are the entries there
// are, never more than the count states.
TEST(JobData, RowsAreTheEntriesPresentUpToTheCount) {
    // The rows are the lesser of the count and the entries present, so "05" over two entries gives
    // two rows, and a count that is no number gives 0.
    const std::string entries = ShortJobEntry(1, 1, '1', 5) + ShortJobEntry(1, 2, '0', 10);
    std::string ninetyNine;
    // 120 entries behind a count of 99, the most two digits can state, to show that the surplus is
    // never read as rows.
    for (int set = 1; set <= 120; ++set) ninetyNine += ShortJobEntry(1, set, '0', 1);
    const struct {
        const char* name;
        std::string count;
        std::string entries;
        int declared;
        std::size_t rows;
    } cases[] = {
        {"more declared than present", "05", entries, 5, 2},
        {"fewer declared than present", "01", entries, 1, 1},
        {"none declared", "00", entries, 0, 0},
        {"a count that is no number", "x3", entries, 0, 0},
        {"the largest count, more entries behind it", "99", ninetyNine, 99, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JobData job = DecodeJobData(JobDataText({.count = c.count}, c.entries), 1);
        EXPECT_EQ(job.declaredParameterSets, c.declared);
        ASSERT_EQ(job.rows.size(), c.rows);
        if (c.rows > 1) {
            // The second row holds the second entry's set number, so no entry was repeated or
            // skipped.
            EXPECT_EQ(job.rows[1][1], "002");
        }
    }
}

// A field the data does not reach is empty, not "N/A": nothing was sent for it.
TEST(JobData, AFieldCutShortKeepsWhatArrivedAndTheRestIsEmpty) {
    const std::string whole = JobDataText({.name = "Cut job"}, kThreeShortEntries);
    // A field reached partly keeps the characters received, so ten characters leave the name as
    // "Cut " and a cut in the count leaves "0"; a cut inside the second entry keeps its first two
    // cells, leaves its third and fourth empty rather than "N/A", and drops the third entry.
    const struct {
        const char* name;
        std::size_t length;
        std::vector<std::string> fields;
        std::vector<Row> rows;
    } cases[] = {
        {"nothing", 0, std::vector<std::string>(kJobFieldCount), {}},
        {"in the job number", 3, {"0", "", "", "", "", "", "", "", "", "", ""}, {}},
        {"in the name", 10, {"01", "Cut ", "", "", "", "", "", "", "", "", ""}, {}},
        {"in the count", 68,
         {"01", "Cut job                  ", "forced order", "0030", "00060", "OK", "Yes", "No", "Yes",
          "Enable only on NOK tightening", "0"},
         {}},
        {"in the second entry's auto select", 71 + 12 + 7,
         {"01", "Cut job                  ", "forced order", "0030", "00060", "OK", "Yes", "No", "Yes",
          "Enable only on NOK tightening", "03"},
         {kThreeShortRows[0], {"01", "002", "", "", "N/A", "N/A", "N/A"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JobData job = DecodeJobData(std::string_view(whole).substr(0, c.length), 1);
        EXPECT_EQ(Fields(job), c.fields);
        EXPECT_EQ(Rows(job), c.rows);
    }
}

// A long entry cut inside its name keeps "Cla" without the padding a whole name has and gives an
// empty last cell, while the whole first entry before it reads in full.
TEST(JobData, ALongEntryCutShortKeepsWhatArrived) {
    JobDataFields job{.jobId = "0001", .count = "02"};
    const std::string data = JobDataText(job, LongJobEntry(1, 5, '1', 3, 4, "Fasten lid", 1) + "02:006:0:01:05:Cla");
    EXPECT_EQ(Rows(DecodeJobData(data, 3)),
              (std::vector<Row>{{"01", "005", "Yes", "03", "04", "Fasten lid               ", "01"},
                                {"02", "006", "No", "01", "05", "Cla", ""}}));
}

}  // namespace
}  // namespace vantrel::programming
