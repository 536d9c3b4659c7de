// The trace table windows: a view of the session's trace table that shows what
// the table holds, takes the user's typing into it, re-plots a group with that
// group's own samples when its result id cell is chosen, and never moves the
// group the next trace goes into by being opened.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "results/trace_groups.h"
#include "results/trace_text.h"
#include "results/windows/cell_choosing_view.h"
#include "results/windows/trace_table_model_adapter.h"
#include "results/windows/trace_table_window.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

TraceRecord Trace(std::string resultId, const std::vector<std::uint16_t>& readings,
                  std::vector<std::string> parameters = {}, std::string type = "02") {
    TraceText text;
    text.resultId = std::move(resultId);
    text.traceType = std::move(type);
    text.parameters = std::move(parameters);
    text.samples = ZeroPadded(static_cast<long long>(readings.size()), 5);
    return DecodeTrace(text.text(), SampleBytes(readings));
}

// Group 1: multiplier 0.5; group 2: divisor 10, and more samples.
const TraceRecord kFirst = Trace("0000000001", {100, 200, 0xFFFF}, {Entry(2214, "0.5"), Entry(1000, "007")});
const TraceRecord kSecond = Trace("0000000002", {10, 20, 30, 40}, {Entry(2213, "10")});

class TraceTableWindowTest : public ::testing::Test {
protected:
    void Open() {
        window = std::make_unique<TraceTableWindow>(model, prompts, nullptr);
        replots = std::make_unique<QSignalSpy>(window.get(), &TraceTableWindow::replotRequested);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // As the session does: the table written, then the window told.
    void Receive(const TraceRecord& trace) {
        const int group = model.Write(trace);
        if (window) window->GroupWritten(group);
    }
    CellChoosingView& view() const { return window->values(); }
    QString Cell(int row, int column) const {
        return view().model()->data(window->adapter().IndexOf(row, column)).toString();
    }
    void Click(int row, int column) {
        const QModelIndex index = window->adapter().IndexOf(row, column);
        view().scrollTo(index);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(index).center());
    }
    std::vector<float> ReplottedValues(qsizetype at) const {
        return replots->at(at).at(0).value<TracePlot>().values;
    }

    ScriptedPrompts prompts;
    TraceTableModel model{TraceKind::Torque};
    std::unique_ptr<TraceTableWindow> window;
    std::unique_ptr<QSignalSpy> replots;
};

TEST_F(TraceTableWindowTest, ShowsTheTableAndTheNewestTraceInTheEdits) {
    Receive(kFirst);
    Receive(kSecond);
    Open();
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{1, 1, "0000000001"}, {3, 1, "007"},       {6, 1, "Torque Trace"}, {11, 1, "3"},
                 {16, 2, "1"},         {16, 3, "100"},      {16, 4, "50.000000"},   {18, 3, "1"},
                 {18, 4, "0.500000"},  {1, 5, "0000000002"}, {17, 8, "2.000000"},    {19, 6, "4"},
                 {20, 6, ""},          {1, 9, ""}};
    for (const auto& c : cells) EXPECT_EQ(Cell(c.row, c.column), c.text) << c.row << "," << c.column;
    // The header row and the label column stay in place as the view's headers.
    EXPECT_EQ(view().model()->headerData(2, Qt::Horizontal).toString(), "Raw 16 bit value T1");
    EXPECT_EQ(view().model()->headerData(51, Qt::Horizontal).toString(), "Real Value T13");
    EXPECT_EQ(view().model()->headerData(0, Qt::Vertical).toString(), "Result Id");
    EXPECT_EQ(view().model()->headerData(15, Qt::Vertical).toString(), "");
    EXPECT_EQ(view().horizontalHeader()->sectionSize(0), 120);

    const struct {
        const char* edit;
        const char* text;
    } edits[] = {{"ETraceType", "Torque Trace"}, {"EResultId", "0000000002"}, {"ENumberOfSamples", "4"},
                 {"ECoefficientDiv", "10"},      {"EProgramId", "007"},       {"EUnitType", "Nm"}};
    for (const auto& e : edits) EXPECT_EQ(window->editText(e.edit), e.text) << e.edit;

    // A trace arriving while the window is open shows at once, cells and edits.
    QSignalSpy changed(&window->adapter(), &QAbstractItemModel::dataChanged);
    Receive(Trace("0000000003", {5}, {Entry(1000, "009")}));
    EXPECT_EQ(Cell(1, 9), "0000000003");
    EXPECT_EQ(Cell(16, 11), "5");
    EXPECT_EQ(window->editText("EResultId"), "0000000003");
    EXPECT_EQ(window->editText("EProgramId"), "009");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), window->adapter().IndexOf(1, 9));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), window->adapter().IndexOf(799, 12));
}

TEST_F(TraceTableWindowTest, ChoosingTheResultIdOfAnOlderGroupReplotsItsOwnTrace) {
    Open();
    Receive(kFirst);
    Receive(kSecond);

    Click(1, 1);
    ASSERT_EQ(replots->count(), 1);
    const auto plot = replots->at(0).at(0).value<TracePlot>();
    EXPECT_EQ(plot.kind, TraceKind::Torque);
    EXPECT_EQ(plot.values, (std::vector<float>{50, 100, 0.5f}));  // three samples at 0.5, not four at 1/10
    EXPECT_EQ(plot.bottomCaption, "");

    Click(1, 5);
    ASSERT_EQ(replots->count(), 2);
    EXPECT_EQ(ReplottedValues(1), (std::vector<float>{1, 2, 3, 4}));

    // The same cell again draws it again; other cells and an empty group draw nothing.
    Click(1, 5);
    EXPECT_EQ(replots->count(), 3);
    for (const auto& [row, column] : {std::pair{2, 1}, {1, 2}, {16, 1}, {1, 9}}) Click(row, column);
    EXPECT_EQ(replots->count(), 3);

    // Moving onto the cell with the keys chooses it too.
    view().setCurrentIndex(window->adapter().IndexOf(1, 2));
    QTest::keyClick(&view(), Qt::Key_Left);
    ASSERT_EQ(replots->count(), 4);
    EXPECT_EQ(ReplottedValues(3), (std::vector<float>{50, 100, 0.5f}));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(TraceTableWindowTest, TheCellTheViewMakesCurrentByItselfIsNoChoice) {
    Receive(kFirst);
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view().clearFocus();
    view().setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(view().currentIndex(), window->adapter().IndexOf(1, 1));
    EXPECT_EQ(replots->count(), 0);
}

// A raw value typed into the grid counts for the re-plot; one that is no whole
// number refuses it with the conversion message.
TEST_F(TraceTableWindowTest, TypedCellsCountAndANonNumberRefusesTheReplot) {
    Open();
    Receive(kFirst);
    auto type = [&](int row, int column, const QString& text) {
        const QModelIndex index = window->adapter().IndexOf(row, column);
        view().setCurrentIndex(index);
        view().edit(index);
        auto* editor = view().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the text and closes the editor a moment later.
        ASSERT_TRUE(WaitUntil([&] { return !view().viewport()->findChild<QLineEdit*>(); }));
    };

    type(17, 3, "300");
    EXPECT_EQ(Cell(17, 3), "300");
    Click(1, 1);
    ASSERT_EQ(replots->count(), 1);
    EXPECT_EQ(ReplottedValues(0), (std::vector<float>{50, 150, 0.5f}));

    type(17, 3, "3OO");
    Click(1, 1);
    EXPECT_EQ(replots->count(), 1);
    EXPECT_EQ(prompts.errors, QStringList{"'3OO' is not a valid integer value"});
}

// Showing the table is no reason to write the next trace over the first.
TEST_F(TraceTableWindowTest, OpeningTheWindowKeepsTheGroupTheNextTraceGoesInto) {
    Receive(kFirst);
    Receive(kSecond);
    Open();
    window->hide();
    window->show();
    EXPECT_EQ(model.currentGroup(), 3);
    Receive(Trace("0000000003", {5}));
    EXPECT_EQ(Cell(1, 1), "0000000001");
    EXPECT_EQ(Cell(1, 5), "0000000002");
    EXPECT_EQ(Cell(1, 9), "0000000003");
}

TEST_F(TraceTableWindowTest, ResetTableEmptiesTheGridAndStartsAgainAtTheFirstGroup) {
    Open();
    Receive(kFirst);
    Receive(Trace("0000000002", std::vector<std::uint16_t>(1000, 7)));
    ASSERT_TRUE(WaitUntil([&] { return view().model()->rowCount() == 1015; }));
    QSignalSpy reset(&window->adapter(), &QAbstractItemModel::modelReset);

    QTest::mouseClick(window->findChild<QPushButton*>("BResetTable"), Qt::LeftButton);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(view().model()->rowCount(), 799);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(16, 3), "");
    EXPECT_EQ(view().model()->headerData(2, Qt::Horizontal).toString(), "Raw 16 bit value T1");
    Click(1, 1);
    EXPECT_EQ(replots->count(), 0);
    Receive(kSecond);
    EXPECT_EQ(Cell(1, 1), "0000000002");
}

// 2000 samples are 2000 rows of a model the view asks only for what it shows,
// and the rows follow the longest trace the table holds, up and down.
TEST_F(TraceTableWindowTest, LongTracesGrowTheViewWithoutAWidgetPerCell) {
    Open();
    EXPECT_EQ(view().model(), &window->adapter());
    EXPECT_EQ(qobject_cast<QTableWidget*>(&view()), nullptr);
    QSignalSpy inserted(&window->adapter(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&window->adapter(), &QAbstractItemModel::rowsRemoved);

    std::vector<std::uint16_t> readings(2000);
    for (std::size_t i = 0; i < readings.size(); ++i) readings[i] = static_cast<std::uint16_t>(i);
    Receive(Trace("0000000001", readings));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 799);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2014);
    EXPECT_EQ(view().model()->rowCount(), 2015);

    view().scrollToBottom();
    const QModelIndex last = window->adapter().IndexOf(2015, 2);
    EXPECT_TRUE(view().viewport()->rect().intersects(view().visualRect(last)));
    EXPECT_EQ(Cell(2015, 2), "2000");
    EXPECT_EQ(Cell(2015, 3), "1999");

    // Thirteen short traces later the long one is overwritten and its rows go.
    for (int n = 2; n <= 14; ++n) Receive(Trace(ZeroPadded(n, 10), {1, 2}));
    EXPECT_EQ(Cell(1, 1), "0000000014");
    ASSERT_TRUE(WaitUntil([&] { return view().model()->rowCount() == 799; }));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
}

// A stream of traces into a shown table is drawn a few times a second rather
// than once per trace; what the last one wrote is shown in the end.
TEST_F(TraceTableWindowTest, AStreamOfTracesIsDrawnAFewTimesASecondEndingWithTheNewest) {
    Open();
    QSignalSpy changed(&window->adapter(), &QAbstractItemModel::dataChanged);
    for (int n = 1; n <= 30; ++n) Receive(Trace(ZeroPadded(n, 10), {static_cast<std::uint16_t>(n)}));
    ASSERT_GE(changed.count(), 1);  // the first at once
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), window->adapter().IndexOf(1, 1));

    ASSERT_TRUE(WaitUntil([&] { return window->editText("EResultId") == "0000000030"; }));
    // 30 traces went round the 13 groups, each group drawn far fewer times than written.
    EXPECT_LT(changed.count(), 30);
    EXPECT_EQ(Cell(1, TraceTableModel::FirstColumnOfGroup(4)), "0000000030");
    EXPECT_EQ(Cell(16, TraceTableModel::FirstColumnOfGroup(4) + 2), "30");

    // Hidden, the view follows each trace at once: there is nothing to draw.
    window->hide();
    const qsizetype before = changed.count();
    Receive(kSecond);
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_EQ(window->editText("EResultId"), "0000000002");
}

TEST(TraceTableWindowLook, EachKindIsItsOwnWindowReadableAndWithinASmallScreen) {
    const struct {
        TraceKind kind;
        const char* objectName;
        const char* title;
        const char* grid;
    } kinds[] = {{TraceKind::Angle, "TAngleCurveTable", "Trace Table Angle", "TraceAngleValues"},
                 {TraceKind::Torque, "TTorqueCurveTable", "Trace Table Torque", "TraceTorqueValues"}};
    for (const auto& k : kinds) {
        ScriptedPrompts prompts;
        TraceTableModel model(k.kind);
        model.Write(Trace("0000004711", {1, 2}, {}, k.kind == TraceKind::Angle ? "01" : "02"));
        TraceTableWindow window(model, prompts, nullptr);
        EXPECT_EQ(window.objectName(), k.objectName);
        EXPECT_EQ(window.windowTitle(), k.title);
        EXPECT_EQ(window.values().objectName(), k.grid);
        EXPECT_FALSE(window.values().toolTip().isEmpty());

        QSet<QString> names{window.values().accessibleName()};
        for (std::string_view name : TraceTableModel::EditNames()) {
            const auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name.data(), name.size()));
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_TRUE(edit->isReadOnly()) << name;
            EXPECT_FALSE(edit->accessibleName().isEmpty()) << name;
            EXPECT_FALSE(names.contains(edit->accessibleName())) << edit->accessibleName().toStdString();
            names << edit->accessibleName();
        }
        const auto* reset = window.findChild<QPushButton*>("BResetTable");
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(reset->text(), "Reset Table");
        EXPECT_FALSE(names.contains(reset->accessibleName()));

        // A screen reader reads the cells with their headers.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&window.values());
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->tableInterface(), nullptr);
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), "0000004711");
        // The header cells are made for the caller: handed to the registry to be deleted.
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        const QString header = headers.size() == 1 ? headers.at(0)->text(QAccessible::Name) : QString();
        for (QAccessibleInterface* made : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(header, "Parameters Value");

        EXPECT_LE(window.minimumSizeHint().width(), 1366);
        EXPECT_LE(window.minimumSizeHint().height(), 700);
        EXPECT_LE(window.width(), 1366);
        EXPECT_LE(window.height(), 700);
    }
}

}  // namespace
}  // namespace vantrel::testing
