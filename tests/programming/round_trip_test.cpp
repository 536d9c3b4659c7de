// A program uploaded whole and sent back whole comes back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"
#include "programming/program_model.h"

namespace vantrel::programming {
namespace {

using test::Entry;
using test::Upload;

// An upload carrying every row of the full send, in its order, with a value
// each control can show.
std::string WholeProgram(std::string_view speedUnit, std::string_view speed) {
    std::vector<std::string> entries;
    for (const ParameterRow& row : ProgramRows()) {
        std::string unit(row.unit);
        std::string value;
        switch (row.fill) {
            case FillRule::Text:
            case FillRule::RampWithUnitLabel:
                value = "v" + std::to_string(row.pid) + "." + std::to_string(row.step);
                break;
            case FillRule::BatchSize: value = "42"; break;
            case FillRule::Position: value = "1"; break;
            case FillRule::PositionPlusOne: value = "2"; break;
            case FillRule::ToolType: value = "17"; break;
            case FillRule::Speed:
                unit = speedUnit;
                value = speed;
                break;
            case FillRule::NotRead: break;  // the dynamic set's identity is never uploaded
        }
        entries.push_back(Entry(row.pid, row.type, unit, row.step, value));
    }
    return Upload(entries);
}

TEST(RoundTrip, FullSendGivesBackTheUploadedProgram) {
    for (const auto& [unit, speed] : {std::pair{"800", "4500"}, std::pair{"101", "1500"}}) {
        SCOPED_TRACE(unit);
        const std::string upload = WholeProgram(unit, speed);
        ASSERT_EQ(upload.substr(0, 6), "001111");
        ProgramModel model;
        const FillReport report = model.Fill(upload);
        EXPECT_EQ(report.entriesRead, 111);
        EXPECT_TRUE(report.refused.empty());
        EXPECT_EQ(model.FullSend(), upload);
        for (ControlId control = 0; control < kProgramRowCount; ++control) {
            const ParameterRow& row = ParameterRows()[control];
            EXPECT_EQ(model.value(control).mark, row.fill == FillRule::NotRead ? Mark::Plain : Mark::Green)
                << row.control;
        }
        // Nothing was changed, so the changed send writes the identity only.
        EXPECT_EQ(model.ChangedSend().substr(0, 6), "001003");
    }
}

}  // namespace
}  // namespace vantrel::programming
