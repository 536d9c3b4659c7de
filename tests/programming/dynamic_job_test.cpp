// The dynamic job: what its fields and components accept, the refusals of
// OK in their order, the MID 0140 data field, and the job file.
#include "programming/dynamic_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programming/dynamic_job_file.h"

namespace vantrel::programming {
namespace {

using F = DynamicJobField;
using C = ComponentField;

// Revision-1 data of JobSeven. The name fills places 8 to 32; places 33 to 38 hold 03, the
// component count and 04; the single 15-place component entry starts at 39.
constexpr std::string_view kRevisionOneText =
    "01000702AB                       03010401:005:0:03:00;0510610700800901011101200001300000140000150161170180190";

// Texts in the order channel, id, auto select, batch size, max coherent, batch counter; the
// counter defaults to "0".
JobComponent Component(std::string chanId, std::string id, std::string autoSel, std::string batchSize,
                       std::string maxCo, std::string batchCount = "0") {
    JobComponent component;
    component.texts = {std::move(chanId),    std::move(id),    std::move(autoSel),
                       std::move(batchSize), std::move(maxCo), std::move(batchCount)};
    return component;
}

// Job 7 "AB" with one component: channel 1, set 5, no auto select, batch size 3, max coherent 0.
DynamicJob JobSeven(std::string batchCount = "0") {
    DynamicJob job;
    job.SetText(F::JobNbr, "7");
    job.SetName("AB");
    job.Add(Component("1", "5", "No", "3", "0", std::move(batchCount)));
    return job;
}

DynamicJob WithComponents(std::size_t count) {
    // Channels cycle through 0 to 20 and ids count from 1, so each component passes; counts above
    // 99 would make Add fail.
    DynamicJob job;
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(job.Add(Component(std::to_string(i % 21), std::to_string(i + 1), "Yes", "99", "99", "99")));
    return job;
}

TEST(DynamicJobData, WritesEveryFieldInItsPlace) {
    struct Case {
        int revision;
        std::string batchCount;
        std::string expected;
    };
    const std::string revisionOne(kRevisionOneText);
    // At revision 999 the counter joins each entry: ":04" before the semicolon makes the 15-place
    // entry 18 places long.
    const std::string counted = [&] {
        std::string text = revisionOne;
        return text.replace(text.find("01:005:0:03:00;"), 15, "01:005:0:03:00:04;");
    }();
    const Case cases[] = {
        {1, "4", revisionOne},  // the counter travels only at 999
        {2, "0", revisionOne},
        {999, "4", counted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        const DynamicJob job = JobSeven(c.batchCount);
        // Data is only compared for a job that OK accepts at that revision.
        ASSERT_EQ(OkRefusal(job, c.revision), "");
        EXPECT_EQ(DynamicJobData(job, c.revision), c.expected);
    }
}

TEST(DynamicJobData, WritesEveryChoiceAndNumberAsItsCode) {
    DynamicJob job = JobSeven();
    // Each choice is written as its code and each number zero-padded. The added entry comes out as
    // 20:999:1:99:12 with Yes as 1, and job number 9999 follows 01 in full.
    const std::pair<F, std::string> changes[] = {
        {F::JobNbr, "9999"},
        {F::JobType, "Free And Forced"},
        {F::LockAtDone, "No"},
        {F::ToolLoose, "Enable Only On NOK"},
        {F::RepeateJob, "Yes"},
        {F::IncreaseBatch, "NOK+OK"},
        {F::BatchStatus, "OK"},
        {F::DecBatch, "Yes"},
        {F::FirstTight, "12"},
        {F::CompJob, "9999"},
        {F::DisplayResult, "345"},
        {F::LineControl, "Yes"},
        {F::Identifier, "Job Vin Number"},
        {F::NontTight, "Yes"},
        {F::ResetIdent, "Yes"},
    };
    for (const auto& [field, text] : changes) job.SetText(field, text);
    job.Add(Component("20", "999", "Yes", "99", "12", "0"));
    ASSERT_EQ(OkRefusal(job, 1), "");
    EXPECT_EQ(DynamicJobData(job, 1),
              "01999902AB                       030204"
              "01:005:0:03:00;20:999:1:99:12;"
              "0520600720810911001111200121309999140345151160171181190");
}

// The name always takes 25 places: cut, padded, one byte per character.
TEST(DynamicJobData, WritesTheNameAsTwentyFiveSingleBytes) {
    struct Case {
        std::string name;
        std::string written;
    };
    // A 26-letter name loses its last letter, and thirty control characters give exactly 25
    // question marks.
    const Case cases[] = {
        {"", std::string(25, ' ')},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"Caf\xC3\xA9", "Caf\xE9" + std::string(21, ' ')},                      // Latin-1 as its byte
        {std::string("\xE2\x82\xAC") + "1\t2", "?1?2" + std::string(21, ' ')},  // outside Latin-1, a control character
        {std::string(30, '\x01'), std::string(25, '?')},
    };
    for (const Case& c : cases) {
        DynamicJob job = JobSeven();
        job.SetName(c.name);
        const std::string data = DynamicJobData(job, 1);
        // Whatever the name, the count block stays at place 33 and the length matches the
        // reference, so the name never shifts later fields.
        EXPECT_EQ(data.substr(8, 25), c.written) << c.name;
        EXPECT_EQ(data.substr(33, 6), "030104") << c.name;
        EXPECT_EQ(data.size(), kRevisionOneText.size()) << c.name;
    }
}

TEST(DynamicJobData, NinetyNineComponentsAtRevision999BuildWhole) {
    const DynamicJob job = WithComponents(99);
    ASSERT_EQ(OkRefusal(job, 999), "");
    const std::string data = DynamicJobData(job, 999);
    EXPECT_EQ(data.substr(33, 6), "039904");
    // Each of the 99 entries takes 18 places in place of the single 15-place entry of the
    // reference text.
    EXPECT_EQ(data.size(), kRevisionOneText.size() - 15 + 99 * 18);
    // The last entry starts at 39 + 98 * 18. Its channel is 98 % 21 = 14 and its id 99, padded to
    // 099.
    EXPECT_EQ(data.substr(39 + 98 * 18, 18), "14:099:1:99:99:99;");
    EXPECT_TRUE(data.ends_with("170180190"));
}

TEST(ComponentEntry, IsFifteenCharactersOrEighteenWithTheCounter) {
    const JobComponent component = Component("0", "1", "Yes", "0", "0", "0");
    // Channel and numbers are padded to two digits and the id to three. A leading space or plus
    // sign is dropped, so " 7" and "+42" give 07 and 042, and No gives 0.
    EXPECT_EQ(ComponentEntry(component, 1), "00:001:1:00:00;");
    EXPECT_EQ(ComponentEntry(component, 999), "00:001:1:00:00:00;");
    EXPECT_EQ(ComponentEntry(Component(" 7", "+42", "No", "5", "9", "3"), 999), "07:042:0:05:09:03;");
}

TEST(DynamicJobOk, RefusesAJobWithoutComponentsFirst) {
    // The missing component is reported even though the job number and type are bad as well.
    DynamicJob job;
    job.SetText(F::JobNbr, "0");
    job.SetText(F::JobType, "nonsense");
    EXPECT_EQ(OkRefusal(job, 1), "There Must Be At Least One Job Component In A job!\n Click The Add Button");
}

// Every field bad, then mended one after the other: each refusal in turn.
TEST(DynamicJobOk, RefusesTheFirstBadFieldInTheWindowsOrder) {
    struct Case {
        F field;
        std::string bad;
        std::string refusal;
    };
    // "yes", "No ", "No\n" and "Yes!" are refused, so choices must match an entry exactly, case
    // and trailing characters included.
    const Case cases[] = {
        {F::JobNbr, "0", "Invalid Job Number!"},
        {F::JobType, "Forcd", "Invalid Job Type Selection!\n Use one in the list"},
        {F::LockAtDone, "yes", "Invalid Lock At Job Done Selection!\n Use one in the list"},
        {F::ToolLoose, "", "Invalid Tool Loosening Selection!\n Use one in the list"},
        {F::RepeateJob, "No ", "Invalid Repeate Job Selection!\n Use one in the list"},
        {F::IncreaseBatch, "NOK", "Invalid Increase Batch At Tightening Selection!\n Use one in the list"},
        {F::BatchStatus, "NOK+OK", "Invalid Batch Status At Increment/Bypass Selection!\n Use one in the list"},
        {F::DecBatch, "Maybe", "Invalid Decrement Batch At OK Looening Selection!\n Use one in the list"},
        {F::FirstTight, "10000", "Invalid Max time For First Tightening!"},
        {F::CompJob, "10000", "Invalid Max time For Compleate Job!"},
        {F::DisplayResult, "-1", "Invalid Display Time In Auto Select !"},
        {F::LineControl, "1", "Invalid Use Line Control Selection!\n Use one in the list"},
        {F::Identifier, "Vin", "Invalid Identifier Result Part 1 Selection!\n Use one in the list"},
        {F::NontTight, "No\n", "Invalid Result Of Non Tightening Selection!\n Use one in the list"},
        {F::ResetIdent, "Yes!", "Invalid Reset All Idetifiers At Job Done Selection!\n Use one in the list"},
    };
    // Ties the cases to the field count, so this assertion fails for a new field until it has a
    // case.
    ASSERT_EQ(std::size(cases), kDynamicJobFieldCount);
    DynamicJob job = JobSeven();
    // Every field goes bad at once. Each refusal must then name the earliest field still bad, and
    // restoring that field's initial text moves on to the next.
    for (const Case& c : cases) {
        job.SetText(c.field, c.bad);
        EXPECT_FALSE(job.Acceptable(c.field)) << c.bad;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(OkRefusal(job, 1), c.refusal);
        EXPECT_EQ(FieldRefusal(job), c.refusal);
        job.SetText(c.field, std::string(RuleOf(c.field).initial));
    }
    EXPECT_EQ(OkRefusal(job, 1), "");
}

TEST(DynamicJobOk, NumbersMustBeIntegersWithinTheirSpinRange) {
    struct Case {
        F field;
        std::string text;
        bool acceptable;
    };
    // A leading space is accepted but a trailing one is not. Values beyond the spin range, too
    // long for an int or with a decimal point are refused.
    const Case cases[] = {
        {F::JobNbr, "1", true},       {F::JobNbr, "9999", true},        {F::JobNbr, "0", false},
        {F::JobNbr, "10000", false},  {F::JobNbr, "", false},           {F::JobNbr, "7a", false},
        {F::JobNbr, " 7", true},      {F::JobNbr, "7 ", false},         {F::JobNbr, "99999999999", false},
        {F::CompJob, "0", true},      {F::CompJob, "9999", true},       {F::CompJob, "10000", false},
        {F::FirstTight, "-1", false}, {F::DisplayResult, "1.5", false},
    };
    for (const Case& c : cases) {
        // A fresh job for each case, so only the field under test differs from the initial texts.
        DynamicJob job;
        job.SetText(c.field, c.text);
        EXPECT_EQ(job.Acceptable(c.field), c.acceptable) << RuleOf(c.field).control << " '" << c.text << "'";
    }
}

TEST(JobComponentOk, RefusesTheFirstBadFieldInTheDialogsOrder) {
    // Every text starts bad. The refusals follow the dialog's order, so auto select comes first
    // even though its text is third.
    JobComponent component = Component("21", "0", "Auto", "100", "-1", "x");
    const std::pair<C, std::string_view> order[] = {
        {C::AutoSel, "Invalid Auto Select Selection!\n Use one in the list"},
        {C::ChanId, "Invalid Channel Id!"},
        {C::Id, "Invalid Pset Multistage Number!"},
        {C::BatchSize, "Invalid Batch Size!"},
        {C::MaxCo, "Invalid Number Of Max Coherent!"},
        {C::BatchCount, "Invalid Batch Counter!"},
    };
    for (const auto& [field, refusal] : order) {
        EXPECT_EQ(ComponentRefusal(component, true), refusal);
        component.SetText(field, std::string(RuleOf(field).initial));
    }
    EXPECT_EQ(ComponentRefusal(component, true), "");
}

// A hidden batch counter is not checked; it counts once the revision shows it.
TEST(JobComponentOk, ChecksTheBatchCounterOnlyWhileShown) {
    const JobComponent component = Component("20", "999", "Yes", "0", "99", "100");
    // The second argument says whether the counter is shown; while it is hidden, a counter of 100
    // passes.
    EXPECT_EQ(ComponentRefusal(component, false), "");
    EXPECT_EQ(ComponentRefusal(component, true), "Invalid Batch Counter!");

    DynamicJob job = JobSeven();
    job.Add(component);
    EXPECT_EQ(OkRefusal(job, 1), "");
    // At revision 999 the counter is checked, and the refusal is prefixed with the component's
    // 1-based position.
    EXPECT_EQ(OkRefusal(job, 999), "Component 2: Invalid Batch Counter!");
}

TEST(ComponentList, TakesAtMost99) {
    DynamicJob job = WithComponents(98);
    EXPECT_TRUE(job.CanAdd());
    // Add does not check the component, so a default one is taken as the 99th.
    EXPECT_TRUE(job.Add(JobComponent()));
    EXPECT_FALSE(job.CanAdd());
    // The 100th is refused and the list stays at 99.
    EXPECT_FALSE(job.Add(Component("1", "1", "No", "1", "1")));
    EXPECT_EQ(job.components().size(), 99u);
    EXPECT_EQ(job.components().back(), JobComponent());
}

TEST(ComponentList, RemovingMovesTheFollowingOnesUpAndClearEmptiesIt) {
    DynamicJob job = WithComponents(4);
    const std::vector<JobComponent> before = job.components();
    job.Remove(1);
    EXPECT_EQ(job.components(), (std::vector<JobComponent>{before[0], before[2], before[3]}));
    // Index 3 is past the three remaining components, so Remove does nothing.
    job.Remove(3);  // past the list: nothing
    EXPECT_EQ(job.components().size(), 3u);

    DynamicJob full = WithComponents(99);
    full.Remove(0);
    EXPECT_TRUE(full.CanAdd());
    full.ClearAll();
    EXPECT_TRUE(full.components().empty());
    // An emptied job gets the refusal for lacking components.
    EXPECT_EQ(OkRefusal(full, 1), kNoComponent);
}

// A job unlike the initial one in every field, with texts that need escaping.
DynamicJob EveryFieldChanged() {
    DynamicJob job;
    for (std::size_t i = 0; i < kDynamicJobFieldCount; ++i) {
        const JobFieldRule& rule = DynamicJobFieldRules()[i];
        // Choice fields take their first listed entry and number fields "42".
        job.SetText(static_cast<F>(i), IsChoice(rule) ? std::string(rule.entries.front().text) : "42");
    }
    // The name mixes the file's separators and backslash, a newline, and multibyte UTF-8 text.
    job.SetName("a\\b;c=d\n\xC3\xA9\xF0\x9F\x94\xA7#");
    job.Add(Component("20", "999", "Yes", "99", "99", "99"));
    job.Add(Component("0", "1", "No", "0", "0", "a;\\\x01"));  // a hidden counter as typed
    // A default component must also come back unchanged.
    job.Add(JobComponent());
    return job;
}

TEST(JobFile, GivesBackWhatWasSaved) {
    // Includes the empty default job and a full list of 99 components.
    for (const DynamicJob& job : {DynamicJob(), JobSeven(), EveryFieldChanged(), WithComponents(99)}) {
        ASSERT_EQ(JobFileRefusal(job), "");
        const std::string text = JobFileText(job);
        const LoadedJob loaded = LoadJobFile(text);
        EXPECT_EQ(loaded.error, "");
        ASSERT_TRUE(loaded.job.has_value());
        // The loaded job must compare equal to the saved one, components included.
        EXPECT_EQ(*loaded.job, job);
    }
}

TEST(JobFile, IsOneLinePerFieldAndComponent) {
    // A header line, then key=value for each field in field order with the name after the number,
    // then one line per component with six texts joined by semicolons.
    EXPECT_EQ(JobFileText(JobSeven("4")),
              "vantrel-dynamic-job 1\n"
              "jobNbr=7\njobName=AB\njobType=Forced\nlockAtDone=Yes\ntoolLoose=Enable\nrepeateJob=No\n"
              "increaseBatch=OK\nbatchStatus=NOK\ndecBatch=No\nfirstTight=0\ncompJob=0\ndisplayResult=0\n"
              "lineControl=No\nidentifier=Other\nnontTight=No\nresetIdent=No\n"
              "component=1;5;No;3;0;4\n");
    // A backslash is doubled, a semicolon becomes \;, the newline becomes \x0A, and UTF-8 bytes
    // are written as they are.
    EXPECT_NE(JobFileText(EveryFieldChanged()).find("jobName=a\\\\b\\;c=d\\x0A\xC3\xA9"), std::string::npos);
}

TEST(JobFile, ReadsLineEndsOfEitherKindCommentsAndBlankLines) {
    std::string text;
    // Every \n becomes \r\n, and a comment line and a blank line go in before jobType.
    for (const char c : JobFileText(JobSeven())) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text.insert(text.find("jobType"), "# a comment\r\n\r\n");
    const LoadedJob loaded = LoadJobFile(text);
    EXPECT_EQ(loaded.error, "");
    ASSERT_TRUE(loaded.job.has_value());
    EXPECT_EQ(*loaded.job, JobSeven());
}

TEST(JobFile, SavesOnlyAJobThatLoadsAgain) {
    DynamicJob job = JobSeven();
    // Saving gives the same refusals that loading gives, field rules before length limits.
    job.SetText(F::CompJob, "10000");
    EXPECT_EQ(JobFileRefusal(job), "Invalid Max time For Compleate Job!");
    job = JobSeven("1234567");
    EXPECT_EQ(JobFileRefusal(job), "Component 1: the batch counter is longer than 6 characters");
    job = JobSeven();
    job.SetName(std::string(26, 'x'));
    EXPECT_EQ(JobFileRefusal(job), "the job name is longer than 25 characters");
}

// Replaces the first occurrence. A missing line records a failure, and the text comes back
// unchanged.
std::string Replaced(std::string text, std::string_view line, std::string_view by) {
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? text : text.replace(at, line.size(), by);
}

TEST(JobFile, RefusesABadFileWithItsLine) {
    const std::string good = JobFileText(JobSeven());  // 18 lines: the header, 16 fields, 1 component
    std::string hundred = JobFileText(WithComponents(99));
    hundred += "component=1;1;No;1;1;1\n";
    struct Case {
        std::string text;
        std::string error;
    };
    // Lines count from the header as 1: jobNbr is 2, jobName 3, jobType 4, compJob 12 and the
    // component 18. A missing key is reported at the line after the last, and a repeated key at
    // its second occurrence. A key of 100 NUL bytes appears as 30 question marks followed by
    // "...".
    const Case cases[] = {
        {"", "Line 1: not a dynamic job file: the first line must be \"vantrel-dynamic-job 1\""},
        {"jobNbr=7\n", "Line 1: not a dynamic job file: the first line must be \"vantrel-dynamic-job 1\""},
        {Replaced(good, "job 1", "job 2"),
         "Line 1: version \"2\" is not read; this program reads \"vantrel-dynamic-job 1\""},
        {Replaced(good, "jobType=Forced", "jobType"), "Line 4: expected key=value"},
        {Replaced(good, "jobType=Forced", "jobKind=Forced"), "Line 4: unknown key \"jobKind\""},
        {Replaced(good, "jobType=Forced", "jobType=Forcd"),
         "Line 4: Invalid Job Type Selection!\n Use one in the list"},
        {Replaced(good, "jobNbr=7", "jobNbr=0"), "Line 2: Invalid Job Number!"},
        {Replaced(good, "compJob=0", "compJob=10000"), "Line 12: Invalid Max time For Compleate Job!"},
        {Replaced(good, "lockAtDone=Yes", "jobType=Free"), "Line 5: \"jobType\" is given twice"},
        {Replaced(good, "jobName=AB", "jobName=A\\qB"),
         "Line 3: a backslash must be followed by \\, ; or x and two hex digits"},
        {Replaced(good, "jobName=AB", "jobName=" + std::string(26, 'N')),
         "Line 3: the job name is longer than 25 characters"},
        {Replaced(good, "jobName=AB", "jobName=A\xC3"), "Line 3: the job name is no UTF-8 text"},
        {Replaced(good, "component=1;5;No;3;0;0", "component=1;5;No;3;0"),
         "Line 18: a component needs 6 texts separated by ;, found 5"},
        {Replaced(good, "component=1;5;No;3;0;0", "component=21;5;No;3;0;0"), "Line 18: Invalid Channel Id!"},
        {Replaced(good, "component=1;5;No;3;0;0", "component=1;5;no;3;0;0"),
         "Line 18: Invalid Auto Select Selection!\n Use one in the list"},
        {Replaced(good, "component=1;5;No;3;0;0", "component=1;5;No;3;0;1234567"),
         "Line 18: the batch counter is longer than 6 characters"},
        {Replaced(good, "resetIdent=No\n", ""), "Line 18: the file ends without \"resetIdent\""},
        {Replaced(good, "jobName=AB\n", ""), "Line 18: the file ends without \"jobName\""},
        {hundred, "Line 117: more than 99 components"},
        {Replaced(good, "jobType=Forced", std::string(100, '\0') + "=x"),
         "Line 4: unknown key \"" + std::string(30, '?') + "...\""},
    };
    for (const Case& c : cases) {
        const LoadedJob loaded = LoadJobFile(c.text);
        EXPECT_EQ(loaded.error, c.error);
        // A refused file never yields a partial job.
        EXPECT_FALSE(loaded.job.has_value()) << c.error;
    }
}

// Cut anywhere, a file loads whole or is refused; it never reads past its end.
TEST(JobFile, CutAnywhereLoadsOrIsRefused) {
    const std::string text = JobFileText(EveryFieldChanged());
    // Each prefix, from empty to one byte short, must give exactly one of a job or an error, and
    // any error names its line.
    for (std::size_t size = 0; size < text.size(); ++size) {
        const LoadedJob loaded = LoadJobFile(std::string_view(text).substr(0, size));
        EXPECT_NE(loaded.job.has_value(), !loaded.error.empty()) << size;
        EXPECT_TRUE(loaded.error.empty() || loaded.error.starts_with("Line ")) << size;
    }
}

}  // namespace
}  // namespace vantrel::programming
