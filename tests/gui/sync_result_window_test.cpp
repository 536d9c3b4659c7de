// The sync result windows of a session window against the simulator: the live
// one behind the Monitor button and the one a "SYNC" row of the result log opens.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "results/windows/sync_result_session.h"
#include "results/windows/sync_result_window.h"
#include "results/windows/sync_spindle_model.h"
#include "session/windows/indicator.h"
#include "sim/sync_result_data.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

class SyncResultWindows : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        Connect();
        window->session().engine()->SendRequest({100, 1, false}, {}, false);
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(100) == 1; }));
        sync = SyncResultSession::Of(*window);
        ASSERT_NE(sync, nullptr);
    }

    // Pushed by the controller; true once the result log shows it on top.
    bool Push(const sim::SyncResultSample& sample) {
        const int rows = LoggedRows();
        controller->PushEvent(101, 1, sim::SyncResultData(sample));
        return WaitUntil([&] { return LoggedRows() == rows + 1; });
    }

    int LoggedRows() const {
        QTableWidget* log = window->resultLog();
        return log->item(0, 0) ? log->rowCount() : 0;
    }

    static QString Field(TsyncResForm& form, const char* name) {
        auto* label = form.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }

    static QString Cell(TsyncResForm& form, int row, int column) {
        auto* grid = form.findChild<QTableView*>("grid");
        EXPECT_NE(grid, nullptr);
        return grid ? grid->model()->index(row, column).data().toString() : QString();
    }

    static QColor ShapeColour(TsyncResForm& form) { return form.findChild<Indicator*>("Shape1")->color(); }

    SyncResultSession* sync = nullptr;
};

TEST_F(SyncResultWindows, LiveWindowShowsEverySpindleOfTheNewestResult) {
    sim::SyncResultSample sample;
    sample.syncId = 17;
    ASSERT_TRUE(Push(sample));
    EXPECT_EQ(sync->liveWindow(), nullptr);  // nothing is made before it is shown

    Click("BSyncResultView");
    TsyncResForm* live = sync->liveWindow();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    EXPECT_EQ(live->windowTitle(), "Sync Result");
    EXPECT_EQ(Field(*live, "soverall"), "Ok");
    EXPECT_EQ(ShapeColour(*live), QColor(0, 255, 0));
    EXPECT_EQ(Field(*live, "tid"), "17");
    EXPECT_EQ(Field(*live, "vin"), "SIMVIN-SYNC");
    EXPECT_EQ(Field(*live, "ttq"), "20.00");
    auto* grid = live->findChild<QTableView*>("grid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Sp res");
    EXPECT_EQ(Cell(*live, 0, 2), "Ok");
    EXPECT_EQ(Cell(*live, 1, 2), "Inc");
    EXPECT_EQ(Cell(*live, 2, 2), "Nok");
    EXPECT_EQ(Cell(*live, 1, 4), "20.10");

    // While shown, every new result replaces the old one, rows included.
    sample.ok = false;
    sample.spindles = 60;
    ASSERT_TRUE(Push(sample));
    EXPECT_EQ(Field(*live, "soverall"), "Not Ok");
    EXPECT_EQ(ShapeColour(*live), QColor(255, 0, 0));
    EXPECT_EQ(grid->model()->rowCount(), 60);
    EXPECT_EQ(Cell(*live, 59, 0), "60");

    // Hidden, it is filled with the newest when shown again.
    live->findChild<QPushButton*>("Button1")->click();
    EXPECT_FALSE(live->isVisible());
    sample.ok = true;
    sample.spindles = 2;
    sample.syncId = 18;
    ASSERT_TRUE(Push(sample));
    Click("BSyncResultView");
    EXPECT_EQ(sync->liveWindow(), live);
    EXPECT_EQ(Field(*live, "tid"), "18");
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(SyncResultWindows, LogRowOpensItsOwnWindowWithThatResult) {
    sim::SyncResultSample failed;
    failed.ok = false;
    failed.syncId = 7;
    ASSERT_TRUE(Push(failed));
    sim::SyncResultSample passed;
    passed.syncId = 8;
    passed.spindles = 1;
    ASSERT_TRUE(Push(passed));
    QTableWidget* log = window->resultLog();
    ASSERT_EQ(log->item(1, 1)->text(), "SYNC Nok");

    log->setCurrentCell(1, 0);
    emit log->cellDoubleClicked(1, 1);
    TsyncResForm* logged = sync->loggedWindow();
    ASSERT_NE(logged, nullptr);
    EXPECT_TRUE(logged->isVisible());
    EXPECT_EQ(logged->windowTitle(), "Sync Result");
    EXPECT_EQ(window->resultWindow(), nullptr);  // not the tightening result window
    EXPECT_EQ(sync->liveWindow(), nullptr);
    EXPECT_EQ(Field(*logged, "tid"), "7");
    EXPECT_EQ(Field(*logged, "soverall"), "Not Ok");
    EXPECT_EQ(ShapeColour(*logged), QColor(255, 0, 0));
    ASSERT_EQ(logged->findChild<QTableView*>("grid")->model()->rowCount(), 3);
    EXPECT_EQ(Cell(*logged, 1, 2), "Inc");

    // The live window is another one and shows the newest.
    Click("BSyncResultView");
    ASSERT_NE(sync->liveWindow(), nullptr);
    EXPECT_NE(sync->liveWindow(), logged);
    EXPECT_EQ(Field(*sync->liveWindow(), "tid"), "8");
    EXPECT_EQ(Field(*logged, "tid"), "7");

    // The newer row fills the same log window.
    emit log->cellDoubleClicked(0, 0);
    EXPECT_EQ(sync->loggedWindow(), logged);
    EXPECT_EQ(Field(*logged, "tid"), "8");
    EXPECT_EQ(logged->findChild<QTableView*>("grid")->model()->rowCount(), 1);

    // The connection's end hides both.
    Click("disconn");
    EXPECT_TRUE(WaitUntil([&] { return !logged->isVisible() && !sync->liveWindow()->isVisible(); }));
}

}  // namespace
}  // namespace vantrel::testing
