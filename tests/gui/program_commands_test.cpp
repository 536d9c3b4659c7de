// Parameter-set programming from a session window against the simulator: the
// program window from the Upload tab (MID 2500), the dynamic parameter-set
// selection (MID 0010, the program by MID 0006, then MID 2505), a parameter set
// within a dynamic job (MID 2504), "Add MID " and the repeats of refusals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "programming/windows/program_pset.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/choosers.h"
#include "protocol/session_window.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// The program entries of a set of the simulator that every send writes:
// tool type, name and number.
std::string IdentityEntries(int pset) {
    return "01203001010000000" "1" "01001011040000000" "Sim program" "01000001010000000" + std::to_string(pset);
}

void Type(QDialog* dialog, const char* field, const QString& text) {
    QLineEdit* edit = Child<QLineEdit>(dialog, field);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The generic choosers take only what the user selects: with the keyboard.
void KeyDown(QDialog* dialog, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(Child<QComboBox>(dialog, "sel"), Qt::Key_Down);
}

int RevisionOne(QDialog* dialog) {
    auto* list = Child<QComboBox>(dialog, "ComboBox1");
    list->setCurrentIndex(list->findText("1"));
    return Press(dialog, "Ok");
}

class ProgramCommands : public TabFixture {
protected:
    QPushButton* Button(const char* name) { return Child<QPushButton>(window.get(), name); }
    programming::ProgramPset& Program() { return *programming::ProgramPset::Of(*window); }
    QString Status() { return window->session().statusText(kEventPanel); }
    std::vector<sim::ReceivedTelegram> All(int mid) {
        std::vector<sim::ReceivedTelegram> found;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) found.push_back(telegram);
        return found;
    }

    // The program of a set as the generic data request brings it.
    void LoadProgram(int pset) {
        const int before = controller->receivedCount(6);
        window->Send("generic-data-request", {"2501", "1", "000" + std::to_string(pset) + "001"});
        ASSERT_TRUE(WaitUntil([&] {
            return controller->receivedCount(6) == before + 1 && Button("prpsetdataview")->isEnabled() &&
                   Program().model().value("EpsetId")->text == std::to_string(pset);
        }));
    }

    // The dynamic selection's dialogs answered as a user goes through them:
    // revision 1, the program request as offered, the set chooserDown entries
    // below the first.
    void AnswerDynamicSelection(int chooserDown) {
        answers["TMIDRev"] = RevisionOne;
        answers["TGDataReq"] = [](QDialog* dialog) { return Press(dialog, "OkBtn"); };
        answers["TgenPsetSelection"] = [chooserDown](QDialog* dialog) {
            KeyDown(dialog, chooserDown);
            return Press(dialog, "Button1");
        };
    }
};

TEST_F(ProgramCommands, TheDynamicSelectionSendsTheChangedValuesOfTheProgramItAskedFor) {
    Connect();
    EXPECT_TRUE(Button("DynPsetSel")->isEnabled());
    EXPECT_EQ(Button("DynPsetSel")->toolTip(), "MID 2505 Dynamic Pset Selection");
    EXPECT_FALSE(Button("prpsetdataview")->isEnabled());
    AnswerDynamicSelection(1);
    QString requestedEntry;
    answers["TGDataReq"] = [&](QDialog* dialog) {
        if (requestedEntry.isEmpty()) requestedEntry = Child<QComboBox>(dialog, "RequestMID")->currentText();
        return Press(dialog, "OkBtn");
    };
    QStringList visible;
    answers["TDownLoadPrPset"] = [&](QDialog* dialog) {
        // The program comes while the window is open.
        EXPECT_TRUE(WaitUntil([&] { return Child<QLineEdit>(dialog, "EpsetId")->text() == "2"; }));
        EXPECT_EQ(Child<QLineEdit>(dialog, "EStep1Speed")->text(), "50");
        EXPECT_EQ(Child<QLabel>(dialog, "LStep1SpeedUnit")->text(), "%");
        EXPECT_EQ(Child<QLineEdit>(dialog, "EtqTarget")->text(), "25.0");
        EXPECT_EQ(Child<QLineEdit>(dialog, "EtqTarget")->property("mark"), "green");
        EXPECT_EQ(Child<QLineEdit>(dialog, "EPsetLastUpdated")->text(), "2026-01-01:00:00:00");
        EXPECT_EQ(Child<QComboBox>(dialog, "ERotationDirection")->currentText(), "CW");
        EXPECT_EQ(Child<QComboBox>(dialog, "TighteningControlType")->currentText(), "TQCON_ANGMON");
        for (const char* name : {"SendChanged", "SendProgramPset", "EDynPsetId", "SendDynPsetSel"})
            if (Child<QWidget>(dialog, name)->isVisibleTo(dialog)) visible << name;
        Type(dialog, "EtqTarget", "30");
        EXPECT_EQ(Child<QLineEdit>(dialog, "EtqTarget")->property("mark"), "maroon");
        return Press(dialog, "SendDynPsetSel");
    };
    Click("DynPsetSel");

    EXPECT_EQ(controller->receivedCount(10), 2);  // the list asked for again
    EXPECT_EQ(requestedEntry, "Var Pset Data MID 2501");
    EXPECT_EQ(DataOf(Await(6)), "2501001070002001");
    EXPECT_EQ(visible, QStringList{"SendDynPsetSel"});
    const sim::ReceivedTelegram selection = Await(2505);
    EXPECT_EQ(selection.revision, 1);
    EXPECT_EQ(DataOf(selection), "002004" + IdentityEntries(2) + "02000002030010000" "30");
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Select Dynamic Pset/Program Accepted"; }));
    EXPECT_EQ(shown, QStringList({"TMIDRev", "TGDataReq", "TgenPsetSelection", "TGDataReq", "TDownLoadPrPset"}));
    EXPECT_TRUE(Button("prpsetdataview")->isEnabled());
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

// The chooser writes only a selection: the set it offers first, accepted as
// it is, is the one asked for all the same.
TEST_F(ProgramCommands, TheDynamicSelectionAsksForTheSetTheChooserOffersFirst) {
    Connect();
    AnswerDynamicSelection(0);
    answers["TDownLoadPrPset"] = [&](QDialog* dialog) {
        EXPECT_TRUE(WaitUntil([&] { return Child<QLineEdit>(dialog, "EpsetId")->text() == "1"; }));
        return int(QDialog::Rejected);
    };
    Click("DynPsetSel");
    EXPECT_EQ(DataOf(Await(6)), "2501001070001001");
    EXPECT_EQ(controller->receivedCount(2505), 0);  // cancelled
}

TEST_F(ProgramCommands, TheDynamicSelectionEndsWithACancelledRevisionAndWithoutAConnectionDoesNothing) {
    Connect();
    Click("DynPsetSel");  // "Options" cancelled
    EXPECT_EQ(shown, QStringList{"TMIDRev"});
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    // Both stay usable after the connection: they do nothing without one.
    EXPECT_TRUE(Button("DynPsetSel")->isEnabled());
    shown.clear();
    Click("DynPsetSel");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(controller->receivedCount(10), 1);
    EXPECT_EQ(controller->receivedCount(6), 0);
}

TEST_F(ProgramCommands, TheProgramViewSendsTheChangedValuesAndTheControllerKeepsThem) {
    Connect();
    EXPECT_EQ(Button("prpsetdataview")->text(), "ViewDownLoad Program Pset Data");
    LoadProgram(2);
    QStringList visible;
    answers["TDownLoadPrPset"] = [&](QDialog* dialog) {
        for (const char* name : {"SendChanged", "SendProgramPset", "EDynPsetId", "SendDynPsetSel"})
            if (Child<QWidget>(dialog, name)->isVisibleTo(dialog)) visible << name;
        Type(dialog, "EtqTarget", "30");
        return Press(dialog, "SendChanged");
    };
    Click("prpsetdataview");
    EXPECT_EQ(visible, QStringList({"SendChanged", "SendProgramPset", "EDynPsetId"}));
    const sim::ReceivedTelegram download = Await(2500);
    EXPECT_EQ(download.revision, 1);
    EXPECT_EQ(DataOf(download), "001004" + IdentityEntries(2) + "02000002030010000" "30");
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Program/Pset data download Accepted"; }));

    // The next upload of the set carries what was written: green now.
    window->Send("generic-data-request", {"2501", "1", "0002001"});
    ASSERT_TRUE(WaitUntil([&] { return Program().model().value("EtqTarget")->mark == programming::Mark::Green; }));
    EXPECT_EQ(Program().model().value("EtqTarget")->text, "30");

    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    EXPECT_TRUE(Button("prpsetdataview")->isEnabled());
    shown.clear();
    Click("prpsetdataview");  // nothing without a connection
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(controller->receivedCount(2500), 1);
}

TEST_F(ProgramCommands, APsetWithinADynamicJobIsChosenFromTheUploadedList) {
    Connect();
    QString caption;
    answers["TpsetForm"] = [&](QDialog* dialog) {
        caption = dialog->windowTitle();
        Child<QComboBox>(dialog, "sel")->setCurrentIndex(1);
        return Press(dialog, "Button1");
    };
    Click("SelDynJobPset");
    EXPECT_EQ(caption, "Pset Selection");
    const sim::ReceivedTelegram selection = Await(2504);
    EXPECT_EQ(DataOf(selection), "002");
    EXPECT_EQ(selection.revision, 1);
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Select Pset within an dynamic Job Accepted"; }));
}

TEST_F(ProgramCommands, WithoutAParameterSetListNoSetIsOfferedOrSent) {
    Connect([](sim::ControllerSimulator& controller) { controller.RefuseMid(10, 79); });
    ASSERT_TRUE(WaitUntil([&] { return window->session().statusText({3, 0}) == "Command failed"; }));
    Click("SelDynJobPset");
    EXPECT_EQ(prompts.errors, QStringList{"Pset Id not present. Upload Pset Id before select"});
    EXPECT_TRUE(shown.isEmpty());

    // The dynamic selection meets the same error at its program request; its
    // window opens over what the session holds.
    prompts.errors.clear();
    AnswerDynamicSelection(0);
    Click("DynPsetSel");
    EXPECT_EQ(prompts.errors, QStringList{"Pset Id not present. Upload Pset Id before select"});
    EXPECT_EQ(shown, QStringList({"TMIDRev", "TGDataReq", "TDownLoadPrPset"}));
    for (const int mid : {6, 2504, 2505}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
}

TEST_F(ProgramCommands, AddMidPutsTheProgrammingSendsIntoTheSchedule) {
    Connect();
    LoadProgram(2);
    Child<QCheckBox>(window.get(), "SeqExeAddMID")->setChecked(true);
    AnswerDynamicSelection(1);
    answers["TDownLoadPrPset"] = [](QDialog* dialog) {
        const bool dynamic = Child<QWidget>(dialog, "SendDynPsetSel")->isVisibleTo(dialog);
        return Press(dialog, dynamic ? "SendDynPsetSel" : "SendChanged");
    };
    answers["TpsetForm"] = [](QDialog* dialog) { return Press(dialog, "Button1"); };
    const int requestsBefore = controller->receivedCount(6);
    Click("prpsetdataview");
    Click("SelDynJobPset");
    Click("DynPsetSel");

    const std::vector<ScheduleRow> expected{
        {2500, 1, "001003" + IdentityEntries(2), 5},
        {2504, 1, "001", 5},
        {10, 1, "", 11},  // the list request is recorded too
        {2505, 1, "002003" + IdentityEntries(2), 5},
    };
    ASSERT_TRUE(WaitUntil([&] { return window->session().scheduleRows().size() == expected.size(); }));
    const std::vector<ScheduleRow> rows = window->session().scheduleRows();
    for (std::size_t at = 0; at < rows.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(rows[at].mid, expected[at].mid);
        EXPECT_EQ(rows[at].revision, expected[at].revision);
        EXPECT_EQ(rows[at].data, expected[at].data);
        EXPECT_EQ(rows[at].expectedReply, expected[at].expectedReply);
    }
    // The program request cannot be recorded: it still goes out.
    EXPECT_EQ(DataOf(Await(6, requestsBefore + 1)), "2501001070002001");
    for (const int mid : {2500, 2504, 2505}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
}

// A repeat carries what the controller refused, not what the windows hold by
// the time it goes out. (Whatever the controller accepts meanwhile ends the
// repeats: the windows are changed and left without a send.)
TEST_F(ProgramCommands, ARefusedSelectionIsRepeatedWithTheBytesItWentOutWith) {
    constexpr int kToolNotReachable = 27;
    Connect();
    Child<QLineEdit>(window.get(), "EApplicationCommandTimeout")->setText("300");
    LoadProgram(2);
    AnswerDynamicSelection(1);
    QString typedTorque = "30";
    bool send = true;
    answers["TDownLoadPrPset"] = [&](QDialog* dialog) {
        Type(dialog, "EtqTarget", typedTorque);
        return send ? Press(dialog, "SendDynPsetSel") : Press(dialog, "Cancel");
    };
    int chosenSet = 1;
    answers["TpsetForm"] = [&](QDialog* dialog) {
        Child<QComboBox>(dialog, "sel")->setCurrentIndex(chosenSet);
        return send ? Press(dialog, "Button1") : Press(dialog, "Button2");
    };
    const struct {
        int mid;
        const char* button;
        std::function<void()> changeTheWindows;
        const char* givenUp;
    } cases[] = {
        {2505, "DynPsetSel",
         [&] {  // another torque in the program window
             typedTorque = "31";
             Click("prpsetdataview");
         },
         "Tool not reachable for Dynamic Pset selection"},
        {2504, "SelDynJobPset",
         [&] {  // the chooser every session shares on another set
             chosenSet = 2;
             Click("selPset");
         },
         "Tool not reachable for Pset in Dynamic Job"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mid);
        prompts.errors.clear();
        send = true;
        controller->RefuseMid(c.mid, kToolNotReachable);
        Click(c.button);
        const sim::ReceivedTelegram first = Await(c.mid);
        send = false;
        c.changeTheWindows();
        ASSERT_TRUE(WaitUntil([&] { return !prompts.errors.isEmpty(); }));
        EXPECT_EQ(prompts.errors, QStringList{c.givenUp});
        const std::vector<sim::ReceivedTelegram> sent = All(c.mid);
        ASSERT_EQ(sent.size(), 4u);  // the first and three repeats
        for (const sim::ReceivedTelegram& repeat : sent) EXPECT_EQ(repeat.bytes, first.bytes);
    }
    EXPECT_EQ(DataOf(All(2505).front()), "002004" + IdentityEntries(2) + "02000002030010000" "30");
    EXPECT_EQ(DataOf(All(2504).front()), "002");
    EXPECT_EQ(window->dialogs().Get<TpsetForm>().chosen(), 3);
    EXPECT_EQ(controller->receivedCount(2500), 0);
    EXPECT_EQ(controller->receivedCount(18), 0);
}

}  // namespace
}  // namespace vantrel::testing
