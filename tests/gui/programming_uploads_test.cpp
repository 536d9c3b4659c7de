// The classic parameter-set download, the dynamic job and the upload views of
// a session window against the simulator: what goes on the line, what the
// views show of what came back, and what is refused.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "programming/windows/number_edit.h"
#include "protocol/comm_thread.h"
#include "session/windows/session_window.h"
#include "support/table_cells.h"
#include "support/tab_fixture.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// Data a Pset download carries when its dialog is accepted untouched; the tests compare both the
// sent data and the recorded schedule row with it whole.
constexpr char kInitialPset[] =
    "000001010100102Enter Name               03104000500300006005000079999900800000090999910000001100250012002500130005"
    "001400030015100001604000170218100019000200202100030022000002309999240";
// Data a dynamic job carries with the one component `AnswerDynamicJob` enters under revision 1 and
// no batch count; it is compared whole.
constexpr char kDynamicJob[] =
    "01000702AB                       03010401:005:0:03:00;0510610700800901011101200001300000140000150161170180190";

// Collects every row's text in display order; an empty list gives an empty `QStringList`.
QStringList Lines(QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

// The user replaces a field's text by typing into it (a line edit, a number
// edit, or the edit of a list).
void Type(QWidget* dialog, const char* name, const QString& text) {
    // A combo with an editable line takes the typing through its line edit, so the casts below
    // then apply to that edit. Selecting all before the backspace clears the old text, so the
    // typed text replaces it instead of being appended.
    auto* field = Child<QWidget>(dialog, name);
    if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit()) field = list->lineEdit();
    if (auto* number = qobject_cast<programming::NumberEdit*>(field)) number->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Dialog answers are installed in `answers` under a dialog's object name and return the code the
// dialog ends with.
class ProgrammingUploads : public TabFixture {
protected:
    // A view answered by reading what it shows, then closed.
    struct Shown {
        // Read from the dialog's window title.
        QString title;
        // Label texts keyed by the label's object name.
        std::map<QString, QString> texts;
        // Stays empty when no list name was given.
        QStringList lines;
    };

    // `into` is captured by reference, so the `Shown` must still exist when the view opens;
    // `labels` is copied into the answer. A null list name skips the list. Returning `Accepted`
    // closes the view.
    Answer Read(Shown& into, std::vector<const char*> labels, const char* list) {
        return [&into, labels, list](QDialog* dialog) {
            into.title = dialog->windowTitle();
            for (const char* label : labels) into.texts[label] = Child<QLabel>(dialog, label)->text();
            if (list) into.lines = Lines(Child<QListWidget>(dialog, list));
            return int(QDialog::Accepted);
        };
    }

    // Asks for an upload as its request button would, and waits for its view button.
    void Upload(const std::string& request, const std::vector<std::string>& arguments, const char* viewButton) {
        // Sent straight through the window, not by clicking, so no request dialog is involved.
        window->Send(request, arguments);
        // The view button's enabling is the sign that the reply is in.
        ASSERT_TRUE(WaitUntil([&] { return Child<QPushButton>(window.get(), viewButton)->isEnabled(); }));
    }

    // Chooses the revision by its text in the `TMIDRev` dialog's list, then presses Ok.
    Answer Revision(const QString& revision) {
        return [revision](QDialog* dialog) {
            auto* list = Child<QComboBox>(dialog, "ComboBox1");
            list->setCurrentIndex(list->findText(revision));
            return Press(dialog, "Ok");
        };
    }

    // One component through "Job Component", then OK on the job.
    void AnswerDynamicJob(const QString& batchCount = {}) {
        // Channel 1, id 5, batch size 3. The batch count is typed only when one is given, so the
        // default call leaves that field as the dialog shows it.
        answers["TjobCompForm"] = [batchCount](QDialog* dialog) {
            Type(dialog, "chanId", "1");
            Type(dialog, "id", "5");
            Type(dialog, "batchSize", "3");
            if (!batchCount.isEmpty()) Type(dialog, "batchCount", batchCount);
            return Press(dialog, "Button1");
        };
        // Installed together with the component answer above, since clicking `Button1` opens the
        // component dialog while this one is still open.
        answers["TDynamicJobForm"] = [](QDialog* dialog) {
            Press(dialog, "Button2");  // "Clear All": the window keeps its components between openings
            Type(dialog, "jobNbr", "7");
            Type(dialog, "jobName", "AB");
            // The click runs the `TjobCompForm` answer before Ok ends the job dialog.
            Child<QPushButton>(dialog, "Button1")->click();
            return Press(dialog, "Ok");
        };
    }

    // Received telegrams of one MID, in arrival order.
    std::vector<sim::ReceivedTelegram> All(int mid) {
        std::vector<sim::ReceivedTelegram> all;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) all.push_back(telegram);
        return all;
    }
};

// One dialog name, `TpsetIdForm`, serves the Pset, job and mode lists. Each click therefore gets a
// fresh `Read` into its own `Shown`.
TEST_F(ProgrammingUploads, TheListViewsShowTheKeptLists) {
    Connect();
    // The lists are kept before their buttons are enabled on this thread.
    ASSERT_TRUE(WaitUntil([&] {
        return Child<QPushButton>(window.get(), "pview")->isEnabled() &&
               Child<QPushButton>(window.get(), "jview")->isEnabled();
    }));
    Shown psets, jobs, modes;
    answers["TpsetIdForm"] = Read(psets, {"no", "psets"}, "PsetList");
    Click("pview");
    EXPECT_EQ(psets.title, "Available Psets and Msets");
    EXPECT_EQ(psets.texts["no"], "3");
    EXPECT_EQ(psets.texts["psets"], "1,2,3.");
    EXPECT_EQ(psets.lines, (QStringList{" ID = 1", " ID = 2", " ID = 3"}));

    // Replacing the answer keeps the job list out of `psets`.
    answers["TpsetIdForm"] = Read(jobs, {"no", "psets"}, "PsetList");
    Click("jview");
    EXPECT_EQ(jobs.title, "Available Job");
    EXPECT_EQ(jobs.texts["psets"], "1,2,3.");

    // The mode list needs its upload first; the Pset and job lists are in after connecting.
    Upload("mode-id-upload", {}, "modeview");
    answers["TpsetIdForm"] = Read(modes, {"no", "psets"}, "PsetList");
    Click("modeview");
    EXPECT_EQ(modes.title, "Available Modes");
    EXPECT_EQ(modes.texts["psets"], "1,2,3.");
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    // One window per kind, each a child of the session window.
    EXPECT_EQ(window->findChildren<QDialog*>("TpsetIdForm").size(), 3);
}

// Torque limits come back as text with two decimals, as "30.50" shows.
TEST_F(ProgrammingUploads, TheDataViewsShowTheUploadsWithTheirHundredths) {
    Connect();
    Upload("pset-data-upload", {"1"}, "PsetDataView");
    Shown pset;
    answers["TPsetDataForm"] = Read(pset, {"VPsetId", "VPsetName", "VTqMin", "VTqMax", "VRotation"}, nullptr);
    Click("PsetDataView");
    EXPECT_EQ(pset.title, "Pset Data");
    EXPECT_EQ(pset.texts["VTqMin"], "30.50");
    EXPECT_EQ(pset.texts["VTqMax"], "50.00");
    EXPECT_EQ(pset.texts["VRotation"], "CW");

    Upload("mode-data-upload", {"1"}, "modeDataView");
    Shown mode;
    answers["TmodeDataF"] = Read(mode, {"labelModeId", "labelModeName", "labelNoBolts"}, "modeData");
    Click("modeDataView");
    EXPECT_EQ(mode.title, "Mode data upload");
    EXPECT_EQ(mode.texts["labelModeName"], "Sim mode");
    // A header row, a blank line, then one row per bolt.
    EXPECT_EQ(mode.lines, (QStringList{"BoltNumber:     PsetId:          Channel Id:          Bolt Name:", "",
                                       "0001            001              001                  Bolt 1"}));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
}

// Both views are uploaded first, so both buttons can still be enabled after the connection ends.
TEST_F(ProgrammingUploads, ViewsLeftEnabledAfterADisconnectSayTheirDataIsGone) {
    Connect();
    Upload("mode-id-upload", {}, "modeview");
    Upload("mode-data-upload", {"1"}, "modeDataView");
    controller->CloseConnections();
    // Clicking before the session has ended would still find the data.
    ASSERT_TRUE(WaitUntil([&] { return !window->engine(); }));
    for (const char* view : {"modeview", "modeDataView"}) {
        // A button left disabled gives no error, and the expected list below would then be short.
        if (Child<QPushButton>(window.get(), view)->isEnabled()) Click(view);
    }
    EXPECT_EQ(prompts.errors, (QStringList{"Mode Id not present", "Mode data not present"}));
}

// The view button starts disabled and is enabled only by the job data reply.
TEST_F(ProgrammingUploads, JobDataFillsItsWindow) {
    Connect();
    auto* view = Child<QPushButton>(window.get(), "JobDataView");
    ASSERT_FALSE(view->isEnabled());
    window->Send("job-data-upload", {"1"});
    ASSERT_TRUE(WaitUntil([&] { return view->isEnabled(); }));
    EXPECT_EQ(window->session().statusText(kEventPanel), "Job data Ack");
    view->click();
    // Found as a child of the session window and visible after `click()` returns, so the view is
    // shown without blocking.
    auto* jobData = window->findChild<QDialog*>("TJobDataForm");
    ASSERT_NE(jobData, nullptr);
    EXPECT_TRUE(jobData->isVisible());
    EXPECT_EQ(Child<QLineEdit>(jobData, "EJobName")->text().trimmed(), "Simulated job");
    EXPECT_EQ(Child<QLineEdit>(jobData, "EJobType")->text(), "free order");
    auto* grid = Child<QTableWidget>(jobData, "grid");
    EXPECT_EQ(RowTexts(*grid, 0), (QStringList{"01", "001", "Yes", "05", "N/A", "N/A", "N/A"}));
}

TEST_F(ProgrammingUploads, PsetDownSendsTheClassicSetUnderTheRevisionChosen) {
    Connect();
    answers["TDownloadPsetForm"] = [](QDialog* dialog) { return Press(dialog, "Ok"); };
    Click("psetDownload");
    // `Await(25)` takes the first MID 25 telegram; `Await(25, 2)` below takes the second.
    const sim::ReceivedTelegram sent = Await(25);
    // The 20-character header is compared whole.
    EXPECT_EQ(sent.bytes.substr(0, 20), "020300250000    00  ");
    EXPECT_EQ(DataOf(sent), kInitialPset);
    // Waiting for the reply keeps it from arriving while the next dialog is open.
    ASSERT_TRUE(WaitUntil([&] { return window->session().statusText(kEventPanel) == "Command Accepted"; }));

    // A red field is refused with its message and nothing goes out.
    answers["TDownloadPsetForm"] = [](QDialog* dialog) {
        // This value is refused. The later `Await(25, 2)` and the count of 2 show that no telegram
        // went out for it.
        Type(dialog, "EtqMax", "10000");
        return Press(dialog, "Ok");
    };
    Click("psetDownload");
    EXPECT_EQ(prompts.errors, QStringList{"Invalid Tq max"});
    // Decimals are exact whatever the separator: 0,29 is 29 hundredths.
    answers["TDownloadPsetForm"] = [](QDialog* dialog) {
        Type(dialog, "EtqMax", "50,00");
        Type(dialog, "EtqMin", "0,29");
        auto* revision = Child<QComboBox>(dialog, "MIDrev");
        revision->setCurrentIndex(revision->findText("2"));
        return Press(dialog, "Ok");
    };
    Click("psetDownload");
    // The count of 2 means the refused attempt sent nothing.
    const sim::ReceivedTelegram second = Await(25, 2);
    EXPECT_EQ(second.revision, 2);
    // A fixed offset into the data, so a change to the field layout moves this check.
    EXPECT_EQ(DataOf(second).substr(47, 8), "05000029");
    EXPECT_EQ(controller->receivedCount(25), 2);
}

TEST_F(ProgrammingUploads, DynamicJobSendsItsComponentsInTheRevisionAsked) {
    Connect();
    answers["TMIDRev"] = Revision("1");
    AnswerDynamicJob();
    Click("DynamicJob");
    const sim::ReceivedTelegram sent = Await(140);
    EXPECT_EQ(sent.bytes.substr(0, 20), "012901400010    00  ");
    EXPECT_EQ(DataOf(sent), kDynamicJob);
    ASSERT_TRUE(WaitUntil([&] { return window->session().statusText(kEventPanel) == "Command Accepted"; }));

    // Revision 999 and a batch count of 4 both change what is sent: the header differs from the
    // first one and the component gains a field.
    answers["TMIDRev"] = Revision("999");
    AnswerDynamicJob("4");
    Click("DynamicJob");
    const sim::ReceivedTelegram counted = Await(140, 2);
    EXPECT_EQ(counted.bytes.substr(0, 20), "013201409990    00  ");
    // Found by substring, since only the component with its batch count is checked here.
    EXPECT_NE(DataOf(counted).find("0401:005:0:03:00:04;05"), std::string::npos) << DataOf(counted);

    // A job number out of range is refused before anything is built.
    answers["TMIDRev"] = Revision("1");
    // Ok without `Button1`, so the component answer is never used.
    answers["TDynamicJobForm"] = [](QDialog* dialog) {
        Type(dialog, "jobNbr", "0");
        return Press(dialog, "Ok");
    };
    Click("DynamicJob");
    EXPECT_EQ(prompts.errors, QStringList{"Invalid Job Number!"});
    // Still 2: the refused job built and sent nothing.
    EXPECT_EQ(controller->receivedCount(140), 2);
}

TEST_F(ProgrammingUploads, AddMidRecordsTheDownloadsInsteadOfSendingThem) {
    Connect();
    // With this box checked, both downloads become schedule rows.
    Child<QCheckBox>(window.get(), "SeqExeAddMID")->setChecked(true);
    answers["TDownloadPsetForm"] = [](QDialog* dialog) { return Press(dialog, "Ok"); };
    answers["TMIDRev"] = Revision("1");
    AnswerDynamicJob();
    Click("psetDownload");
    Click("DynamicJob");
    ASSERT_TRUE(WaitUntil([&] { return window->session().scheduleRows().size() == 2; }));
    const std::vector<ScheduleRow> rows = window->session().scheduleRows();
    EXPECT_EQ(rows[0].mid, 25);
    // The untouched Pset dialog records revision 0.
    EXPECT_EQ(rows[0].revision, 0);
    // The recorded data is exactly what would have been sent.
    EXPECT_EQ(rows[0].data, kInitialPset);
    EXPECT_EQ(rows[1].mid, 140);
    EXPECT_EQ(rows[1].data, kDynamicJob);
    for (const ScheduleRow& row : rows) EXPECT_EQ(row.expectedReply, 5);
    // The simulator received neither MID.
    for (const int mid : {25, 140}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
}

}  // namespace
}  // namespace vantrel::testing
