// The preview lists exactly what a send writes.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "programming/program_model.h"

namespace vantrel::programming {
namespace {

using test::DownloadEntries;
using test::Id;
using test::ReadEntries;
using test::SimProgram;

// Fills from set 2 of the simulated program, then edits two fields, so the changed preview holds
// five entries. In the Step 2 Speed entry, "2500" is the uploaded value and the typed "30" goes
// out as "3000", in hundredths under unit "800" labelled "0.01 %".
TEST(Preview, ShowsTheControllersValueBesideTheValueSent) {
    ProgramModel model;
    model.Fill(SimProgram('2'));
    model.EditText(Id("EtqTarget"), "30");
    model.EditText(Id("EStep2Speed"), "30");
    const std::vector<PreviewEntry> preview = model.Preview(SendKind::Changed);
    ASSERT_EQ(preview.size(), 5u);

    const PreviewEntry& speed = preview[4];
    EXPECT_EQ(speed.pid, 2052);
    EXPECT_EQ(speed.step, 2);
    EXPECT_EQ(speed.caption, "Step 2 Speed:");
    ASSERT_TRUE(speed.fromController);
    EXPECT_EQ(speed.fromController->value, "2500");
    EXPECT_EQ(speed.sentValue, "3000");
    EXPECT_EQ(speed.unit, "800");
    EXPECT_EQ(speed.unitText, "0.01 %");

    // The torque entry shows the controller's "25.0" with its uploaded unit "001", but sends the
    // typed "30" as it stands.
    const PreviewEntry& torque = preview[3];
    EXPECT_EQ(torque.control, Id("EtqTarget"));
    EXPECT_EQ(torque.caption, "Torque Target:");
    EXPECT_EQ(torque.fromController->value, "25.0");
    EXPECT_EQ(torque.fromController->unit, "001");
    EXPECT_EQ(torque.sentValue, "30");
}

TEST(Preview, AgreesWithEverySend) {
    ProgramModel model;
    model.Fill(SimProgram());
    model.EditText(Id("EAbortTime"), "Gr\xC3\xBC\xC3\x9F" "e");
    model.EditText(Id("EVinNumber"), "VIN");
    model.SelectEntry(Id("SpeedUnit"), 1);
    struct Kind {
        SendKind kind;
        std::vector<test::SentEntry> sent;
    };
    // Each send kind is compared with the text it produces, entry by entry and in order. The
    // dynamic send's text is read past a 3-character prefix rather than the download's 6.
    const Kind kinds[] = {
        {SendKind::Full, DownloadEntries(model.FullSend())},
        {SendKind::Changed, DownloadEntries(model.ChangedSend())},
        {SendKind::Dynamic, ReadEntries(model.DynamicSelectionSend().downloadText, 3)},
    };
    for (const Kind& kind : kinds) {
        const std::vector<PreviewEntry> preview = model.Preview(kind.kind);
        ASSERT_EQ(preview.size(), kind.sent.size());
        for (std::size_t i = 0; i < preview.size(); ++i) {
            SCOPED_TRACE(preview[i].caption);
            EXPECT_EQ(preview[i].pid, kind.sent[i].pid);
            EXPECT_EQ(preview[i].step, kind.sent[i].step);
            EXPECT_EQ(preview[i].unit, kind.sent[i].unit);
            // EAbortTime was typed as UTF-8. The sent text carries it one byte per character
            // (0xFC, 0xDF), so only here does the sent value differ from the preview's.
            if (preview[i].control == Id("EAbortTime"))
                EXPECT_EQ(kind.sent[i].value, "Gr\xFC\xDF" "e");  // the preview shows it as typed
            else
                EXPECT_EQ(preview[i].sentValue, kind.sent[i].value);
        }
    }
}

}  // namespace
}  // namespace vantrel::programming
