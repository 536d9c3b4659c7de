// The operation result window against the simulator: a generic subscription
// to MID 1201 starts a fresh list and shows the window; each operation fills
// one list row, and every part is acknowledged with MID 1203.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

#include "results/windows/operation_result_session.h"
#include "results/windows/operation_result_window.h"
#include "results/windows/result_list_model.h"
#include "session/windows/indicator.h"
#include "sim/operation_results.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// This is the position in the "SubscribeMid" list that Subscribe selects. Reordering that list
// makes the test subscribe to another entry.
constexpr int kVariableResultEntry = 25;  // latest results

class OperationResultWindowTest : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        // Only the first showing after Subscribe picks the entry. `activated` is emitted by hand
        // because setCurrentIndex emits only currentIndexChanged. Any later showing is just
        // accepted.
        answers["TgenericSubForm"] = [this](QDialog* dialog) {
            if (genericShown++ == 0) {
                auto* list = Child<QComboBox>(dialog, "SubscribeMid");
                list->setCurrentIndex(kVariableResultEntry);
                emit list->activated(kVariableResultEntry);
            }
            return int(QDialog::Accepted);
        };
        // The extra-data dialog that follows the subscription is answered by pressing its "Ok"
        // button.
        answers["TResultSubScriptionExtraData"] = [](QDialog* dialog) { return Press(dialog, "Ok"); };
    }

    // The counter is reset so each call selects the entry again. The MID 8 count is taken before
    // the click, so Await waits for exactly one more request and cannot count an earlier one.
    void Subscribe() {
        genericShown = 0;
        const int before = controller->receivedCount(8);
        Click("genericSubscribe");
        Await(8, before + 1);
    }

    OperationResultSession& operations() { return *OperationResultSession::Of(*window); }
    const ResultList& list() { return operations().listModel().list(); }
    // The window only exists once the session has made it; tests check createdWindow() first where
    // it may still be null.
    THandHeldResultForm& form() { return *operations().createdWindow(); }
    template <class Widget>
    Widget* FormChild(const char* name) {
        return Child<Widget>(&form(), name);
    }
    QColor ShapeColour(const char* name) { return FormChild<Indicator>(name)->color(); }

    int genericShown = 0;
};

TEST_F(OperationResultWindowTest, OperationWithTwoObjectsFillsOneRowAndIsAcknowledgedThrice) {
    Connect();
    Subscribe();
    ASSERT_NE(operations().createdWindow(), nullptr);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().pages()->currentIndex(), 0);
    // The list view shows its 49 rows from the start, before any operation has arrived.
    EXPECT_EQ(form().listView()->model()->rowCount(), 49);

    controller->PushOperation();
    // One operation with two objects arrives as three parts, each acknowledged with MID 1203.
    // currentRow 2 means row 1 is filled and the next operation goes to row 2.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(1203) == 3 && list().currentRow() == 2; }));
    // The window draws parts later than it receives them. Widgets are read only once nothing is
    // pending.
    ASSERT_TRUE(WaitUntil([&] { return !form().changesPending(); }));
    EXPECT_EQ(list().Cell(1, 0), "0000000001");
    EXPECT_EQ(list().Cell(1, 3), "NOK");
    EXPECT_EQ(list().Cell(1, 11), "0002");  // the last object's values stand in the row
    EXPECT_EQ(list().Cell(1, 42), "12.5 ft lbf");
    EXPECT_EQ(list().Cell(2, 0), "");
    EXPECT_TRUE(Child<QPushButton>(window.get(), "VariableResult")->isEnabled());

    // The second object is shown: its values in green, its error bit red.
    EXPECT_EQ(FormChild<QLineEdit>("EObjectId")->text(), "0002");
    EXPECT_EQ(FormChild<QLineEdit>("ETqTarget")->text(), "12.5");
    EXPECT_EQ(FormChild<QLabel>("LTqUnitTqTarget")->text(), "ft lbf");
    EXPECT_EQ(FormChild<QComboBox>("CTqStatus")->currentText(), "LOW");
    EXPECT_EQ(FormChild<QComboBox>("CTqStatus")->property(kOperationMarkProperty).toString(), "green");
    EXPECT_EQ(ShapeColour("Torquelessthantarget"), QColor(255, 0, 0));
    EXPECT_EQ(ShapeColour("Toolhot"), QColor(0, 128, 0));
    EXPECT_EQ(ShapeColour("Spare"), QColor(255, 0, 0));
    EXPECT_EQ(FormChild<QComboBox>("OverallStatus")->currentText(), "NOK");
}

// A part without error words leaves no shape of the object before it painted.
TEST_F(OperationResultWindowTest, ErrorShapesBelongToTheObjectShown) {
    Connect();
    Subscribe();
    controller->PushOperation();
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(1203) == 3 && list().currentRow() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return !form().changesPending(); }));
    ASSERT_EQ(ShapeColour("Torquelessthantarget"), QColor(255, 0, 0));
    // The object part is built with no error words and delivered straight to the records,
    // bypassing the simulator. The assertion confirms the decoder left the first error word unset.
    OperationResultRecord bare = DecodeOperationResult(kOperationObjectMid, "003" "003" "0000000001" "0003" "000");
    ASSERT_FALSE(bare.errorWords[0].has_value());
    window->session().records().Deliver(bare, QDateTime::currentDateTime());
    ASSERT_TRUE(WaitUntil([&] { return !form().changesPending(); }));
    // With no error words, every shape returns to the indicator's face colour, and the status
    // list, mark and target edit return to their empty state.
    EXPECT_EQ(ShapeColour("Torquelessthantarget"), Indicator::FaceColor());
    EXPECT_EQ(ShapeColour("Spare"), Indicator::FaceColor());
    EXPECT_EQ(FormChild<QComboBox>("CTqStatus")->currentIndex(), 0);
    EXPECT_EQ(FormChild<QComboBox>("CTqStatus")->property(kOperationMarkProperty).toString(), "plain");
    EXPECT_EQ(FormChild<QLineEdit>("ETqTarget")->text(), "");
}

// Every control of the pages as the user sees it: value, colour and mark.
QStringList PagesState(THandHeldResultForm& form) {
    // The first entry holds the page index. Sorting only the entries after it makes the result
    // independent of the order in which findChildren returns the widgets.
    QStringList state{QStringLiteral("page %1").arg(form.pages()->currentIndex())};
    for (QWidget* control : form.findChildren<QWidget*>()) {
        const QString mark = control->property(kOperationMarkProperty).toString();
        const QString colour = control->palette().color(QPalette::Text).name();
        // Edits and lists record text, mark and text colour; shapes record only their colour;
        // labels and memos record only their text. Any other widget adds nothing.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            state << control->objectName() + ": " + edit->text() + " " + mark + " " + colour;
        else if (auto* list = qobject_cast<QComboBox*>(control))
            state << control->objectName() + ": " + list->currentText() + " " + mark + " " + colour;
        else if (auto* shape = qobject_cast<Indicator*>(control))
            state << control->objectName() + ": " + shape->color().name();
        else if (auto* label = qobject_cast<QLabel*>(control))
            state << control->objectName() + ": " + label->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            state << control->objectName() + ": " + memo->toPlainText();
    }
    std::sort(state.begin() + 1, state.end());
    return state;
}

// Parts that come faster than the window draws are drawn together, and end
// as drawing each part on its own does: no value, colour or mark of an
// earlier part stays behind, none of the last is missing.
TEST_F(OperationResultWindowTest, ABurstOfPartsEndsAsThePartsOneAtATime) {
    Connect();
    std::vector<OperationResultRecord> parts;
    // There are three operations with result ids 41, 42 and 43: one without faults, one with a
    // code out of range and one with the high error bit.
    const sim::OperationFaults faults[] = {{}, {.codeOutOfRange = true}, {.highErrorBit = true}};
    long long resultId = 40;
    for (const sim::OperationFaults& fault : faults)
        for (const sim::OperationPart& part : sim::OperationParts({++resultId, "2026-05-06:07:08:09", fault}))
            parts.push_back(DecodeOperationResult(part.mid, part.data));
    // An object without error words, then a new operation's overall part that clears the object pages.
    parts.push_back(DecodeOperationResult(kOperationObjectMid, "003" "003" "0000000043" "0003" "000"));
    // This repeats the first part decoded, the first operation's overall part.
    parts.push_back(parts.front());

    // The first run stops before that repeat, so it ends on the bare object part. The second run
    // ends on the overall part.
    for (const std::size_t end : {parts.size() - 1, parts.size()}) {
        SCOPED_TRACE(end == parts.size() ? "ending with an overall part" : "ending with an object part");
        // Both windows are new and share the session. One is drawn after each part, the other gets
        // all parts before it draws.
        THandHeldResultForm oneByOne(operations(), prompts, nullptr);
        THandHeldResultForm burst(operations(), prompts, nullptr);
        oneByOne.show();
        burst.show();
        for (std::size_t i = 0; i < end; ++i) {
            oneByOne.Show(parts[i]);
            ASSERT_TRUE(WaitUntil([&] { return !oneByOne.changesPending(); }));
        }
        // The spy is attached only to the burst window, so it counts the result id changes the
        // burst causes.
        QSignalSpy resultIds(Child<QLineEdit>(&burst, "EResultId"), &QLineEdit::textChanged);
        for (std::size_t i = 0; i < end; ++i) burst.Show(parts[i]);
        // The page is changed after the parts are fed but before they are drawn. The page index is
        // part of the state compared below, so the first page must come back.
        burst.pages()->setCurrentIndex(3);  // the user looks elsewhere; the parts bring the first page back
        ASSERT_TRUE(WaitUntil([&] { return !burst.changesPending(); }));
        EXPECT_LE(resultIds.count(), 2) << "the first part at once, the rest together";
        EXPECT_EQ(PagesState(burst).join('\n').toStdString(), PagesState(oneByOne).join('\n').toStdString());
    }
}

// A new subscription starts a fresh list: no row of the old one stays.
TEST_F(OperationResultWindowTest, NewSubscriptionStartsAFreshList) {
    Connect();
    Subscribe();
    // Two operations give six acknowledgements and leave row 3 as the next one to fill.
    for (int operation = 1; operation <= 2; ++operation) controller->PushOperation();
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(1203) == 6 && list().currentRow() == 3; }));
    // The window is moved off the first page so that the reset to page 0 can be seen.
    form().pages()->setCurrentIndex(5);
    Subscribe();
    // The fresh list holds no cells and points at row 1 again, while the view keeps its 49 rows.
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(list().cellCount(), 0U);
    EXPECT_EQ(form().listView()->model()->rowCount(), 49);
    EXPECT_EQ(form().pages()->currentIndex(), 0);
}

// The window is made on first show and shows what came while there was none.
TEST_F(OperationResultWindowTest, WindowMadeLaterShowsTheLastOperation) {
    Connect();
    const std::string overall = "002" "001" "0000000042" "2026-05-06:07:08:09" "1" "01" "001" "00011"
                                "001" "00100" "002" "02" "000" "0000" "12";
    // The part arrives before any window exists. The session keeps it, so the window made by
    // "VariableResult" shows it and the list already has it in row 1.
    window->session().records().Deliver(DecodeOperationResult(kOperationOverallMid, overall),
                                        QDateTime::currentDateTime());
    ASSERT_EQ(operations().createdWindow(), nullptr);
    Click("VariableResult");
    ASSERT_NE(operations().createdWindow(), nullptr);
    EXPECT_EQ(FormChild<QLineEdit>("EResultId")->text(), "0000000042");
    EXPECT_EQ(FormChild<QComboBox>("OperationType")->currentText(), "Syncronized");
    EXPECT_EQ(FormChild<QLineEdit>("BatchSize")->text(), "12");
    EXPECT_EQ(list().Cell(1, 0), "0000000042");
}

TEST_F(OperationResultWindowTest, SavedListComesBackAfterClear) {
    Connect();
    Subscribe();
    controller->PushOperation();
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(1203) == 3 && list().currentRow() == 2; }));
    // The folder and the files saved in it are removed when the test ends.
    QTemporaryDir folder;
    const std::string before(list().Cell(1, 42));
    // The scripted prompts answer the save file dialog with this path.
    prompts.saveFileName = folder.filePath("list.txt");
    FormChild<QPushButton>("BSaveResultList")->click();
    FormChild<QPushButton>("ClearList")->click();
    EXPECT_EQ(list().Cell(1, 42), "");
    prompts.openFileName = prompts.saveFileName;
    FormChild<QPushButton>("BGetResultList")->click();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
    EXPECT_EQ(list().Cell(1, 42), before);
    // List rows count from 1 while model rows count from 0, so list cell (1, 42) is shown in model
    // row 0, column 42.
    EXPECT_EQ(form().listView()->model()->index(0, 42).data().toString().toStdString(), before);
    // Loading also brings back the position of the next free row.
    EXPECT_EQ(list().currentRow(), 2);

    // A spreadsheet copy beside it; a file of another kind is refused with a message.
    prompts.saveFileName = folder.filePath("list.csv");
    FormChild<QPushButton>("BSaveResultList")->click();
    QFile csv(prompts.saveFileName);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readLine().startsWith("Result Id,Time Stamp,"));
    prompts.openFileName = prompts.saveFileName;
    FormChild<QPushButton>("BGetResultList")->click();
    EXPECT_EQ(prompts.errors.size(), 1) << prompts.errors.join("; ").toStdString();
    EXPECT_EQ(list().Cell(1, 42), before);
}

}  // namespace
}  // namespace vantrel::testing
