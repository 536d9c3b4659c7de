// "Select Pset" and the generic choosers as a user meets them.
#include "session/windows/choosers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// Looks a child up by object name anywhere below parent; a missing one is reported as a failed
// expectation that names it, and the null lookup is still returned.
template <class Widget>
Widget* Child(QObject* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Item texts of the list in their display order.
QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// Revision 001 with pset ids 1, 2 and 3.
const std::string kPsets = "001003001002003";
// The same ids under revision 003, the revision at which pset data asks for a file version.
const std::string kPsetsRevision3 = "003003001002003";
// Revision 2 jobs use four digits for both the count and the ids: count 0003, then 0020, 0012 and
// 0034, which read as 20, 12 and 34.
const std::string kJobsRevision2 = "0020003002000120034";
// Revision 001 and count 002, then the four-digit modes 0007 and 0012.
const std::string kModes = "00100200070012";

// One chooser is reused through each test; every accessor looks its control up again by object
// name.
class SelectPset : public ::testing::Test {
protected:
    QComboBox* sel() { return Child<QComboBox>(&form, "sel"); }
    QComboBox* midrev() { return Child<QComboBox>(&form, "midrev"); }
    QLineEdit* bSize() { return Child<QLineEdit>(&form, "bSize"); }
    QLabel* label(const char* name) { return Child<QLabel>(&form, name); }
    // isVisibleTo judges visibility relative to the form, so a control's shown state can be tested
    // while the form itself is never put on screen.
    bool Shown(const char* name) { return Child<QWidget>(&form, name)->isVisibleTo(&form); }
    // The names of the controls shown, in a fixed order.
    QStringList ShownControls() {
        QStringList shown;
        for (const char* name : {"Label1", "sel", "Label2", "bSize", "Label3", "midrev"})
            if (Shown(name)) shown << name;
        return shown;
    }
    // "Ok" pressed while the dialog is open: true when it closed.
    bool PressOk() {
        // Clearing the result first keeps an Accepted left by an earlier press from passing a
        // refused one.
        form.setResult(QDialog::Rejected);
        Child<QPushButton>(&form, "Button1")->click();
        return form.result() == QDialog::Accepted;
    }

    // Declared before form so that it is constructed first, since the form is built on it.
    ScriptedPrompts prompts;
    TpsetForm form{prompts};
};

TEST_F(SelectPset, EachModeSetsUpCaptionLabelsAndControls) {
    const struct {
        TpsetForm::Mode mode;
        const std::string& kept;
        const char* caption;
        const char* label1;
        QStringList shown;
        QStringList entries;
    } cases[] = {
        {TpsetForm::Mode::PsetData, kPsets, "Pset Selection", "Select Pset:", {"Label1", "sel", "Label3", "midrev"},
         {"1", "2", "3"}},
        {TpsetForm::Mode::PsetData, kPsetsRevision3, "Pset Selection", "Select Pset:",
         {"Label1", "sel", "Label2", "bSize", "Label3", "midrev"}, {"1", "2", "3"}},
        {TpsetForm::Mode::Job, kJobsRevision2, "Job Selection", "Select Job:", {"Label1", "sel", "Label3", "midrev"},
         {"20", "12", "34"}},
        {TpsetForm::Mode::ResetBatch, kPsets, "Reset Batch", "Select Pset:", {"Label1", "sel"}, {"1", "2", "3"}},
        {TpsetForm::Mode::SetBatch, kPsets, "Set Batch Size", "Select Pset:", {"Label1", "sel", "Label2", "bSize"},
         {"1", "2", "3"}},
        {TpsetForm::Mode::SelectPset, kPsetsRevision3, "Pset Selection", "Select Pset:", {"Label1", "sel"},
         {"1", "2", "3"}},
        {TpsetForm::Mode::ModeData, kModes, "Mode Selection", "Select Mode:", {"Label1", "sel", "Label3", "midrev"},
         {"7", "12"}},
        {TpsetForm::Mode::SelectMode, kModes, "Mode Selection", "Select Mode:", {"Label1", "sel"}, {"7", "12"}},
    };
    // Each opening starts from whatever the one before left: run them in a row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + c.kept);
        // Moves the revision box off its first entry (index 4 reads "5"), so the check below shows
        // that Fill puts it back on "1".
        midrev()->setCurrentIndex(4);
        form.Fill(c.mode, c.kept);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(label("Label1")->text(), c.label1);
        // With kPsetsRevision3 the file version field shows even though the revision box reads
        // "1", so the kept list's own revision decides it at fill time.
        EXPECT_EQ(ShownControls(), c.shown);
        // The entries drop leading zeros, so the revision 2 jobs list shows 20, 12 and 34.
        EXPECT_EQ(Entries(sel()), c.entries);
        EXPECT_EQ(sel()->currentIndex(), 0);
        EXPECT_TRUE(sel()->isEnabled());
        EXPECT_EQ(midrev()->currentText(), "1");
        // Label2 is shared: it names the batch size in the batch mode and the file version
        // otherwise.
        if (c.shown.contains("Label2")) {
            EXPECT_EQ(label("Label2")->text(),
                      c.mode == TpsetForm::Mode::SetBatch ? "Batch Size:" : "Pset file version:");
        }
        if (c.shown.contains("Label3")) {
            EXPECT_EQ(label("Label3")->text(), "MID Revision:");
        }
    }
    // The revision box offers 1 to 6 and then 998 and 999, so index 2 is "3", index 6 is "998" and
    // index 7 is "999".
    EXPECT_EQ(Entries(midrev()), QStringList({"1", "2", "3", "4", "5", "6", "998", "999"}));
}

TEST_F(SelectPset, RevisionThreeInModeZeroAsksForTheFileVersion) {
    form.Fill(TpsetForm::Mode::PsetData, kPsets);
    // Index 2 is revision 3, and in pset data mode this shows the file version field even for
    // kPsets, whose own revision is 1.
    midrev()->setCurrentIndex(2);
    EXPECT_EQ(ShownControls(), QStringList({"Label1", "sel", "Label2", "bSize", "Label3", "midrev"}));
    EXPECT_EQ(label("Label2")->text(), "Pset file version:");
    // Leading zeros are read away: "00000101" comes back as 101 through batchSize, the getter
    // shared by both uses of the field.
    bSize()->setText("00000101");
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(form.revision(), 3);
    EXPECT_EQ(form.batchSize(), 101);
    // The list was left on its first entry, so pset 1 is chosen.
    EXPECT_EQ(form.chosen(), 1);

    // Index 7 is "999", which hides the file version field again.
    midrev()->setCurrentIndex(7);
    EXPECT_EQ(ShownControls(), QStringList({"Label1", "sel", "Label3", "midrev"}));
    EXPECT_EQ(form.revision(), 999);

    // Other modes do not react to the revision list.
    form.Fill(TpsetForm::Mode::Job, kJobsRevision2);
    // In job mode revision 3 brings no extra field.
    midrev()->setCurrentIndex(2);
    EXPECT_EQ(ShownControls(), QStringList({"Label1", "sel", "Label3", "midrev"}));
}

TEST_F(SelectPset, BatchSizeIsCheckedAndTheDialogStaysOpen) {
    form.Fill(TpsetForm::Mode::SetBatch, kPsets);
    // Index 2 is the third pset, 3.
    sel()->setCurrentIndex(2);
    // Zero, one past 99, an empty text and a non-number each raise a single message and leave the
    // dialog open.
    for (const char* refused : {"0", "100", "", "ab"}) {
        SCOPED_TRACE(refused);
        prompts.errors.clear();
        bSize()->setText(refused);
        EXPECT_FALSE(PressOk());
        EXPECT_EQ(prompts.errors, QStringList{"Invalid Batch Size"});
    }
    prompts.errors.clear();
    bSize()->setText("99");
    EXPECT_TRUE(PressOk());
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(form.chosen(), 3);
    EXPECT_EQ(form.batchSize(), 99);
}

TEST_F(SelectPset, NotAnIntegerPaintsTheBatchFieldRed) {
    form.Fill(TpsetForm::Mode::SetBatch, kPsets);
    bSize()->setText("1x");
    // The colour follows each text change: red for a non-integer and black for an integer.
    EXPECT_EQ(bSize()->palette().color(QPalette::Text), QColor(Qt::red));
    bSize()->setText("12");
    EXPECT_EQ(bSize()->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(SelectPset, AnEmptyListRefusesOkWithTheModesText) {
    // "001" holds only a revision, so the list is empty and nothing is selected.
    form.Fill(TpsetForm::Mode::Job, "001");
    EXPECT_EQ(sel()->currentIndex(), -1);
    EXPECT_FALSE(PressOk());
    // A count of zero with no ids gives an empty list as well.
    form.Fill(TpsetForm::Mode::SelectPset, "001000");
    EXPECT_FALSE(PressOk());
    form.Fill(TpsetForm::Mode::SelectMode, "");
    EXPECT_FALSE(PressOk());
    // The job chooser names jobs, while the pset and mode choosers share the pset text.
    EXPECT_EQ(prompts.errors, QStringList({"Invalid Job Id", "Invalid Pset Id", "Invalid Pset Id"}));
}

TEST_F(SelectPset, EnterInTheListActsAsOk) {
    form.Fill(TpsetForm::Mode::SetBatch, kPsets);
    bSize()->setText("0");
    // The key press goes around PressOk, so the result is reset here by hand.
    form.setResult(QDialog::Rejected);
    // Return with a zero batch size runs the same check as OK and is refused.
    QTest::keyClick(sel(), Qt::Key_Return);
    EXPECT_EQ(prompts.errors, QStringList{"Invalid Batch Size"});
    bSize()->setText("5");
    // Keypad Enter acts as OK too, and with a valid size the dialog accepts.
    QTest::keyClick(sel(), Qt::Key_Enter);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SelectPset, ChooseOpensThroughThePromptsAndReportsTheChoice) {
    // Choose shows the form through the prompts, which hand this callback the form itself; the
    // callback picks the second mode and revision index 6 and then presses OK.
    prompts.answerDialog = [this](QDialog* dialog) {
        EXPECT_EQ(dialog, &form);
        sel()->setCurrentIndex(1);
        midrev()->setCurrentIndex(6);
        Child<QPushButton>(dialog, "Button1")->click();
        return dialog->result();
    };
    ASSERT_TRUE(form.Choose(TpsetForm::Mode::ModeData, kModes));
    // Index 1 of kModes is 12, and index 6 of the revision box is 998.
    EXPECT_EQ(form.chosen(), 12);
    EXPECT_EQ(form.revision(), 998);

    prompts.answerDialog = [](QDialog* dialog) {
        // Button2 closes without accepting, so Choose reports false.
        Child<QPushButton>(dialog, "Button2")->click();
        return dialog->result();
    };
    EXPECT_FALSE(form.Choose(TpsetForm::Mode::ModeData, kModes));
}

// The calling dialog's extra data and requested-MID entry, as a generic chooser sees them.
struct CallingDialog {
    // Starts as a marker so that a test can tell when the chooser has written no extra data.
    QString extraData = "unchanged";
    QString requested;
    ExtraDataTarget Target() {
        // The setter stores into extraData and the getter reads requested at each call, so a test
        // can change requested between selections; both lambdas capture this, so the caller must
        // outlive their use.
        return {[this](const QString& text) { extraData = text; }, [this] { return requested; }};
    }
};

// A user picking the entry below the current one with the keyboard.
void SelectNext(QDialog& dialog) {
    // Showing the dialog lets the key press reach the list as it would from a user; Down moves the
    // selection one entry down.
    dialog.show();
    QTest::keyClick(Child<QComboBox>(&dialog, "sel"), Qt::Key_Down);
}

TEST(GenericChoosers, ListsAreFilledWithFourDigitEntriesFirstSelected) {
    ScriptedPrompts prompts;
    CallingDialog caller;
    TgenPsetSelection psets(prompts);
    // Generic choosers keep the four-digit entries instead of plain numbers.
    psets.Fill("001003001002003", TgenPsetSelection::Mode::GenericDataRequest, caller.Target());
    auto* sel = Child<QComboBox>(&psets, "sel");
    EXPECT_EQ(Entries(sel), QStringList({"0001", "0002", "0003"}));
    EXPECT_EQ(sel->currentIndex(), 0);
    EXPECT_EQ(psets.windowTitle(), "Gen Pset Selection");
    EXPECT_EQ(Child<QLabel>(&psets, "LPsetSelection")->text(), "Pset selection");

    TgenJobSelection jobs(prompts);
    jobs.Fill(kJobsRevision2, caller.Target());
    // kJobsRevision2 is read with its four-digit ids, kept in list order.
    EXPECT_EQ(Entries(Child<QComboBox>(&jobs, "sel")), QStringList({"0020", "0012", "0034"}));
    EXPECT_EQ(jobs.windowTitle(), "Generic Job Selection");
    EXPECT_EQ(Child<QLabel>(&jobs, "LJobSelection")->text(), "Job selection");
    EXPECT_EQ(Child<QPushButton>(&jobs, "Button1")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>(&jobs, "Button2")->text(), "CANCEL");
}

TEST(GenericChoosers, OnlyAUsersSelectionWritesTheExtraData) {
    ScriptedPrompts prompts;
    CallingDialog caller;
    caller.requested = "Var Pset Data MID 2501";
    TgenPsetSelection psets(prompts);

    // Ok on the preselected entry: the extra data stays as it was.
    prompts.answerDialog = [](QDialog* dialog) {
        Child<QPushButton>(dialog, "Button1")->click();
        return dialog->result();
    };
    // The prompts press OK on the entry preselected at fill time, so Choose returns true, but that
    // preselection is not a user's choice and the extra data keeps its marker.
    EXPECT_TRUE(psets.Choose(kPsets, TgenPsetSelection::Mode::GenericDataRequest, caller.Target()));
    EXPECT_EQ(caller.extraData, "unchanged");

    psets.Fill(kPsets, TgenPsetSelection::Mode::GenericDataRequest, caller.Target());
    SelectNext(psets);
    // Moving to 0002 while a Var Pset request is entered writes the id plus "001".
    EXPECT_EQ(caller.extraData, "0002001");
    // The requested text is read at each selection, so changing it here changes the next write.
    caller.requested = "Static Pset Data MID 0013";
    SelectNext(psets);
    // The next entry, 0003, under a static request gets the bare id.
    EXPECT_EQ(caller.extraData, "0003");
    // Refilling puts the selection back on 0001, so the next Down lands on 0002 again, and the
    // subscription adds "001" whatever the request.
    psets.Fill(kPsets, TgenPsetSelection::Mode::GenericSubscription, caller.Target());
    SelectNext(psets);
    EXPECT_EQ(caller.extraData, "0002001");
    psets.hide();

    TgenJobSelection jobs(prompts);
    caller.requested = "Var Job Data MID 2501";
    jobs.Fill(kJobsRevision2, caller.Target());
    SelectNext(jobs);
    // From 0020 down to 0012, with "003" added for the variable job entry.
    EXPECT_EQ(caller.extraData, "0012003");
    caller.requested = "Static Job Data MID 0033";
    SelectNext(jobs);
    // Under the static job entry, 0034 stays bare.
    EXPECT_EQ(caller.extraData, "0034");
    jobs.hide();
}

TEST(GenericChoosers, CancelReportsFalse) {
    ScriptedPrompts prompts;
    CallingDialog caller;
    prompts.answerDialog = [](QDialog* dialog) {
        Child<QPushButton>(dialog, "Button2")->click();
        return dialog->result();
    };
    TgenJobSelection jobs(prompts);
    // "001020102" is revision 001 with two two-digit jobs, 01 and 02.
    EXPECT_FALSE(jobs.Choose("001020102", caller.Target()));
    EXPECT_EQ(Child<QPushButton>(&jobs, "Button2")->text(), "CANCEL");
}

}  // namespace
}  // namespace vantrel::testing
