// The generic subscription of traces (MID 0900) and variable results (MID 1201)
// through the generic dialog and the extra-data dialogs, against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include "results/windows/trace_session.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// A std::string because it is joined to the std::string data that DataOf returns.
const std::string kThirtyZeros(30, '0');

class GenericTraceSubscription : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        // Called for each dialog shown: records its title, rejects the one named in cancelled (and
        // records that it was shown), and hands every other dialog to Dispatch.
        prompts.answerDialog = [this](QDialog* dialog) {
            titles << dialog->windowTitle();
            if (dialog->objectName() == cancelled) {
                shown << dialog->objectName();
                return int(QDialog::Rejected);
            }
            return Dispatch(dialog);
        };
        // On the first showing only, picks list entry number entry and emits activated, since
        // setCurrentIndex alone does not. Every showing records the ExtraData it finds and
        // accepts.
        answers["TgenericSubForm"] = [this](QDialog* dialog) {
            if (genericShown++ == 0) {
                auto* list = Child<QComboBox>(dialog, "SubscribeMid");
                list->setCurrentIndex(entry);
                emit list->activated(entry);
            }
            genericExtraData << Child<QLineEdit>(dialog, "ExtraData")->text();
            return int(QDialog::Accepted);
        };
        // Records whether the object-result box is visible before setting it and the two ids.
        answers["TResultSubScriptionExtraData"] = [this](QDialog* dialog) {
            objectResultShown = !Child<QCheckBox>(dialog, "ObjectResultCheck")->isHidden();
            Child<QCheckBox>(dialog, "ObjectResultCheck")->setChecked(objectResult);
            Child<QLineEdit>(dialog, "EIndexNumber")->setText(firstId);
            Child<QLineEdit>(dialog, "ESecondIndexNumber")->setText(secondId);
            return Press(dialog, "Ok");
        };
        // Chooses each type in traceTypes in turn; an empty list chooses nothing, which the dialog
        // refuses.
        answers["TTraceSubExtraData"] = [this](QDialog* dialog) {
            auto* offered = Child<QComboBox>(dialog, "TraceTypeSelections");
            for (const QString& type : traceTypes) {
                const int index = offered->findText(type);
                offered->setCurrentIndex(index);
                emit offered->activated(index);
            }
            return Press(dialog, "OK");
        };
    }

    // Presses the button; every request it sent has arrived once a marker
    // request sent afterwards has (the line keeps the order).
    void PressAndSettle(const char* button) {
        // Clears the records of the previous press, so each test sees only this press's dialogs.
        genericShown = 0;
        shown.clear();
        titles.clear();
        genericExtraData.clear();
        Click(button);
        // Counts the MID 80 requests so far. The wait then ends when the "read-time" request sent
        // after the press has arrived.
        const int before = controller->receivedCount(80);
        window->Send("read-time");
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(80) == before + 1; }));
    }

    // Index into the generic dialog's MID list; each test sets it for the subscription it needs.
    int entry = 19;
    QString firstId, secondId;
    bool objectResult = false;
    QStringList traceTypes{"Torque"};
    QString cancelled;  // the object name of a dialog the user cancels

    int genericShown = 0;
    QStringList titles;
    QStringList genericExtraData;  // ExtraData as each showing of the generic dialog found it
    // Starts true, so it reads false only if the result dialog ran with the box hidden.
    bool objectResultShown = true;
};

// The generic dialog is shown three times and its ExtraData grows each time: first empty, then the
// result part, then the result part plus "01" "002" for Torque. In Trace mode the object-result
// box stays hidden.
TEST_F(GenericTraceSubscription, TracesFromAnIdSendTheResultAndTracePartsInOrder) {
    Connect();
    entry = 20;  // from an id
    firstId = "42";
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(titles, (QStringList{"Generic Subscribe", "Trace result subscription", "Generic Subscribe",
                                   "Trace Subscription extra data", "Generic Subscribe"}));
    EXPECT_EQ(genericExtraData,
              (QStringList{"", "10000000000000000000" "0000000042", "10000000000000000000" "0000000042" "01002"}));
    EXPECT_FALSE(objectResultShown);
    const sim::ReceivedTelegram sent = Await(8);
    // The two digits after "001" equal the extra data's length, here 20 + 10 + 5 = 35.
    EXPECT_EQ(DataOf(sent), "0900" "001" "35" "10000000000000000000" "0000000042" "01002");
    // The first four digits are the telegram length: 20 header characters plus 4 + 3 + 2 + 35 data
    // characters, 64 in all.
    EXPECT_EQ(sent.bytes.substr(0, 20), "006400080010    00  ");
}

TEST_F(GenericTraceSubscription, EveryTraceKindGoesOutWithItsTraceTypes) {
    Connect();
    struct Case {
        int entry;
        QString firstId, secondId;
        QStringList types;
        std::string data;
    };
    // Lengths as above: 30 + 2 + 3 + 3 = 38 and 1 + 10 + 10 + 8 = 29. The empty id of entry 20 is
    // sent as "0000000001".
    const Case cases[] = {
        {19, "", "", {"Torque", "Angle"}, "0900" "001" "38" + kThirtyZeros + "02" "002" "001"},
        {20, "", "", {"Angle"}, "0900" "001" "35" "10000000000000000000" "0000000001" "01001"},
        {22, "5", "5", {"Current", "Stroke"}, "0900" "001" "29" "3" "0000000005" "0000000005" "02003005"},
    };
    // Await(8, n) takes the n-th MID 8 telegram; each case sends one more.
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        entry = c.entry;
        firstId = c.firstId;
        secondId = c.secondId;
        traceTypes = c.types;
        PressAndSettle("genericSubscribe");
        EXPECT_EQ(DataOf(Await(8, ++count)), c.data);
    }
}

// A new trace subscription starts on empty charts; a cancelled one leaves them.
TEST_F(GenericTraceSubscription, ASubscriptionToTracesEmptiesBothCharts) {
    Connect();
    TraceSession* traces = TraceSession::Of(*window);
    ASSERT_NE(traces, nullptr);
    // Fills both charts with three values, so emptying is visible afterwards.
    const auto plotBoth = [traces] {
        for (TraceKind kind : {TraceKind::Angle, TraceKind::Torque})
            traces->ShowPlot(PlotValues(kind, {1.0f, 2.0f, 3.0f}, ""));
    };
    plotBoth();
    cancelled = "TTraceSubExtraData";
    // Cancelling at the trace dialog must leave the charts as they were.
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(traces->shown(TraceKind::Torque).plot.values.size(), 3u);

    cancelled.clear();
    plotBoth();
    // Reset by hand because Click is used directly, so the charts are checked right after the
    // click, before any reply.
    genericShown = 0;
    Click("genericSubscribe");  // the charts are emptied before any trace can come back
    for (TraceKind kind : {TraceKind::Angle, TraceKind::Torque})
        EXPECT_TRUE(traces->shown(kind).plot.values.empty()) << static_cast<int>(kind);
    EXPECT_EQ(DataOf(Await(8)).substr(0, 4), "0900");
}

// A cancel anywhere in the chain of dialogs sends nothing.
TEST_F(GenericTraceSubscription, ACancelledDialogSendsNothing) {
    Connect();
    const int before = controller->receivedCount(8);
    // Cancelling either extra-data dialog must be shown and must send no MID 8 telegram.
    for (const char* dialog : {"TResultSubScriptionExtraData", "TTraceSubExtraData"}) {
        SCOPED_TRACE(dialog);
        cancelled = dialog;
        PressAndSettle("genericSubscribe");
        EXPECT_TRUE(shown.contains(dialog));
        EXPECT_EQ(controller->receivedCount(8), before);
    }
    // The second and the third showing of the generic dialog.
    cancelled.clear();
    const Answer user = answers["TgenericSubForm"];
    for (int showing : {1, 2}) {
        SCOPED_TRACE(showing);
        // genericShown is raised only inside the saved answer, so it is 1 at the second showing
        // and 2 at the third; the first showing still picks the entry.
        answers["TgenericSubForm"] = [this, showing, user](QDialog* dialog) {
            return genericShown == showing ? int(QDialog::Rejected) : user(dialog);
        };
        PressAndSettle("genericSubscribe");
        EXPECT_EQ(controller->receivedCount(8), before);
    }
}

// A refused id range ends the chain before the trace dialog. An empty type list is refused too,
// and nothing is sent either time.
TEST_F(GenericTraceSubscription, RefusedEntriesSendNothing) {
    Connect();
    const int before = controller->receivedCount(8);
    entry = 22;  // id to id
    firstId = "6";
    secondId = "5";
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(prompts.errors, QStringList{"The second Id must be greater than the first Id"});
    EXPECT_FALSE(shown.contains("TTraceSubExtraData"));

    prompts.errors.clear();
    entry = 19;
    traceTypes.clear();
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(prompts.errors, QStringList{"No Trace types selected"});
    EXPECT_EQ(controller->receivedCount(8), before);
}

// Unsubscribing shows only the generic and trace dialogs. The data is "0900", the length "05", and
// "01002" alone, with no three digits after the MID. The comparison leaves out the last byte.
TEST_F(GenericTraceSubscription, TraceUnsubscriptionSendsTheTraceTypesAlone) {
    Connect();
    entry = 21;
    PressAndSettle("genericUnsubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TTraceSubExtraData", "TgenericSubForm"}));
    EXPECT_EQ(titles[1], "Trace Unsubscription extra data");
    const sim::ReceivedTelegram sent = Await(9);
    EXPECT_EQ(sent.bytes.substr(0, sent.bytes.size() - 1), "003100090010    00  09000501002");

    cancelled = "TTraceSubExtraData";
    PressAndSettle("genericUnsubscribe");
    // A cancel at the trace dialog sends no second MID 9 telegram.
    EXPECT_EQ(controller->receivedCount(9), 1);
}

// Variable results use only the result dialog, with the object-result box shown. The data is
// "1201" "001" "31", then "1" with nineteen zeros, the padded id and the flag "1", 20 + 10 + 1 =
// 31.
TEST_F(GenericTraceSubscription, VariableResultsTakeTheResultPartWithTheFlag) {
    Connect();
    entry = 26;  // from an id
    firstId = "42";
    objectResult = true;
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TResultSubScriptionExtraData", "TgenericSubForm"}));
    EXPECT_EQ(titles[1], "Result subscription");
    EXPECT_TRUE(objectResultShown);
    const sim::ReceivedTelegram sent = Await(8);
    EXPECT_EQ(sent.bytes.substr(0, sent.bytes.size() - 1), "006000080010    00  1201001311000000000000000000000000000421");

    cancelled = "TResultSubScriptionExtraData";
    PressAndSettle("genericSubscribe");
    EXPECT_EQ(controller->receivedCount(8), 1);
}

// Unsubscribing from variable results takes the prepared text without the
// dialog; the generic dialog shown next lets the user complete it.
TEST_F(GenericTraceSubscription, VariableResultUnsubscriptionTakesThePreparedText) {
    Connect();
    entry = 25;  // latest
    objectResult = true;
    PressAndSettle("genericSubscribe");  // leaves "Object Result" checked
    ASSERT_EQ(Await(8).mid, 8);

    // No result dialog is shown. The prepared text keeps the box checked from the subscription,
    // giving thirty zeros and "1", length 31.
    PressAndSettle("genericUnsubscribe");
    EXPECT_EQ(shown, (QStringList{"TgenericSubForm", "TgenericSubForm"}));
    EXPECT_EQ(DataOf(Await(9)), "1201" "31" + kThirtyZeros + "1");

    entry = 26;
    // At the second showing the id is typed into ExtraData before the usual answer records it and
    // accepts. Entry 26's prepared text ends where the id belongs.
    answers["TgenericSubForm"] = [this, first = answers["TgenericSubForm"]](QDialog* dialog) {
        if (genericShown == 1) Child<QLineEdit>(dialog, "ExtraData")->insert("0000000042");
        return first(dialog);
    };
    PressAndSettle("genericUnsubscribe");
    EXPECT_EQ(genericExtraData.last(), "10000000000000000000" "0000000042");
    // The second MID 9 telegram carries the completed text, 20 + 10 = 30 characters and no flag.
    EXPECT_EQ(DataOf(Await(9, 2)), "1201" "30" "10000000000000000000" "0000000042");
}

}  // namespace
}  // namespace vantrel::testing
