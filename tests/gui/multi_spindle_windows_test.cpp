// The multi-spindle station and bolt windows of a session window against the
// simulator: a station with two bolts fills the station grids and two bolt
// slots, paging stays within the slots and the messages, a bolt message
// number without a slot is reported and dropped, and "MX Bolt" stays usable
// after the connection ends.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"
#include "results/windows/bolt_result_window.h"
#include "results/windows/multi_spindle_session.h"
#include "results/windows/station_result_window.h"
#include "results/windows/text_grid_model.h"
#include "sim/multi_spindle_data.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

class MultiSpindleWindows : public TabFixture {
protected:
    void Subscribe() {
        Connect();
        results = MultiSpindleSession::Of(*window);
        ASSERT_NE(results, nullptr);
        window->engine()->SendCatalogueRequest(*FindRequest("multi-spindle-result-subscribe"), {}, 1, false, false);
        Await(sim::kMultiSpindleSubscribeMid);
        // Behind the session's own consumers: once counted, the windows have it.
        window->session().records().On<StationResult>(window.get(), [this](const StationResult&) { ++stations; });
        window->session().records().On<BoltDataReceived>(window.get(), [this](const BoltDataReceived&) { ++bolts; });
    }

    // A station burst of the simulator, answered in whole (each telegram after
    // its 200 ms pause) and its station and bolts with the windows.
    void Burst(const sim::MultiSpindleBurst& burst = {}, int storedBolts = -1) {
        const int answers = controller->receivedCount(sim::kMultiSpindleAckMid);
        const int stationsBefore = stations;
        const int boltsBefore = bolts;
        controller->PushMultiSpindleBurst(burst);
        ASSERT_TRUE(WaitUntil([&] {
            return controller->receivedCount(sim::kMultiSpindleAckMid) == answers + 1 + burst.bolts &&
                   stations == stationsBefore + 1 && bolts == boltsBefore + (storedBolts < 0 ? burst.bolts : storedBolts);
        }));
    }

    QString Text(QWidget* parent, const char* edit) { return Child<QLineEdit>(parent, edit)->text(); }

    MultiSpindleSession* results = nullptr;
    int stations = 0;
    int bolts = 0;
};

TEST_F(MultiSpindleWindows, StationWithTwoBoltsFillsTwoSlotsAndPagingStaysInRange) {
    Subscribe();
    Burst();
    ASSERT_TRUE(results->station().has_value());
    EXPECT_TRUE(results->bolts().Filled(0));
    EXPECT_TRUE(results->bolts().Filled(1));
    EXPECT_FALSE(results->bolts().Filled(2));

    Click("BMXStationResultsView");
    TMXResultsStationForm* station = results->createdStationWindow();
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(station->windowTitle(), "Last Multrax tightening result Station data");
    EXPECT_EQ(Text(station, "ENumberOfBolts"), "02");
    EXPECT_EQ(Text(station, "ETotalNoOfMessages"), "03");
    EXPECT_EQ(Text(station, "EStationName").trimmed(), "Sim station");
    EXPECT_EQ(station->bolts().rowCount(), 2);
    EXPECT_EQ(station->bolts().CellText(1, 0), "02");
    EXPECT_EQ(station->values().rowCount(), 2);
    EXPECT_EQ(station->values().CellText(0, 3), "1250");

    Click("BMXBoltResultView");
    TMXResultBoltForm* bolt = results->createdBoltWindow();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->windowTitle(), "Bolt Nr 0");
    EXPECT_EQ(Text(bolt, "EMsgNumber"), "02");
    EXPECT_EQ(Text(bolt, "EBoltName").trimmed(), "Bolt 1");
    EXPECT_EQ(bolt->results().rowCount(), 2);
    EXPECT_EQ(bolt->steps().rowCount(), 2);
    EXPECT_EQ(bolt->values().rowCount(), 1);
    auto* previous = Child<QPushButton>(bolt, "Bprevious");
    auto* next = Child<QPushButton>(bolt, "Bnext");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    next->click();
    EXPECT_EQ(bolt->windowTitle(), "Bolt Nr 1");
    EXPECT_EQ(Text(bolt, "EBoltName").trimmed(), "Bolt 2");
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());  // message 3 of 3
    next->click();                    // a disabled button leads nowhere
    EXPECT_EQ(bolt->shownSlot(), 1);

    previous->click();
    EXPECT_EQ(bolt->shownSlot(), 0);
    Child<QPushButton>(bolt, "BUpdate")->click();
    EXPECT_EQ(bolt->windowTitle(), "Bolt Nr 0");
}

// A slot on screen written again shows its new data at once, fields and grids alike.
TEST_F(MultiSpindleWindows, ShownSlotFollowsTheStore) {
    Subscribe();
    Burst();
    Click("BMXBoltResultView");
    TMXResultBoltForm* bolt = results->createdBoltWindow();
    ASSERT_NE(bolt, nullptr);
    ASSERT_EQ(Text(bolt, "EDataNoSystem"), "0000000001");
    Burst();
    EXPECT_EQ(Text(bolt, "EDataNoSystem"), "0000000002");
    EXPECT_EQ(bolt->results().rowCount(), 2);
}

TEST_F(MultiSpindleWindows, BoltMessageNumberWithoutASlotIsReportedAndDropped) {
    Subscribe();
    sim::MultiSpindleBurst burst;
    burst.bolts = 1;
    burst.boltMessageNumber = 1;
    Burst(burst, 0);
    ASSERT_TRUE(WaitUntil([&] { return window->statusText(1, 1) == "Bolt message number out of range"; }));
    for (int slot = 0; slot < kBoltSlots; ++slot) EXPECT_FALSE(results->bolts().Filled(slot)) << slot;
    // Message 99 goes to the last slot its two digits reach.
    burst.boltMessageNumber = 99;
    Burst(burst);
    EXPECT_TRUE(results->bolts().Filled(97));
}

// "MX Bolt" shows what was kept also after the connection ended; "MX Station" waits for the next result.
TEST_F(MultiSpindleWindows, BoltButtonStaysUsableWhenDisconnected) {
    Subscribe();
    Burst();
    window->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    EXPECT_TRUE(Child<QPushButton>(window.get(), "BMXBoltResultView")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(window.get(), "BMXStationResultsView")->isEnabled());
    Click("BMXBoltResultView");
    ASSERT_NE(results->createdBoltWindow(), nullptr);
    EXPECT_EQ(Text(results->createdBoltWindow(), "EBoltName").trimmed(), "Bolt 1");
}

}  // namespace
}  // namespace vantrel::testing
