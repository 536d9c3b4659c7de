// Taking a program data upload (MID 2501) into the window's model.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "programming/program_model.h"

namespace vantrel::programming {
namespace {

using test::Entry;
using test::FullSendEntry;
using test::Id;
using test::SimProgram;
using test::Upload;

// SimProgram('2') is an upload of 13 entries whose character turns up as the EpsetId text "2";
// every entry is taken, so the report counts 13 declared and 13 read and lists no refusal.
TEST(Fill, TakesTheControllersProgram) {
    ProgramModel model;
    const FillReport report = model.Fill(SimProgram('2'));
    EXPECT_TRUE(report.parameterSet);
    EXPECT_EQ(report.declaredEntries, 13);
    EXPECT_EQ(report.entriesRead, 13);
    EXPECT_FALSE(report.cutShort);
    EXPECT_TRUE(report.refused.empty());

    struct Expected {
        std::string_view control;
        std::string text;
        int position;
        std::string_view unitLabel;
    };
    const Expected expected[] = {
        {"EToolType", "", 1, ""},
        {"EpsetName", "Sim program", -1, ""},
        {"EpsetId", "2", -1, ""},
        {"SpeedUnit", "", 0, ""},
        {"EStep1Speed", "50", -1, "%"},
        {"EStep2Speed", "25", -1, "%"},
        {"ESoftStartSpeed", "10", -1, "%"},
        {"EtqTarget", "25.0", -1, ""},
        {"ERotationDirection", "", 0, ""},
        {"TighteningControlType", "", 1, ""},
        {"EbatchSize", "5", -1, ""},
    };
    // Each control an entry reached is marked Green; an Edit control is checked by its text and a
    // list control by its position, so the unused member of each expected row is left empty or -1.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.control);
        const ControlValue& value = model.value(Id(e.control));
        EXPECT_EQ(value.mark, Mark::Green);
        if (KindOf(ParameterRows()[Id(e.control)]) == ControlKind::Edit)
            EXPECT_EQ(value.text, e.text);
        else
            EXPECT_EQ(value.position, e.position);
        EXPECT_EQ(model.UnitLabel(Id(e.control)), e.unitLabel);
    }
    // Fill keeps the last-update text and the tool's maximum speed beside the controls, while
    // EtqMin, carried by no entry, stays Plain.
    EXPECT_EQ(model.lastUpdated(), "2026-01-01:00:00:00");
    EXPECT_EQ(model.toolMaxSpeed(), 1200.0f);
    EXPECT_EQ(model.value(Id("EtqMin")).mark, Mark::Plain);
}

// An entry is matched by PID, unit and step: with unit "800" the speed is percent in hundredths,
// so 7500 reads as 75 and 50 as 0, while with unit "101" it is rpm, taken as sent; step 2 selects
// the second step's control, and a Latin-1 value becomes UTF-8.
TEST(Fill, EntriesByPidUnitAndStep) {
    struct Case {
        std::string name;
        std::string entry;
        std::string_view control;
        std::string text;
        std::string_view unitLabel;
    };
    const Case cases[] = {
        {"percent speed", Entry(2055, "01", "800", 0, "7500"), "ESoftStartSpeed", "75", "%"},
        {"rpm speed, wider than typing allows", Entry(2055, "01", "101", 0, "900"), "ESoftStartSpeed", "900", "rpm"},
        {"percent speed of two characters", Entry(1013, "01", "800", 0, "50"), "EZoomStepSpeed", "0", "%"},
        {"second step", Entry(2052, "01", "101", 2, "1500"), "EStep2Speed", "1500", "rpm"},
        {"ramp by step", Entry(2056, "01", "800", 2, "30"), "EStep2Ramp", "30", ""},
        {"loosening ramp labelled", Entry(2102, "01", "101", 0, "30"), "ELooseningRamp", "30", "rpm"},
        {"cycle start by its second PID", Entry(1007, "03", "001", 0, "1.5"), "ECycleStart", "1.5", ""},
        {"Latin-1 text", Entry(1001, "04", "000", 0, "Gr\xFC\xDF" "e"), "EpsetName", "Gr\xC3\xBC\xC3\x9F" "e", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramModel model;
        // The model is fresh for each case, so only the one entry can have set the control.
        model.Fill(Upload({c.entry}));
        EXPECT_EQ(model.value(Id(c.control)).text, c.text);
        EXPECT_EQ(model.value(Id(c.control)).mark, Mark::Green);
        EXPECT_EQ(model.UnitLabel(Id(c.control)), c.unitLabel);
    }
}

// List values are numbers mapped to positions: EToolType, EBatchCount, ESoftStop and TightStrategy
// take the number as the position, while TighteningControlType and ERotationDirection take it less
// one, so 29 gives 28; an unknown tool type falls back to 0, while the other lists refuse any
// number outside them, "3 " included.
TEST(Fill, ListValues) {
    struct Case {
        std::string entry;
        std::string_view control;
        int position;  // -2: refused, the control unchanged and unmarked
    };
    const Case cases[] = {
        {Entry(1203, "01", "000", 0, "17"), "EToolType", 17},  // the last tool family too
        {Entry(1203, "01", "000", 0, "18"), "EToolType", 0},
        {Entry(1203, "01", "000", 0, "x"), "EToolType", 0},
        {Entry(103, "01", "000", 0, "4"), "EBatchCount", 4},
        {Entry(103, "01", "000", 0, "5"), "EBatchCount", -2},
        {Entry(1002, "01", "000", 0, "29"), "TighteningControlType", 28},
        {Entry(1002, "01", "000", 0, "0"), "TighteningControlType", -2},
        {Entry(2060, "01", "000", 0, "2"), "ERotationDirection", 1},
        {Entry(2060, "01", "000", 0, "3"), "ERotationDirection", -2},
        {Entry(1027, "06", "000", 0, "1"), "ESoftStop", 1},
        {Entry(1027, "06", "000", 0, "-1"), "ESoftStop", -2},
        {Entry(1005, "01", "000", 0, "3 "), "TightStrategy", -2},
        {Entry(1005, "01", "000", 0, "03"), "TightStrategy", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ProgramModel model;
        // Saved so a refusal can be shown to leave the control's position as it was.
        const int before = model.value(Id(c.control)).position;
        // An EtqMin entry follows each case's entry, so entriesRead is 2 whether or not the first
        // was refused.
        const FillReport report = model.Fill(Upload({c.entry, Entry(2003, "03", "001", 0, "2.5")}));
        const ControlValue& value = model.value(Id(c.control));
        if (c.position == -2) {
            EXPECT_EQ(value.position, before);
            EXPECT_EQ(value.mark, Mark::Plain);
            ASSERT_EQ(report.refused.size(), 1u);
            EXPECT_EQ(report.refused[0].reason, "no entry of the list");
        } else {
            EXPECT_EQ(value.position, c.position);
            EXPECT_EQ(value.mark, Mark::Green);
            EXPECT_TRUE(report.refused.empty());
        }
        // A refused value ends nothing: the entry after it is taken.
        EXPECT_EQ(model.value(Id("EtqMin")).text, "2.5");
        EXPECT_EQ(report.entriesRead, 2);
    }
}

// Only whole numbers from 0 to 99 are taken; "100", "-1" and "5x" are refused, which leaves the
// text empty, the mark Plain and one refusal in the report.
TEST(Fill, BatchSizeUpToNinetyNine) {
    for (const std::string value : {"0", "99", "100", "-1", "5x"}) {
        SCOPED_TRACE(value);
        ProgramModel model;
        const FillReport report = model.Fill(Upload({Entry(100, "01", "000", 0, value)}));
        const bool taken = value == "0" || value == "99";
        EXPECT_EQ(model.value(Id("EbatchSize")).text, taken ? value : "");
        EXPECT_EQ(model.value(Id("EbatchSize")).mark, taken ? Mark::Green : Mark::Plain);
        EXPECT_EQ(report.refused.size(), taken ? 0u : 1u);
    }
}

// A first upload sets 3000, so a refused value visibly resets the speed to 0 instead of keeping
// 3000; blanks around the number and leading zeros are accepted, while 0, negatives, nan, inf, a
// value beyond float such as 1e40, a comma and an empty text are refused.
TEST(Fill, ToolMaximumSpeedOnlyAsAFinitePositiveNumber) {
    struct Case {
        std::string value;
        float expected;
    };
    const Case cases[] = {{"1200", 1200.0f}, {" 1500.5 ", 1500.5f}, {"0001200", 1200.0f}, {"0", 0.0f},
                          {"-1200", 0.0f},   {"nan", 0.0f},         {"inf", 0.0f},       {"1e40", 0.0f},
                          {"1,5", 0.0f},     {"", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ProgramModel model;
        model.Fill(Upload({Entry(1204, "03", "101", 0, "3000")}));
        const FillReport report = model.Fill(Upload({Entry(1204, "03", "101", 0, c.value)}));
        EXPECT_EQ(model.toolMaxSpeed(), c.expected);
        EXPECT_EQ(report.refused.size(), c.expected > 0 ? 0u : 1u);
    }
}

// All eight entries are read and none is refused, yet the listed controls keep an empty text and a
// Plain mark and EIdentifierTreatment keeps position 0; a speed entry for step 3 reaches neither
// step's control, and the unchecked text "yesterday" becomes lastUpdated.
TEST(Fill, WhatItDoesNotTake) {
    ProgramModel model;
    const FillReport report = model.Fill(Upload({
        Entry(1040, "01", "000", 0, "9"), Entry(1041, "04", "000", 0, "Dyn"), Entry(10, "04", "000", 0, "VIN"),
        Entry(31, "01", "000", 0, "2"), Entry(2052, "01", "800", 3, "5000"), Entry(1026, "01", "000", 0, "1"),
        Entry(4711, "01", "000", 0, "1"), Entry(1003, "04", "000", 0, "yesterday")}));
    EXPECT_EQ(report.entriesRead, 8);
    EXPECT_TRUE(report.refused.empty());
    for (std::string_view control : {"EDynPsetId", "EDynPsetName", "EVinNumber", "EStep1Speed", "EStep2Speed"}) {
        EXPECT_EQ(model.value(Id(control)).text, "") << control;
        EXPECT_EQ(model.value(Id(control)).mark, Mark::Plain) << control;
    }
    EXPECT_EQ(model.value(Id("EIdentifierTreatment")).position, 0);
    EXPECT_EQ(model.lastUpdated(), "yesterday");
}

TEST(Fill, OnlyParameterSets) {
    ProgramModel model;
    std::string data = SimProgram();
    // The first three characters hold the upload's type; "003" makes it no parameter set, so Fill
    // reads no entry and the model's full send equals a fresh model's.
    data.replace(0, 3, "003");
    const FillReport report = model.Fill(data);
    EXPECT_FALSE(report.parameterSet);
    EXPECT_EQ(report.entriesRead, 0);
    EXPECT_EQ(model.FullSend(), ProgramModel().FullSend());
}

// The data may end anywhere; what lies behind it is never read. Each cut is
// a view into the whole program, so a read past the cut would take more.
TEST(Fill, NeverReadsPastItsData) {
    const std::string whole = SimProgram();
    // 11 is the length of "Sim program", so pastName is the first index behind the name's value.
    const std::size_t pastName = whole.find("Sim program") + 11;
    struct Case {
        std::string name;
        std::size_t cut;
        int entriesRead;
        bool cutShort;
        bool nameTaken;
    };
    // A cut at 3 leaves a whole type and no count, which is not cutShort; a cut within the count
    // or within the first 17-character head reads nothing; the name entry counts only once its
    // value is whole, so a cut one short of pastName reads 1 and takes no name.
    const Case cases[] = {
        {"empty", 0, 0, false, false},
        {"type only", 3, 0, false, false},
        {"count cut to 1", 5, 0, true, false},
        {"first head cut", 6 + 16, 0, true, false},
        {"name cut", pastName - 1, 1, true, false},
        {"name whole", pastName, 2, true, true},
        {"last value cut", whole.size() - 1, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramModel model;
        const FillReport report = model.Fill(std::string_view(whole).substr(0, c.cut));
        EXPECT_EQ(report.entriesRead, c.entriesRead);
        EXPECT_EQ(report.cutShort, c.cutShort);
        EXPECT_EQ(model.value(Id("EpsetName")).text, c.nameTaken ? "Sim program" : "");
        EXPECT_EQ(model.value(Id("EbatchSize")).mark, Mark::Plain);  // the last entry, cut or beyond
    }
}

TEST(Fill, CountLargerOrSmallerThanTheEntries) {
    // A count of 20 over 13 entries reads all 13 and takes the last, but reports cutShort; a count
    // of 2 stops after two entries, so EpsetId, which comes later, stays Plain.
    std::string more = SimProgram();
    more.replace(3, 3, "020");
    ProgramModel model;
    const FillReport report = model.Fill(more);
    EXPECT_EQ(report.entriesRead, 13);
    EXPECT_TRUE(report.cutShort);
    EXPECT_EQ(model.value(Id("EbatchSize")).text, "5");

    std::string fewer = SimProgram();
    fewer.replace(3, 3, "002");
    ProgramModel two;
    EXPECT_EQ(two.Fill(fewer).entriesRead, 2);
    EXPECT_EQ(two.value(Id("EpsetId")).mark, Mark::Plain);
}

// A new upload overwrites what it carries and leaves the rest, marks included.
TEST(Fill, OverwritesOnlyWhatItCarries) {
    ProgramModel model;
    model.Fill(SimProgram());
    // EtqMin, which no upload carries, keeps its edit and its Maroon mark; EtqTarget's edit is
    // replaced by the uploaded "25.0" and its mark returns to Green.
    model.EditText(Id("EtqMin"), "3");
    model.EditText(Id("EtqTarget"), "30");
    model.Fill(SimProgram('3'));
    EXPECT_EQ(model.value(Id("EtqTarget")).text, "25.0");
    EXPECT_EQ(model.value(Id("EtqTarget")).mark, Mark::Green);
    EXPECT_EQ(model.value(Id("EtqMin")).mark, Mark::Maroon);
    EXPECT_EQ(model.value(Id("EpsetId")).text, "3");
    // fromController holds the value last uploaded for a control and is empty for EtqMin, which no
    // upload has carried.
    EXPECT_FALSE(model.fromController(Id("EtqMin")));
    EXPECT_EQ(model.fromController(Id("EtqTarget"))->value, "25.0");
}

// The dynamic set's name is refused until its id is set, yet the typed text is kept unmarked;
// setting the id withdraws a pending dynamic send and marks Maroon. ESoftStop has no position 2
// and takes no typed text, and EtqMin takes no selection.
TEST(Edits, MarksAndTheDynamicSetsIdentity) {
    ProgramModel model;
    model.Fill(SimProgram());
    for (std::string_view control : {"EpsetId", "EpsetName"}) {
        EXPECT_EQ(model.EditText(Id(control), "4").error, "");
        EXPECT_EQ(model.value(Id(control)).mark, Mark::Green) << control;  // no change mark of their own
    }
    EXPECT_EQ(model.SelectEntry(Id("EToolType"), 3).error, "");
    EXPECT_EQ(model.value(Id("EToolType")).mark, Mark::Green);

    const EditOutcome early = model.EditText(Id("EDynPsetName"), "Dyn");
    EXPECT_EQ(early.error, "You must set the Dynamic Pset Id first");
    EXPECT_EQ(model.value(Id("EDynPsetName")).mark, Mark::Plain);
    EXPECT_EQ(model.value(Id("EDynPsetName")).text, "Dyn");

    const EditOutcome id = model.EditText(Id("EDynPsetId"), "9");
    EXPECT_TRUE(id.dynamicSendWithdrawn);
    EXPECT_EQ(model.value(Id("EDynPsetId")).mark, Mark::Maroon);
    EXPECT_EQ(model.EditText(Id("EDynPsetName"), "Dyn").error, "");
    EXPECT_EQ(model.value(Id("EDynPsetName")).mark, Mark::Maroon);

    EXPECT_NE(model.SelectEntry(Id("ESoftStop"), 2).error, "");
    EXPECT_NE(model.EditText(Id("ESoftStop"), "1").error, "");
    EXPECT_NE(model.SelectEntry(Id("EtqMin"), 0).error, "");
    EXPECT_EQ(model.value(Id("ESoftStop")).mark, Mark::Plain);
}

}  // namespace
}  // namespace vantrel::programming
