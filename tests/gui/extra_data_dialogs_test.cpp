// The result and trace subscription extra-data dialogs on their own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/trace_extra_data_dialog.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// Thirty zeros make up the prepared text of kind 0; Result mode adds the one-digit flag after
// them.
const QString kThirtyZeros(30, '0');

// Uses EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions that return
// void.
template <class T>
T* ChildOf(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Clicks a button of a shown dialog and tells how the dialog ended: Accepted,
// Rejected, or -1 when it is still open.
int PressOn(QDialog& dialog, const char* button) {
    // Shows the dialog first, so isVisible afterwards tells whether the button closed it.
    // Resetting the result to -1 keeps an earlier press's result from being read.
    dialog.show();
    dialog.setResult(-1);
    ChildOf<QPushButton>(dialog, button)->click();
    return dialog.isVisible() ? -1 : dialog.result();
}

// The times are UTC so that seconds since the epoch do not depend on the machine's zone. For
// example, Utc(2001, 9, 9, 1, 46, 40) is 1000000000 seconds.
QDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Each test gets a fresh session window and the dialog that Of returns for it.
class ResultExtraDataDialog : public ::testing::Test {
protected:
    template <class T>
    T* Child(const char* name) {
        return ChildOf<T>(dialog, name);
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }

    ScriptedPrompts prompts;
    QWidget sessionWindow;
    // Declared after prompts and sessionWindow, since Of uses both while this member is
    // initialised.
    TResultSubScriptionExtraData& dialog = TResultSubScriptionExtraData::Of(&sessionWindow, prompts);
};

// Of must return the same dialog for the same window, parented to it, and a different one for
// another window.
TEST_F(ResultExtraDataDialog, OnePerSessionWindow) {
    EXPECT_EQ(&TResultSubScriptionExtraData::Of(&sessionWindow, prompts), &dialog);
    EXPECT_EQ(dialog.parent(), &sessionWindow);
    QWidget otherWindow;
    EXPECT_NE(&TResultSubScriptionExtraData::Of(&otherWindow, prompts), &dialog);
}

// Prepare returns the prepared text and also stores it as extraData. It sets the caption, selects
// the kind in a locked type box, shows the object-result checkbox only in Result mode, and enables
// only the controls that kind uses.
TEST_F(ResultExtraDataDialog, PreparingSetsCaptionKindFieldsAndPreparedText) {
    using M = ExtraDataMode;
    struct Case {
        M mode;
        int kind;
        bool objectResult;
        const char* caption;
        QString prepared;
        std::vector<const char*> usedControls;
    };
    // Every input any kind can use; each must be enabled exactly when its case lists it.
    const std::vector<const char*> allControls{"EIndexNumber", "ESecondIndexNumber", "ETimeStamp", "ESecondTimeStamp",
                                               "SelectDateTime", "SelectSecondDateTime", "SetFirstDateTime",
                                               "SetSecondDateTime"};
    // Kind 0 prepares thirty zeros, followed in Result mode by the flag "1" or "0". Trace mode
    // adds no flag. Kind 1 prepares "1" followed by nineteen zeros, and kinds 2 to 4 prepare only
    // their digit.
    const Case cases[] = {
        {M::Result, 0, true, "Result subscription", kThirtyZeros + "1", {}},
        {M::Result, 0, false, "Result subscription", kThirtyZeros + "0", {}},
        {M::Trace, 0, true, "Trace result subscription", kThirtyZeros, {}},
        {M::Result, 1, false, "Result subscription", "10000000000000000000", {"EIndexNumber"}},
        {M::Trace, 2, false, "Trace result subscription", "2", {"ETimeStamp", "SelectDateTime", "SetFirstDateTime"}},
        {M::Result, 3, true, "Result subscription", "3", {"EIndexNumber", "ESecondIndexNumber"}},
        {M::Trace, 4, false, "Trace result subscription", "4",
         {"ETimeStamp", "ESecondTimeStamp", "SelectDateTime", "SelectSecondDateTime", "SetFirstDateTime",
          "SetSecondDateTime"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1 %2").arg(c.kind).arg(c.caption).toStdString());
        Child<QCheckBox>("ObjectResultCheck")->setChecked(c.objectResult);
        EXPECT_EQ(dialog.Prepare(c.mode, c.kind), c.prepared);
        EXPECT_EQ(dialog.extraData(), c.prepared);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        auto* type = Child<QComboBox>("ESubscriptionType");
        EXPECT_EQ(type->currentIndex(), c.kind);
        EXPECT_FALSE(type->isEnabled());
        const bool resultMode = c.mode == M::Result;
        EXPECT_EQ(!Child<QCheckBox>("ObjectResultCheck")->isHidden(), resultMode);
        EXPECT_EQ(!Child<QLabel>("LObjectResult")->isHidden(), resultMode);
        for (const char* name : allControls) {
            // Comparing through string_view compares the characters, not the pointers of the two
            // literals.
            const bool used = std::find(c.usedControls.begin(), c.usedControls.end(), std::string_view(name)) !=
                              c.usedControls.end();
            EXPECT_EQ(Child<QWidget>(name)->isEnabled(), used) << name;
        }
    }
    // The type box has at least four entries, and the fourth reads "From Id to Id".
    EXPECT_EQ(Child<QComboBox>("ESubscriptionType")->itemText(3), "From Id to Id");
}

// Unused fields are emptied; the ones the kind uses keep the last entries.
TEST_F(ResultExtraDataDialog, PreparingKeepsTheEntriesOfUsedFieldsOnly) {
    // Kind 3 uses both id fields. Switching to kind 1 keeps the first id but empties the second
    // and makes it read-only. Trace kind 2 then empties the first as well.
    dialog.Prepare(ExtraDataMode::Result, 3);
    Edit("EIndexNumber")->setText("42");
    Edit("ESecondIndexNumber")->setText("43");
    dialog.Prepare(ExtraDataMode::Result, 1);
    EXPECT_EQ(Edit("EIndexNumber")->text(), "42");
    EXPECT_EQ(Edit("ESecondIndexNumber")->text(), "");
    EXPECT_TRUE(Edit("ESecondIndexNumber")->isReadOnly());
    EXPECT_FALSE(Edit("EIndexNumber")->isReadOnly());
    dialog.Prepare(ExtraDataMode::Trace, 2);
    EXPECT_EQ(Edit("EIndexNumber")->text(), "");
}

// The sent text is the kind's digit, then each id as ten zero-padded digits, then each time as ten
// digits of UTC seconds. In Result mode only, the object-result flag "1" or "0" comes last.
TEST_F(ResultExtraDataDialog, OkCompletesEveryKind) {
    using M = ExtraDataMode;
    struct Case {
        const char* name;
        M mode;
        int kind;
        QString firstId;
        QString secondId;
        QDateTime firstTime;
        QDateTime secondTime;
        bool objectResult;
        QString text;
    };
    // The epoch, for kinds that ignore the pickers.
    const QDateTime noTime = Utc(1970, 1, 1);
    // For example, id 42 gives "1" plus nineteen zeros, then "0000000042", then the flag. An empty
    // kind-1 id is sent as "0000000001". 1970-01-02 is 86400 seconds, padded to "0000086400".
    const Case cases[] = {
        {"latest, result, flag 0", M::Result, 0, "", "", noTime, noTime, false, kThirtyZeros + "0"},
        {"latest, trace: thirty zeros, no flag", M::Trace, 0, "", "", noTime, noTime, true, kThirtyZeros},
        {"from id 42 with object result", M::Result, 1, "42", "", noTime, noTime, true,
         "10000000000000000000" "0000000042" "1"},
        {"from an empty id", M::Result, 1, "", "", noTime, noTime, false, "10000000000000000000" "0000000001" "0"},
        {"from id, trace", M::Trace, 1, "42", "", noTime, noTime, true, "10000000000000000000" "0000000042"},
        {"from a time, no time zone applied", M::Result, 2, "", "", Utc(2001, 9, 9, 1, 46, 40), noTime, true,
         "2" "1000000000" "1"},
        {"from a time before 2001, padded", M::Trace, 2, "", "", Utc(1970, 1, 2), noTime, false, "2" "0000086400"},
        {"id to the same id", M::Result, 3, "5", "5", noTime, noTime, false, "3" "0000000005" "0000000005" "0"},
        {"time to time", M::Trace, 4, "", "", Utc(2001, 9, 9, 1, 46, 40), Utc(2001, 9, 9, 1, 46, 41), false,
         "4" "1000000000" "1000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Child<QCheckBox>("ObjectResultCheck")->setChecked(c.objectResult);
        dialog.Prepare(c.mode, c.kind);
        Edit("EIndexNumber")->setText(c.firstId);
        Edit("ESecondIndexNumber")->setText(c.secondId);
        Child<QDateTimeEdit>("SelectDateTime")->setDateTime(c.firstTime);
        Child<QDateTimeEdit>("SelectSecondDateTime")->setDateTime(c.secondTime);
        EXPECT_EQ(PressOn(dialog, "Ok"), QDialog::Accepted);
        EXPECT_EQ(dialog.extraData(), c.text);
    }
    // Any error shown while accepting a case is printed with the failure.
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

// The refusals the dialog names end it as cancelled; an entry that is no
// number leaves it open to be mended. Neither changes the extra data.
TEST_F(ResultExtraDataDialog, RefusalsShowTheirMessages) {
    // ending is Accepted, Rejected, or -1 when the dialog stays open.
    struct Case {
        int kind;
        QString firstId;
        QString secondId;
        QDateTime firstTime;
        QDateTime secondTime;
        QString error;
        int ending;
    };
    const QDateTime t = Utc(2026, 5, 6, 7, 8, 9);
    // Kind 3 refuses a second id below the first and an empty first id, unlike kind 1, where an
    // empty id is sent as 1. Kind 4 refuses equal as well as earlier times. An empty second id
    // leaves the dialog open with the integer message.
    const Case cases[] = {
        {3, "6", "5", t, t, "The second Id must be greater than the first Id", QDialog::Rejected},
        {3, "", "5", t, t, "Fill in the first Id", QDialog::Rejected},
        {4, "", "", t, t, "The second Time must be later than the first Time", QDialog::Rejected},
        {4, "", "", t, t.addSecs(-1), "The second Time must be later than the first Time", QDialog::Rejected},
        {3, "5", "", t, t, "'' is not a valid integer value", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        prompts.errors.clear();
        // Preparing each case resets extraData to the text the refusal must leave alone.
        const QString prepared = dialog.Prepare(ExtraDataMode::Result, c.kind);
        Edit("EIndexNumber")->setText(c.firstId);
        Edit("ESecondIndexNumber")->setText(c.secondId);
        Child<QDateTimeEdit>("SelectDateTime")->setDateTime(c.firstTime);
        Child<QDateTimeEdit>("SelectSecondDateTime")->setDateTime(c.secondTime);
        EXPECT_EQ(PressOn(dialog, "Ok"), c.ending);
        EXPECT_EQ(prompts.errors, QStringList{c.error});
        EXPECT_EQ(dialog.extraData(), prepared);
        // The last case leaves the dialog open, so it is hidden before the next case shows it
        // again.
        dialog.hide();
    }
}

// A second "Ok" after a refusal writes each id once.
TEST_F(ResultExtraDataDialog, OkAgainAfterARefusalWritesTheIdsOnce) {
    // The first Ok leaves the dialog open because the second id is empty. The second Ok must not
    // append the first id again, so the text holds "6" and "7" once each, with no flag in Trace
    // mode.
    dialog.Prepare(ExtraDataMode::Trace, 3);
    Edit("EIndexNumber")->setText("6");
    EXPECT_EQ(PressOn(dialog, "Ok"), -1);  // no second id yet
    Edit("ESecondIndexNumber")->setText("7");
    EXPECT_EQ(PressOn(dialog, "Ok"), QDialog::Accepted);
    EXPECT_EQ(dialog.extraData(), "3" "0000000006" "0000000007");
}

// Cancel rejects and keeps the prepared text even though an id was typed.
TEST_F(ResultExtraDataDialog, CancelKeepsThePreparedText) {
    const QString prepared = dialog.Prepare(ExtraDataMode::Result, 1);
    Edit("EIndexNumber")->setText("42");
    EXPECT_EQ(PressOn(dialog, "Cancel"), QDialog::Rejected);
    EXPECT_EQ(dialog.extraData(), prepared);
}

// Ids fit their ten-digit fields: letters and an eleventh digit cannot be typed.
TEST_F(ResultExtraDataDialog, IdsTakeAtMostTenDigits) {
    // Letters, '-' and the space are dropped, and typing stops after ten digits. "4a2-b
    // 1234567890" keeps 4, 2 and then 1 through 8, giving "4212345678".
    dialog.Prepare(ExtraDataMode::Result, 3);
    for (const char* name : {"EIndexNumber", "ESecondIndexNumber"}) {
        QLineEdit* edit = Edit(name);
        edit->clear();
        QTest::keyClicks(edit, "4a2-b 1234567890");
        EXPECT_EQ(edit->text(), "4212345678") << name;
    }
}

// Each picker button takes the date, then the time, into its edit; the number
// sent comes from the picker.
TEST_F(ResultExtraDataDialog, PickersShowTheDateThenTheTime) {
    struct Case {
        const char* picker;
        const char* button;
        const char* shown;
        const char* dateCaption;
        const char* timeCaption;
    };
    const Case cases[] = {
        {"SelectDateTime", "SetFirstDateTime", "ETimeStamp", "Set First Date", "Set First Time"},
        {"SelectSecondDateTime", "SetSecondDateTime", "ESecondTimeStamp", "Set Second Date", "Set Second Time"},
    };
    // Kind 4 enables both pickers and both buttons.
    dialog.Prepare(ExtraDataMode::Result, 4);
    const QDateTime picked = Utc(2026, 5, 6, 7, 8, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        auto* picker = Child<QDateTimeEdit>(c.picker);
        auto* button = Child<QPushButton>(c.button);
        auto* shown = Edit(c.shown);
        picker->setDateTime(picked);
        EXPECT_EQ(button->text(), c.dateCaption);
        // The first click writes the date in the locale's short format, switches the caption to
        // the time, and puts the picker on its hour section.
        button->click();
        const QString dateText = QLocale().toString(picked.date(), QLocale::ShortFormat);
        EXPECT_EQ(shown->text(), dateText);
        EXPECT_EQ(button->text(), c.timeCaption);
        EXPECT_EQ(picker->currentSection(), QDateTimeEdit::HourSection);
        // The second click appends ":hh:mm:ss" and restores the date caption. The picker goes back
        // to its year section with its value unchanged.
        button->click();
        EXPECT_EQ(shown->text(), dateText + ":07:08:09");
        EXPECT_EQ(button->text(), c.dateCaption);
        EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
        EXPECT_EQ(picker->dateTime(), picked);
    }
    // The second time is one minute later, so the rule that it must be later than the first
    // passes.
    Child<QDateTimeEdit>("SelectSecondDateTime")->setDateTime(picked.addSecs(60));
    EXPECT_EQ(PressOn(dialog, "Ok"), QDialog::Accepted);
    // The numbers are the pickers' seconds since the epoch, not the text shown in the edits.
    const QString first = QString::number(picked.toSecsSinceEpoch());
    const QString second = QString::number(picked.toSecsSinceEpoch() + 60);
    // The object-result checkbox was never changed in this fresh dialog, so the flag is "0".
    EXPECT_EQ(dialog.extraData(), "4" + first + second + "0");
}

// The pickers start at the epoch and end at 9999999999 seconds, the largest ten-digit value, so
// every reachable time fits its ten-digit field.
TEST_F(ResultExtraDataDialog, PickersReachOnlyTheTenDigitRange) {
    auto* picker = Child<QDateTimeEdit>("SelectDateTime");
    EXPECT_EQ(picker->minimumDateTime(), Utc(1970, 1, 1));
    EXPECT_EQ(picker->maximumDateTime().toSecsSinceEpoch(), 9'999'999'999LL);
}

// ShowControllerFigure writes only into the read-only controller edits. For any other edit it
// returns false and leaves the text as it was.
TEST_F(ResultExtraDataDialog, ControllerFiguresGoToTheirEditsOnly) {
    EXPECT_TRUE(dialog.ShowControllerFigure("ELatestResultId", "0000001234"));
    EXPECT_EQ(Edit("ELatestResultId")->text(), "0000001234");
    EXPECT_TRUE(Edit("ELatestResultId")->isReadOnly());
    EXPECT_TRUE(dialog.ShowControllerFigure("ENumbResultMax", "5000"));
    EXPECT_EQ(Edit("ENumbResultMax")->text(), "5000");
    EXPECT_FALSE(dialog.ShowControllerFigure("EIndexNumber", "99"));
    EXPECT_EQ(Edit("EIndexNumber")->text(), "");
}

class TraceExtraDataDialog : public ::testing::Test {
protected:
    // The drop-down of types still offered for choosing.
    QComboBox* Offered() { return ChildOf<QComboBox>(dialog, "TraceTypeSelections"); }
    QStringList OfferedTexts() {
        QStringList texts;
        for (int i = 0; i < Offered()->count(); ++i) texts << Offered()->itemText(i);
        return texts;
    }
    // The chosen types, in the order they were picked.
    QStringList ChosenTexts() {
        QStringList texts;
        auto* list = ChildOf<QListWidget>(dialog, "SelectedTraceTypes");
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // As the user picks an entry of the drop-down list.
    void Choose(const QString& text) {
        const int index = Offered()->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Offered()->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, and activated is the signal the dialog is
        // expected to react to.
        emit Offered()->activated(index);
    }

    // The full offer, in order, as a freshly prepared or reset dialog shows it.
    const QStringList allTypes{"Not selected", "Angle", "Torque", "Current", "Gradient", "Stroke"};
    ScriptedPrompts prompts;
    QWidget sessionWindow;
    TTraceSubExtraData& dialog = TTraceSubExtraData::Of(&sessionWindow, prompts);
};

// Choosing a type moves it from the drop-down to the chosen list and sets the drop-down back to
// "Not selected", which is never moved. Both Reset and a new Prepare bring every type back.
TEST_F(TraceExtraDataDialog, EachTypeIsChosenOnceUntilReset) {
    dialog.Prepare(TraceDialogMode::Subscribe, "");
    EXPECT_EQ(OfferedTexts(), allTypes);
    Choose("Not selected");
    EXPECT_TRUE(ChosenTexts().isEmpty());
    Choose("Angle");
    Choose("Torque");
    EXPECT_EQ(ChosenTexts(), (QStringList{"Angle", "Torque"}));
    EXPECT_EQ(OfferedTexts(), (QStringList{"Not selected", "Current", "Gradient", "Stroke"}));
    EXPECT_EQ(Offered()->currentText(), "Not selected");

    ChildOf<QPushButton>(dialog, "ResetSelected")->click();
    EXPECT_EQ(OfferedTexts(), allTypes);
    EXPECT_TRUE(ChosenTexts().isEmpty());

    // Preparing again starts from nothing chosen.
    Choose("Stroke");
    dialog.Prepare(TraceDialogMode::Unsubscribe, "");
    EXPECT_TRUE(ChosenTexts().isEmpty());
    EXPECT_EQ(OfferedTexts(), allTypes);
}

TEST_F(TraceExtraDataDialog, SubscribeAppendsAndUnsubscribeReplaces) {
    struct Case {
        TraceDialogMode mode;
        const char* caption;
        QString extraData;
    };
    // Subscribe appends to the given text; Unsubscribe replaces it. The types part is a two-digit
    // count and then a three-digit code per type in choosing order. Here Torque is 002 and Angle
    // 001, so Torque then Angle gives "02" "002" "001".
    const Case cases[] = {
        {TraceDialogMode::Subscribe, "Trace Subscription extra data", kThirtyZeros + "02" "002" "001"},
        {TraceDialogMode::Unsubscribe, "Trace Unsubscription extra data", "02" "002" "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        dialog.Prepare(c.mode, kThirtyZeros);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        Choose("Torque");
        Choose("Angle");
        EXPECT_EQ(PressOn(dialog, "OK"), QDialog::Accepted);
        EXPECT_EQ(dialog.extraData(), c.extraData);
    }
    // Five types chosen in reverse give the count "05" and the codes from 005 down to 001.
    dialog.Prepare(TraceDialogMode::Subscribe, "4" "1000000000" "1000000001");
    for (const char* type : {"Stroke", "Gradient", "Current", "Torque", "Angle"}) Choose(type);
    EXPECT_EQ(PressOn(dialog, "OK"), QDialog::Accepted);
    EXPECT_EQ(dialog.extraData(), "4" "1000000000" "1000000001" "05" "005" "004" "003" "002" "001");
}

// OK with nothing chosen shows an error and ends as Rejected; Cancel after a choice ends as
// Rejected with no error. Both keep the prepared text.
TEST_F(TraceExtraDataDialog, NothingChosenOrCancelEndsAsCancelled) {
    dialog.Prepare(TraceDialogMode::Subscribe, "2" "1000000000");
    EXPECT_EQ(PressOn(dialog, "OK"), QDialog::Rejected);
    EXPECT_EQ(prompts.errors, QStringList{"No Trace types selected"});
    EXPECT_EQ(dialog.extraData(), "2" "1000000000");

    prompts.errors.clear();
    Choose("Angle");
    EXPECT_EQ(PressOn(dialog, "Cancel"), QDialog::Rejected);
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(dialog.extraData(), "2" "1000000000");
}

// Both dialogs of one session window must fit within 1366 by 700 pixels.
TEST(ExtraDataDialogs, FitASmallScreen) {
    ScriptedPrompts prompts;
    QWidget sessionWindow;
    QDialog* dialogs[] = {&TResultSubScriptionExtraData::Of(&sessionWindow, prompts),
                          &TTraceSubExtraData::Of(&sessionWindow, prompts)};
    for (QDialog* dialog : dialogs) {
        const QSize size = dialog->sizeHint();
        EXPECT_TRUE(size.width() <= 1366 && size.height() <= 700) << size.width() << "x" << size.height();
    }
}

}  // namespace
}  // namespace vantrel::testing
