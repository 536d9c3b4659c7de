// Changing SpeedUnit converts the loaded and typed speeds, all or none.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "programming/program_model.h"
#include "programming/speed_conversion.h"

namespace vantrel::programming {
namespace {

using test::DownloadEntries;
using test::Entry;
using test::FullSendEntry;
using test::Id;
using test::SimProgram;
using test::Upload;

// Each row feeds `from` both ways at the same tool maximum. RpmToPercent(10, 1200) is 0.83 and
// rounds up to 1. RpmToPercent(50, 1200) is 4.17 and gives 4. An input outside 0 to 65535, a tool
// maximum of zero or below, or a result above 65535 gives nullopt.
TEST(SpeedConversion, SinglePrecisionRoundedHalfUp) {
    struct Case {
        int from;
        float toolMaxSpeed;
        std::optional<int> rpm;      // from as percent
        std::optional<int> percent;  // from as rpm
    };
    // The extreme maxima show that each direction is checked on its own. At 1e30 a percent result
    // rounds to 0 while rpm overflows, and at 1e-30 the reverse.
    const Case cases[] = {
        {50, 1200.0f, 600, 4},  {600, 1200.0f, 7200, 50}, {10, 1200.0f, 120, 1}, {0, 1200.0f, 0, 0},
        {100, 3000.0f, 3000, 3}, {33, 1000.0f, 330, 3},
        {6000, 1200.0f, std::nullopt, 500},    // 72000 rpm is no 16-bit speed
        {65535, 1.0f, 655, std::nullopt},      // 6553500 % is none either
        {-1, 1200.0f, std::nullopt, std::nullopt}, {65536, 1200.0f, std::nullopt, std::nullopt},
        {50, 0.0f, std::nullopt, std::nullopt},    {50, -1200.0f, std::nullopt, std::nullopt},
        {50, 1e30f, std::nullopt, 0},          {50, 1e-30f, 0, std::nullopt},
    };
    // Both directions are checked for every row, so a case can pass one way and fail the other, as
    // the 6000 row does.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.toolMaxSpeed));
        EXPECT_EQ(PercentToRpm(c.from, c.toolMaxSpeed), c.rpm);
        EXPECT_EQ(RpmToPercent(c.from, c.toolMaxSpeed), c.percent);
    }
}

// SimProgram loads a tool maximum of 1200 and speeds of 50, 25 and 10 percent. Choosing rpm turns
// them into 600, 300 and 120.
TEST(SpeedUnitChange, ConvertsLoadedSpeedsThereAndBack) {
    ProgramModel model;
    model.Fill(SimProgram());
    ASSERT_EQ(model.toolMaxSpeed(), 1200.0f);
    ASSERT_EQ(model.SelectEntry(Id("SpeedUnit"), 1).error, "");
    EXPECT_EQ(model.value(Id("EStep1Speed")).text, "600");
    EXPECT_EQ(model.value(Id("EStep2Speed")).text, "300");
    EXPECT_EQ(model.value(Id("ESoftStartSpeed")).text, "120");
    EXPECT_EQ(model.UnitLabel(Id("EStep1Speed")), "rpm");
    // A converted speed counts as a user change and turns Maroon, just as the SpeedUnit choice
    // does.
    EXPECT_EQ(model.value(Id("EStep1Speed")).mark, Mark::Maroon);
    EXPECT_EQ(model.value(Id("SpeedUnit")).mark, Mark::Maroon);
    // Speeds never loaded nor typed stay plain and follow SpeedUnit.
    EXPECT_EQ(model.value(Id("ELooseningSpeed")).mark, Mark::Plain);
    EXPECT_EQ(model.UnitLabel(Id("ELooseningSpeed")), "rpm");
    // The count is 007: the three identity entries (set number 1 here), SpeedUnit 2103 with
    // position 1, and the three converted speeds. Those speeds now carry unit 101 and plain rpm
    // values such as 600.
    EXPECT_EQ(model.ChangedSend(),
              "001007" "012030010100000001" "01001011040000000Sim program" "010000010100000001"
              "021030010100000001" "02052003011010001600" "02052003011010002300" "02055003011010000120");

    // Converting back restores 50, 25 and 10. The full send then writes the shown 50 as 5000 under
    // unit 800.
    ASSERT_EQ(model.SelectEntry(Id("SpeedUnit"), 0).error, "");
    EXPECT_EQ(model.value(Id("EStep1Speed")).text, "50");
    EXPECT_EQ(model.value(Id("EStep2Speed")).text, "25");
    EXPECT_EQ(model.value(Id("ESoftStartSpeed")).text, "10");
    EXPECT_EQ(model.UnitLabel(Id("EStep1Speed")), "%");
    EXPECT_EQ(FullSendEntry(model, "EStep1Speed"), "020520040180000015000");
}

// Each case makes one step of the unit change fail. The model must then be exactly as before, with
// no partly converted speeds and no new unit.
TEST(SpeedUnitChange, RefusedWholeWhenASpeedCannotBeConverted) {
    struct Case {
        std::string name;
        std::string rundownSpeed;  // typed after the load, converted last; empty: not typed
        bool toolMaxSpeedKnown;
        std::string error;
    };
    // With SpeedUnit in percent at a tool maximum of 1200, a typed 6000 becomes 72000 rpm, which
    // is above 65535 and is refused.
    const Case cases[] = {
        {"not an integer", "1x", true, "'1x' is not a valid integer value"},
        {"negative", "-3", true, "'-3' is not a speed from 0 to 65535: speeds not converted"},
        {"above 16 bits", "70000", true, "'70000' is not a speed from 0 to 65535: speeds not converted"},
        {"result above 16 bits", "6000", true, "'6000' converts to more than 65535: speeds not converted"},
        {"tool maximum unknown", "", false, std::string(kToolMaxSpeedUnknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramModel model;
        std::string data = SimProgram();
        // Empties the value of the entry carrying 1200 while keeping the entry with length 000.
        // After the fill, toolMaxSpeed is no longer positive.
        if (!c.toolMaxSpeedKnown) data.replace(data.find("012040040310100001200"), 21, "01204000031010000");
        model.Fill(data);
        ASSERT_EQ(model.toolMaxSpeed() > 0, c.toolMaxSpeedKnown);
        if (!c.rundownSpeed.empty()) model.EditText(Id("ERundownSpeed"), c.rundownSpeed);
        // Snapshot of every row's text. Comparing the full send after the refusal catches any
        // speed that was converted and left behind.
        const std::string before = model.FullSend();
        const Mark unitMark = model.value(Id("SpeedUnit")).mark;
        EXPECT_EQ(model.SelectEntry(Id("SpeedUnit"), 1).error, c.error);
        // Nothing changed: not SpeedUnit, not a speed converted ahead of the bad one.
        EXPECT_EQ(model.FullSend(), before);
        EXPECT_EQ(model.value(Id("SpeedUnit")).position, 0);
        EXPECT_EQ(model.value(Id("SpeedUnit")).mark, unitMark);
        // EStep1Speed is converted ahead of the rundown speed, yet it stays Green. This shows that
        // a refusal undoes the speeds already converted.
        EXPECT_EQ(model.value(Id("EStep1Speed")).mark, Mark::Green);
    }
}

// A fresh model has no loaded or typed speed to convert, so an unknown tool maximum does not block
// the change. EStep1Speed still writes an empty value, now under unit 101.
TEST(SpeedUnitChange, WithoutLoadedSpeedsNeedsNoToolMaximum) {
    ProgramModel model;
    EXPECT_EQ(model.SelectEntry(Id("SpeedUnit"), 1).error, "");
    EXPECT_EQ(model.value(Id("SpeedUnit")).mark, Mark::Maroon);
    EXPECT_EQ(FullSendEntry(model, "EStep1Speed"), "02052000011010001");
}

// The controller may give speeds in another unit than its SpeedUnit: each
// travels in the unit its field shows, and a unit change converts only the
// speeds in the other unit.
TEST(SpeedUnitChange, MixedUnitsTravelAsShown) {
    ProgramModel model;
    // Tool maximum 1200 in rpm and SpeedUnit at position 0. Step 1 speed is 5000 under unit 800,
    // while the soft start speed is 900 under unit 101.
    model.Fill(Upload({Entry(1204, "03", "101", 0, "1200"), Entry(2103, "01", "000", 0, "0"),
                       Entry(2052, "01", "800", 1, "5000"), Entry(2055, "01", "101", 0, "900")}));
    // The soft start field shows the unit of its own entry, not SpeedUnit. It therefore stays
    // "rpm" and travels as 900.
    EXPECT_EQ(model.UnitLabel(Id("ESoftStartSpeed")), "rpm");
    EXPECT_EQ(FullSendEntry(model, "ESoftStartSpeed"), "02055003011010000900");
    EXPECT_EQ(FullSendEntry(model, "EStep1Speed"), "020520040180000015000");

    // Only the speed in the other unit converts: step 1 goes from 50 percent to 600 rpm. The soft
    // start speed keeps 900 and stays Green.
    ASSERT_EQ(model.SelectEntry(Id("SpeedUnit"), 1).error, "");
    EXPECT_EQ(model.value(Id("EStep1Speed")).text, "600");
    EXPECT_EQ(model.value(Id("ESoftStartSpeed")).text, "900");
    EXPECT_EQ(model.value(Id("ESoftStartSpeed")).mark, Mark::Green);  // not converted, not changed
}

TEST(SpeedUnitChange, TypedSpeedKeepsTheUnitItWasTypedIn) {
    ProgramModel model;
    model.Fill(SimProgram());
    model.EditText(Id("ELooseningSpeed"), "40");
    ASSERT_EQ(model.SelectEntry(Id("SpeedUnit"), 1).error, "");
    // The speed was typed while SpeedUnit showed percent, so it is converted as 40 percent of
    // 1200, giving 480.
    EXPECT_EQ(model.value(Id("ELooseningSpeed")).text, "480");
}

// Only the user's choice converts: an upload selecting SpeedUnit does not.
TEST(SpeedUnitChange, TheFillNeverConverts) {
    ProgramModel model;
    model.Fill(SimProgram());
    // The second upload only moves SpeedUnit to position 1. Step 1 keeps the 50 and the percent
    // label from the first fill, because only a user selection converts.
    model.Fill(Upload({Entry(2103, "01", "000", 0, "1")}));
    EXPECT_EQ(model.value(Id("SpeedUnit")).position, 1);
    EXPECT_EQ(model.value(Id("SpeedUnit")).mark, Mark::Green);
    EXPECT_EQ(model.value(Id("EStep1Speed")).text, "50");
    EXPECT_EQ(model.UnitLabel(Id("EStep1Speed")), "%");
}

}  // namespace
}  // namespace vantrel::programming
