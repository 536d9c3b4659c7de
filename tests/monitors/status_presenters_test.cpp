/*
 * Checks the pure functions that turn decoded monitor data into what the status windows show: the
 * column widths of the comparison grid, the job status texts, the result part texts of a vehicle
 * id and the lamps of the radio tool status. Each test builds its input by hand and compares the
 * function's result field by field.
 */
#include "monitors/status_presenters.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(StatusPresenters, ComparisonShowsOldIdentifiersAndCounters) {
    // With comparison on, the three columns split 400 as 180, 180 and 40. With it off, the first
    // column takes all 400 and the other two get width 0.
    EXPECT_EQ(ComparisonWidths(true), (std::array<int, kComparedColumns>{180, 180, 40}));
    EXPECT_EQ(ComparisonWidths(false), (std::array<int, kComparedColumns>{400, 0, 0}));
}

TEST(StatusPresenters, JobStatusTakesTheJobNumberAndSteps) {
    JobInfo job;
    job.jobId = 12;
    job.statusText = "Job OK";
    job.statusColour = JobInfo::Colour::Lime;
    job.batchMode = "OK+NOK bolts counted";
    job.currentStep = "002";
    const JobStatusTexts texts = JobStatusTextsOf(job);
    // The id text is "J" followed by the job number. tightStatus reads "NA" although no field set
    // here holds it.
    EXPECT_EQ(texts.id, "J12");
    EXPECT_EQ(texts.status, "Job OK");
    EXPECT_EQ(texts.statusColour, JobInfo::Colour::Lime);
    EXPECT_EQ(texts.mode, "OK+NOK bolts counted");
    EXPECT_EQ(texts.currentStep, "002");
    EXPECT_EQ(texts.tightStatus, "NA");
}

// A VIN of a revision other than 2 fills the first part only; the others keep their text.
TEST(StatusPresenters, ResultPartsTheTelegramCarries) {
    const ResultPartTexts one = ResultPartTextsOf(VehicleId{{"VIN-1"}, true});
    EXPECT_EQ(one[0], "VIN-1");
    EXPECT_FALSE(one[1]);
    EXPECT_FALSE(one[3]);
    const ResultPartTexts four = ResultPartTextsOf(VehicleId{{"A", "B", "C", "D"}, false});
    EXPECT_EQ(four[3], "D");
}

TEST(StatusPresenters, RadioToolPaintsOnlyWhatItNames) {
    RadioToolLamps lamps;
    // Each call starts from the previous lamps: nullopt leaves a lamp as it was, true paints it
    // Green and false paints it Red. So the second call changes only the identifier lamp.
    lamps = ApplyRadioToolStatus(lamps, RadioToolStatus{true, std::nullopt, false});
    EXPECT_EQ(lamps.psetJob, RadioToolLamp::Green);
    EXPECT_EQ(lamps.identifier, RadioToolLamp::Unpainted);
    EXPECT_EQ(lamps.toolLock, RadioToolLamp::Red);
    lamps = ApplyRadioToolStatus(lamps, RadioToolStatus{std::nullopt, false, std::nullopt});
    EXPECT_EQ(lamps.psetJob, RadioToolLamp::Green);
    EXPECT_EQ(lamps.identifier, RadioToolLamp::Red);
    EXPECT_EQ(lamps.toolLock, RadioToolLamp::Red);
}

}  // namespace
}  // namespace vantrel
