// The "Upload" tab of a session window against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

#include "protocol/comm_thread.h"
#include "session/windows/choosers.h"
#include "session/windows/session_window.h"
#include "session/windows/upload_tab.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/tab_fixture.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {


// A user choosing entries with the keyboard, as the generic choosers only
// take a user's selection.
void KeyDown(QDialog* dialog, int times) {
    // The chooser is shown only while its keys are pressed and is hidden again before the caller's
    // answer presses a button. Each of the `times` presses moves the "sel" selection one entry on
    // from where it stands, so two presses from the first entry land on the third.
    dialog->show();
    for (int i = 0; i < times; ++i) QTest::keyClick(Child<QComboBox>(dialog, "sel"), Qt::Key_Down);
    dialog->hide();
}

// Adds answers for the two dialogs most requests go through. The Revision answer writes what it
// saw into revisionTitle and noAckShown, so a test can check them after the click has returned.
class UploadTabTest : public TabFixture {
protected:
    // "Options": picks the revision and the no-ack flag; notes the title and the box.
    Answer Revision(const QString& revision, bool noAck = false) {
        // Captures this because it writes the fixture's fields. The revision is matched by its
        // text through findText, so "998" picks the entry whose text is 998, not the entry at
        // index 998.
        return [this, revision, noAck](QDialog* dialog) {
            revisionTitle = dialog->windowTitle();
            noAckShown = Child<QCheckBox>(dialog, "NoAckFlag")->isVisibleTo(dialog);
            auto* list = Child<QComboBox>(dialog, "ComboBox1");
            list->setCurrentIndex(list->findText(revision));
            Child<QCheckBox>(dialog, "NoAckFlag")->setChecked(noAck);
            return Press(dialog, "Ok");
        };
    }

    // "Select Pset": an entry of the list and a revision.
    static Answer Pick(int entry, const QString& revision, const QString& batch = {}) {
        // Captures by copy, because the answer runs after Pick has returned. An empty batch leaves
        // "bSize" as the dialog filled it in, and Button1 is pressed to finish.
        return [=](QDialog* dialog) {
            Child<QComboBox>(dialog, "sel")->setCurrentIndex(entry);
            auto* midrev = Child<QComboBox>(dialog, "midrev");
            midrev->setCurrentIndex(midrev->findText(revision));
            if (!batch.isEmpty()) Child<QLineEdit>(dialog, "bSize")->setText(batch);
            return Press(dialog, "Button1");
        };
    }

    // Only the Revision answer sets this. The request loop clears it before each case, so a case
    // that expects "Options" fails if the dialog was never shown.
    QString revisionTitle;
    // This is not cleared between cases. It is compared only together with revisionTitle, and the
    // same answer call writes both, so a stale value is never checked.
    bool noAckShown = false;
};

// One row of the request table: the button to click, the answer for each dialog keyed by the
// dialog's object name, and what the simulator must then receive.
struct RequestCase {
    const char* button;
    std::map<QString, Answer> answers;
    // The number the simulator counts received telegrams under. The case waits for this count to
    // grow by exactly one.
    int mid;
    int revision;
    bool noAck;
    // Compared with DataOf of the received telegram; it is empty where the request carries no
    // data.
    const char* data;
    std::optional<KeptKind> kept;  // a reply the engine keeps afterwards
    const char* revisionTitle;     // nullptr: "Options" is not asked
    bool noAckShown = false;
    int followUp = 0;              // a request the engine sends by itself on the reply
};

// The table runs in order on one connection, so later cases see whatever earlier replies left
// kept. The histogram's set list is read only after both PsetData cases have run.
TEST_F(UploadTabTest, RequestsGoOutWithTheirChoicesAndTheRepliesAreKept) {
    Connect();
    // Checked before the loop so that the modeId case proves its own reply is what keeps the Mode
    // ID list.
    ASSERT_FALSE(Kept(KeptKind::ModeIdList));
    bool oldResultRevisionShown = false;
    QStringList histogramSets;
    // Answers the old-result form directly. It records whether the form's revision box is visible,
    // types the id 4711 that the expected data ends with, picks the second revision entry and
    // presses Button2.
    const Answer oldResult = [&](QDialog* dialog) {
        oldResultRevisionShown = Child<QComboBox>(dialog, "ComboBox1")->isVisibleTo(dialog);
        Child<QLineEdit>(dialog, "id")->setText("4711");
        Child<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(1);
        return Press(dialog, "Button2");
    };
    // Copies every set the histogram form offers before choosing the third of them and the sixth
    // histogram type. The copy is compared only after the loop.
    const Answer histogram = [&](QDialog* dialog) {
        auto* sets = Child<QComboBox>(dialog, "psetId");
        histogramSets.clear();
        for (int i = 0; i < sets->count(); ++i) histogramSets << sets->itemText(i);
        sets->setCurrentIndex(2);
        Child<QComboBox>(dialog, "histoType")->setCurrentIndex(5);
        return Press(dialog, "Ok");
    };
    const RequestCase cases[] = {
        {"tool", {{"TMIDRev", Revision("2")}}, 40, 2, false, "", KeptKind::ToolData, "Options"},
        {"psetId", {{"TMIDRev", Revision("3", true)}}, 10, 3, true, "", std::nullopt, "Select revision of Pset ID",
         true, 30},
        {"jobId", {{"TMIDRev", Revision("2")}}, 30, 2, false, "", std::nullopt, "Select revision of Job ID"},
        {"TagData", {{"TMIDRev", Revision("998")}}, 260, 998, false, "", KeptKind::TagData, "Options"},
        {"modeId", {{"TMIDRev", Revision("1", true)}}, 2600, 1, true, "", KeptKind::ModeIdList,
         "Select revision of Mode ID", true},
        {"modeData", {{"TpsetForm", Pick(1, "2")}}, 2602, 2, false, "0002", KeptKind::ModeData, nullptr},
        {"PsetData", {{"TpsetForm", Pick(2, "1")}}, 12, 1, false, "003", KeptKind::PsetData, nullptr},
        {"PsetData", {{"TpsetForm", Pick(1, "3", "00000101")}}, 12, 3, false, "00200000101", KeptKind::PsetData,
         nullptr},
        {"jobData", {{"TpsetForm", Pick(2, "1")}}, 32, 1, false, "03", std::nullopt, nullptr},
        {"jobData", {{"TpsetForm", Pick(0, "2")}}, 32, 2, false, "0001", std::nullopt, nullptr},
        {"resData", {{"ToldResForm", oldResult}}, 64, 2, false, "0000004711", KeptKind::OldResult, nullptr},
        {"Histogram", {{"ThistoReqForm", histogram}}, 300, 1, false, "010030205", KeptKind::HistogramData, nullptr},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + c.data);
        // Replaces the whole answer map, so a dialog answered in an earlier case has no answer in
        // this one.
        answers = c.answers;
        revisionTitle.clear();
        // The count is taken before the click so that Await waits for this case's telegram and not
        // one already received. For example, the second PsetData case waits for a second telegram
        // 12.
        const int before = controller->receivedCount(c.mid);
        // Read only when the case expects a follow-up. The psetId case waits for telegram 30 to
        // arrive one more time without jobId being clicked.
        const int followUpsBefore = c.followUp ? controller->receivedCount(c.followUp) : 0;
        Click(c.button);
        const sim::ReceivedTelegram sent = Await(c.mid, before + 1);
        EXPECT_EQ(sent.revision, c.revision);
        EXPECT_EQ(sent.noAck, c.noAck);
        EXPECT_EQ(DataOf(sent), c.data);
        if (c.revisionTitle) {
            EXPECT_EQ(revisionTitle, c.revisionTitle);
            EXPECT_EQ(noAckShown, c.noAckShown);
        }
        if (c.kept) {
            // The reply comes after the request, so the kept entry is polled for instead of
            // checked at once.
            EXPECT_TRUE(WaitUntil([&] { return Kept(*c.kept).has_value(); }));
        }
        if (c.followUp) {
            EXPECT_TRUE(WaitUntil([&] { return controller->receivedCount(c.followUp) == followUpsBefore + 1; }));
        }
        // Some requests show the shared revision dialog under their own title, such as "Select
        // revision of Pset ID". Each request must leave the dialog titled "Options" for the next
        // one.
        EXPECT_EQ(window->midRevision().windowTitle(), "Options");
    }
    EXPECT_TRUE(oldResultRevisionShown);
    EXPECT_EQ(histogramSets, QStringList({"1", "2", "3"}));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

TEST_F(UploadTabTest, WithoutTheKeptListsTheRequestsShowTheirErrorsAndSendNothing) {
    // The simulator refuses telegram 10 with 79, so the session reports "Command failed" and never
    // keeps the short Pset ID list. The table expects the Job and Mode ID errors as well.
    Connect([](sim::ControllerSimulator& controller) { controller.RefuseMid(10, 79); });
    ASSERT_TRUE(WaitUntil([&] { return window->session().statusText({3, 0}) == "Command failed"; }));
    ASSERT_FALSE(Kept(KeptKind::PsetIdListShort));
    int requestedEntry = 0;
    // Sets the generic request's entry for each case. Buttons other than GenericDataRequest have
    // entry 0 in the table.
    answers["TGDataReq"] = [&](QDialog* dialog) {
        Child<QComboBox>(dialog, "RequestMID")->setCurrentIndex(requestedEntry);
        return Press(dialog, "OkBtn");
    };
    const struct {
        const char* button;
        int entry;
        const char* error;
    } cases[] = {
        {"selPset", 0, "Pset Id not present. Upload Pset Id before select"},
        {"PsetData", 0, "Pset Id not present. Upload Pset Id before select"},
        {"Histogram", 0, "Pset Id not present. Upload Pset Id before reset"},
        {"jobData", 0, "Job Id not present. Upload Job Id before select"},
        {"modeData", 0, "Mode Id not present. Upload Mode Id before select"},
        {"GenericDataRequest", 3, "Pset Id not present. Upload Pset Id before select"},
        {"GenericDataRequest", 10, "Pset Id not present. Upload Pset Id before select"},
        {"GenericDataRequest", 7, "Job Id not present. Upload Job Id before select"},
        {"GenericDataRequest", 11, "Job Id not present. Upload Job Id before select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.entry));
        prompts.errors.clear();
        shown.clear();
        requestedEntry = c.entry;
        Click(c.button);
        EXPECT_EQ(prompts.errors, QStringList{c.error});
        // Only the generic cases use a nonzero entry, so the entry alone tells which cases open
        // the request dialog before the error appears.
        const QStringList expectedDialogs = c.entry ? QStringList{"TGDataReq"} : QStringList{};
        EXPECT_EQ(shown, expectedDialogs);
    }
    // Sending telegram 40 shows the session still sends requests. The zero counts below are read
    // only after this later telegram has arrived.
    answers["TMIDRev"] = Revision("1");
    Click("tool");
    Await(40, 1);
    for (const int mid : {18, 12, 300, 32, 2602, 6}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
}

TEST_F(UploadTabTest, CancelledDialogsSendNothing) {
    Connect();
    // Only TGDataReq has an answer. The expected list shows that each button opened exactly one
    // dialog and that the generic request went on to the Pset chooser.
    answers["TGDataReq"] = [](QDialog* dialog) {
        Child<QComboBox>(dialog, "RequestMID")->setCurrentIndex(3);
        return Press(dialog, "OkBtn");
    };
    for (const char* button :
         {"tool", "psetId", "jobId", "resData", "Histogram", "PsetData", "jobData", "TagData", "modeId",
          "GenericDataRequest"}) {
        Click(button);
    }
    EXPECT_EQ(shown, QStringList({"TMIDRev", "TMIDRev", "TMIDRev", "ToldResForm", "ThistoReqForm", "TpsetForm",
                                  "TpsetForm", "TMIDRev", "TMIDRev", "TGDataReq", "TgenPsetSelection"}));
    // Leaving the dialogs without an answer must also restore the shared revision dialog's title.
    EXPECT_EQ(window->midRevision().windowTitle(), "Options");
    answers.clear();
    answers["TMIDRev"] = Revision("1");
    Click("tool");
    Await(40, 1);
    // The count for 40 is only the final tool request. The counts for 10 and 30 stand at one even
    // though psetId and jobId were both clicked here.
    EXPECT_EQ(controller->receivedCount(40), 1);
    EXPECT_EQ(controller->receivedCount(10), 1);
    EXPECT_EQ(controller->receivedCount(30), 1);
    for (const int mid : {64, 300, 12, 32, 260, 2600, 6}) EXPECT_EQ(controller->receivedCount(mid), 0) << mid;
}

TEST_F(UploadTabTest, GenericDataRequestFillsTheExtraDataThroughTheChoosers) {
    Connect();
    int requestedEntry = 0;
    int openings = 0;
    QString extraDataOnSecondOpening;
    // The request dialog's openings alternate: an odd opening gets the entry chosen and an even
    // one has its ExtraData read. The value left at the end therefore comes from the last case,
    // the old result typed as 77.
    answers["TGDataReq"] = [&](QDialog* dialog) {
        if (++openings % 2 == 1) {
            EXPECT_EQ(dialog->windowTitle(), "Generic Data Request");
            Child<QComboBox>(dialog, "RequestMID")->setCurrentIndex(requestedEntry);
        } else {
            extraDataOnSecondOpening = Child<QLineEdit>(dialog, "ExtraData")->text();
        }
        return Press(dialog, "OkBtn");
    };
    answers["TgenPsetSelection"] = [](QDialog* dialog) {
        // One Down press in the Pset chooser and two in the Job chooser. These decide the chosen
        // entries that the expected data of entries 3, 10, 11 and 7 reflect.
        KeyDown(dialog, 1);
        return Press(dialog, "Button1");
    };
    answers["TgenJobSelection"] = [](QDialog* dialog) {
        KeyDown(dialog, 2);
        return Press(dialog, "Button1");
    };
    // Starts as true, so a form that is never shown leaves it true and fails the check after the
    // loop.
    bool oldResultRevisionShown = true;
    answers["ToldResForm"] = [&](QDialog* dialog) {
        oldResultRevisionShown = Child<QComboBox>(dialog, "ComboBox1")->isVisibleTo(dialog);
        Child<QLineEdit>(dialog, "id")->setText("77");
        return Press(dialog, "Button2");
    };
    const struct {
        int entry;
        const char* data;
        int reply;
        std::optional<KeptKind> kept;
    } cases[] = {
        {0, "004100100", 41, KeptKind::ToolData},
        {3, "0013001040002", 13, KeptKind::PsetData},
        {10, "2501001070002001", 5, std::nullopt},
        {11, "2501001070003003", 5, std::nullopt},
        {7, "0033001040003", 33, std::nullopt},
        {1, "00650010277", 65, KeptKind::OldResult},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        requestedEntry = c.entry;
        // Every generic request goes out as telegram 6, so the count is taken before each click.
        const int before = controller->receivedCount(6);
        Click("GenericDataRequest");
        const sim::ReceivedTelegram sent = Await(6, before + 1);
        EXPECT_EQ(DataOf(sent), c.data);
        EXPECT_EQ(sent.revision, 1);
        if (c.kept) {
            EXPECT_TRUE(WaitUntil([&] { return Kept(*c.kept).has_value(); }));
        }
    }
    // Reached through the generic request, the old-result form hides its revision box, unlike the
    // resData button in the first test.
    EXPECT_FALSE(oldResultRevisionShown);
    EXPECT_EQ(extraDataOnSecondOpening, "77");
    // One chooser of each kind for the session window.
    EXPECT_EQ(window->findChildren<TgenPsetSelection*>().size(), 1);
    EXPECT_EQ(window->findChildren<TgenJobSelection*>().size(), 1);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

TEST_F(UploadTabTest, WithoutAnEngineOnlyTheRevisionDialogOpensAndNothingIsSent) {
    Connect();
    // disconnClick drops the engine. The tab's click handlers are then called directly rather than
    // through their buttons.
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    auto* tab = window->findChild<UploadTab*>();
    ASSERT_NE(tab, nullptr);
    answers["TMIDRev"] = Revision("1");
    answers["TpsetForm"] = Pick(0, "1");
    // Counts telegrams of every number, because nothing at all may be sent.
    const int sentBefore = static_cast<int>(controller->received().size());
    shown.clear();
    tab->PsetDataClick();
    tab->jobDataClick();
    tab->HistogramClick();
    tab->GenericDataRequestClick();
    tab->toolClick();
    // Only the tool request's revision dialog opens, and only once. The Pset, job, histogram and
    // generic dialogs stay closed, and no error is reported.
    EXPECT_EQ(shown, QStringList{"TMIDRev"});
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(static_cast<int>(controller->received().size()), sentBefore);
}

// "View" beside "Old Result": nothing before a reply, then the reply decoded.
TEST_F(UploadTabTest, OldResultViewShowsTheKeptReply) {
    Connect();
    auto* view = Child<QPushButton>(window.get(), "rview");
    // The button starts disabled because no old result is kept yet.
    ASSERT_FALSE(view->isEnabled());
    // Sends the upload request by its command name with one argument. The button is then polled
    // until the reply has enabled it.
    window->Send("old-result-upload", {"1"});
    ASSERT_TRUE(WaitUntil([&] { return view->isEnabled(); }));
    QString title, tighteningId;
    // Returns Accepted without pressing anything, so the form is only read.
    answers["TresultForm"] = [&](QDialog* dialog) {
        title = dialog->windowTitle();
        tighteningId = Child<QLabel>(dialog, "tid")->text();
        return int(QDialog::Accepted);
    };
    view->click();
    EXPECT_EQ(title, "Old Result Data");
    EXPECT_FALSE(tighteningId.isEmpty());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

}  // namespace
}  // namespace vantrel::testing
