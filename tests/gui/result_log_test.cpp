// Tightening results in the session window: panel, result log and result window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "results/windows/result_window.h"
#include "protocol/comm_thread.h"
#include "session/windows/readable_colours.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "sim/result_layout.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

constexpr int kResultMid = 61;
constexpr int kResultAcknowledgeMid = 62;
constexpr int kLogRows = 50;

// A session window connected to a simulator that sends results on demand.
class ResultLogSession : public ::testing::Test {
protected:
    void Connect(int resultRevision = 2) {
        sim::SimulatorConfig config;
        config.resultRevision = resultRevision;
        controller = std::make_unique<sim::ControllerSimulator>(config);
        ASSERT_TRUE(controller->Start());
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = controller->port();
        window->StartSession(parameters, 1);
        ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && window->session().engine(); }));
        window->session().engine()->SendRequest({60, 1, false}, {}, false);
        ASSERT_TRUE(WaitUntil([&] { return window->session().caption("result") == "Unsub"; }));
    }

    // The simulator sends count results; all of them are in the log afterwards.
    void Push(int count) {
        controller->PushResults(count);
        AwaitLogged(count);
    }
    // The simulator sends this result as it is.
    void Push(int revision, const sim::TighteningSample& sample) {
        controller->PushEvent(kResultMid, revision, sim::TighteningResultData(revision, sample));
        AwaitLogged(1);
    }
    void AwaitLogged(int count) {
        sent += count;
        ASSERT_TRUE(WaitUntil(
            [&] {
                return controller->receivedCount(kResultAcknowledgeMid) == sent &&
                       LoggedRows() == std::min(sent, kLogRows) && !window->resultsPending();
            },
            std::chrono::seconds(20)));
    }
    int LoggedRows() const {
        const QTableWidget* log = window->resultLog();
        int rows = 0;
        for (int row = 0; row < log->rowCount(); ++row) rows += log->item(row, 0) != nullptr;
        return rows;
    }

    std::string StoredCopy(int row) const {
        return window->resultLog()->item(row, 0)->data(Qt::UserRole).toByteArray().toStdString();
    }

    // Double-clicks a cell of the log as the user does.
    void DoubleClick(int row, int column) {
        QTableWidget* log = window->resultLog();
        const QPoint at = log->visualItemRect(log->item(row, column)).center();
        QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, at);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
    int sent = 0;  // results the simulator sent
};

TEST_F(ResultLogSession, NewestFirstAtMostFiftyAndTheResultWindowDecodesTheStoredCopy) {
    Connect();
    Push(51);
    ASSERT_EQ(controller->resultsAcknowledged(), 51);
    QTableWidget* log = window->resultLog();
    EXPECT_EQ(log->rowCount(), 50);
    for (int row = 0; row < 50; ++row) ASSERT_NE(log->item(row, 0), nullptr) << row;
    // Newest first: time stamps never increase down the log.
    for (int row = 1; row < 50; ++row)
        EXPECT_GE(log->item(row - 1, 0)->text(), log->item(row, 0)->text()) << row;
    EXPECT_FALSE(window->findChild<QLineEdit*>("tq")->text().isEmpty());

    log->setCurrentCell(0, 0);
    emit log->cellDoubleClicked(0, 0);
    ASSERT_NE(window->resultWindow(), nullptr);
    const std::string stored = StoredCopy(0);
    EXPECT_EQ(stored.substr(0, 3), "002");
    EXPECT_EQ(window->resultWindow()->labelText("tq"), window->findChild<QLineEdit*>("tq")->text());
    EXPECT_TRUE(window->resultWindow()->windowTitle().startsWith("Result from (1,1) "));

    // A row of another column, or an empty log after the connection ended, opens nothing new.
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return !window->session().engine(); }));
    EXPECT_EQ(log->rowCount(), 1);
    EXPECT_EQ(log->item(0, 0), nullptr);
}

TEST_F(ResultLogSession, TheStatusCellOpensItsRowsResultLikeTheTimeCell) {
    Connect();
    Push(3);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct Case {
        int row;
        int column;
    };
    for (const Case& cell : {Case{2, 0}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "row " << cell.row << " column " << cell.column);
        DoubleClick(cell.row, cell.column);
        ASSERT_NE(window->resultWindow(), nullptr);
        EXPECT_TRUE(window->resultWindow()->isVisible());
        const ResultWindowTexts expected = DecodeStoredResult(StoredCopy(cell.row));
        EXPECT_EQ(window->resultWindow()->labelText("tid").toStdString(), expected.labels.at("tid").text);
    }
}

TEST_F(ResultLogSession, ShowsWholeTimeStampsAndStatusTexts) {
    Connect();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Every tightening status: "Nok", "Ok", "Loosening", "Rehit", "Lost trigger", "Tq less target".
    sim::TighteningSample sample;
    sample.time = "2026-12-13:03:44:58";
    for (int status = 0; status <= 5; ++status) {
        sample.tighteningStatus = status;
        Push(2, sample);
    }
    QTableWidget* log = window->resultLog();
    ASSERT_EQ(log->item(0, 1)->text(), "Tq less target");
    ASSERT_EQ(log->item(0, 0)->text(), "2026-12-13:03:44:58");
    QAbstractItemView* view = log;  // what the cells need, as the view itself measures it
    for (int column : {0, 1}) EXPECT_GE(log->columnWidth(column), view->sizeHintForColumn(column)) << column;
    // Both in view without scrolling sideways.
    EXPECT_LE(log->columnWidth(0) + log->columnWidth(1), log->viewport()->width());
}

// One yellow for the result panel's text and the result window's field.
TEST_F(ResultLogSession, PanelAndResultWindowShowTheSameYellow) {
    Connect();
    sim::TighteningSample sample;
    sample.torqueStatus = 0;  // low: the panel's torque in yellow (revision 1 layout)
    sample.angleStatus = 0;   // low: the result window's angle status in yellow
    ASSERT_EQ(DecodeReceivedResult(1, sim::TighteningResultData(1, sample)).panel.torqueColor, ResultColor::Yellow);
    Push(1, sample);
    const QColor panel = window->findChild<QLineEdit*>("tq")->palette().color(QPalette::Text);

    const std::string stored = RevisionTagged(2, sim::TighteningResultData(2, sample));
    ASSERT_EQ(DecodeStoredResult(stored).labels.at("anstat").color, ResultColor::Yellow);
    TnewResForm result;
    result.Decode(stored);
    const QColor field = result.findChild<QLabel*>("anstat")->palette().color(QPalette::Window);
    EXPECT_EQ(panel.name().toStdString(), field.name().toStdString());
}

// Under a dark palette the panel's coloured texts and the result window's
// coloured fields still read.
TEST_F(ResultLogSession, ColouredTextsReadUnderADarkPalette) {
    const QPalette light = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    struct Restore {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{light};

    Connect();
    sim::TighteningSample sample;  // in limits: the torque in green
    Push(1, sample);
    const QColor torque = window->findChild<QLineEdit*>("tq")->palette().color(QPalette::Text);
    EXPECT_GE(ContrastRatio(torque, dark.color(QPalette::Base)), 3.0) << torque.name().toStdString();

    TnewResForm result;
    result.Decode(RevisionTagged(2, sim::TighteningResultData(2, sample)));
    int coloured = 0;
    for (const QLabel* label : result.findChildren<QLabel*>()) {
        if (!label->autoFillBackground()) continue;
        ++coloured;
        const QPalette& colours = label->palette();
        EXPECT_GE(ContrastRatio(colours.color(QPalette::WindowText), colours.color(QPalette::Window)), 4.5)
            << label->objectName().toStdString();
    }
    EXPECT_GT(coloured, 0);
}

// Every value of the result window shows whole, from its first showing on a
// screen lower than it, and when a later result brings longer texts.
TEST(ResultWindow, ShowsEveryValueWholeAndGrowsForTheLongerTextsOfALaterResult) {
    sim::TighteningSample sample;
    TnewResForm window;
    const auto cut = [&window] {
        std::vector<std::string> texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->width() < label->minimumSizeHint().width()) texts.push_back(label->text().toStdString());
        return texts;
    };
    window.Decode(RevisionTagged(999, sim::TighteningResultData(999, sample)));  // strategy "N/A"
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(cut(), std::vector<std::string>{});

    sample.strategy = 2;
    sample.vin = "A-LONGER-VEHICLE-ID-12345";
    window.Decode(RevisionTagged(998, sim::TighteningResultData(998, sample)));
    ASSERT_EQ(window.labelText("strat"), "Torque con/Angle mon");
    WaitUntil([&] { return cut().empty(); });  // the window lays out anew
    EXPECT_EQ(cut(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel::testing
