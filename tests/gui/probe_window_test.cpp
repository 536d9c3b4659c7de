/*
 * These tests run the probe window against the controller simulator. A run against a simulator
 * with a highest start revision, a per-MID revision limit and one refused MID fills the table with
 * each MID's revision and result, and the table can be saved as CSV. An unreachable port and a
 * host name without an IPv4 address are both reported, and Stop marks the MIDs not yet asked as
 * "not tried". The main window's Probe action opens the window with the selected connection's
 * address. Each test polls the `finished` flag, set by probeFinished, until a 60-second deadline.
 */
#include "probe/windows/probe_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel {
namespace {

// This is the limit for a whole probe run or stop to finish inside WaitUntil.
constexpr std::chrono::seconds kDeadline{60};

class ProbeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::SimulatorConfig config;
        // These settings show up in the table: MID 0001 reports revision 5, MID 0060 reaches only
        // revision 2, and MID 0070 is refused with error 99.
        config.maxStartRevision = 5;
        config.maxRevisions = {{60, 2}};
        config.refusedMids = {{70, 99}};
        simulator.emplace(config);
        std::string error;
        ASSERT_TRUE(simulator->Start(&error)) << error;
        // A 300 ms answer timeout keeps an unanswered MID from stalling the run.
        window.SetAnswerTimeout(300);
        // The flag is connected before any Start, so a probe that ends quickly is not missed.
        QObject::connect(&window, &ProbeWindow::probeFinished, [this] { finished = true; });
    }

    template <typename T>
    T* Child(const char* name) {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The table's row of a MID ("0060"), or -1.
    int RowOf(const QString& mid) {
        for (int row = 0; row < window.table()->rowCount(); ++row)
            if (window.table()->item(row, 0)->text() == mid) return row;
        return -1;
    }

    testing::ScriptedPrompts prompts;
    // The simulator is optional so that a test can stop it and emplace one with another
    // configuration.
    std::optional<sim::ControllerSimulator> simulator;
    // The window is built with `prompts`, which is declared before it and so already exists.
    ProbeWindow window{prompts};
    bool finished = false;
    QTemporaryDir folder;
};

TEST_F(ProbeWindowTest, ProbesTheSimulatorAndSavesTheTableAsCsv) {
    window.SetAddress("127.0.0.1", simulator->port());
    window.show();
    EXPECT_FALSE(Child<QPushButton>("probeStop")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("probeSave")->isEnabled());
    QTest::mouseClick(Child<QPushButton>("probeStart"), Qt::LeftButton);
    EXPECT_TRUE(Child<QPushButton>("probeStop")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("probeStart")->isEnabled());
    ASSERT_TRUE(testing::WaitUntil([&] { return finished; }, kDeadline));

    EXPECT_EQ(window.status()->text(), "Probe complete");
    EXPECT_EQ(window.progress()->value(), window.progress()->maximum());
    QTableWidget* table = window.table();
    ASSERT_GE(RowOf("0001"), 0);
    EXPECT_EQ(table->item(RowOf("0001"), 2)->text(), "5");
    EXPECT_EQ(table->item(RowOf("0060"), 2)->text(), "2");
    EXPECT_EQ(table->item(RowOf("0060"), 3)->text(), "accepted");
    EXPECT_EQ(table->item(RowOf("0070"), 3)->text(), "refused: 99 Unknown MID");

    prompts.saveFileName = folder.filePath("probe.csv");
    QTest::mouseClick(Child<QPushButton>("probeSave"), Qt::LeftButton);
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(csv.startsWith("MID,Name,Revision,Result\n"));
    EXPECT_TRUE(csv.contains("\n0060,result subscribe,2,accepted\n")) << csv.toStdString();
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ProbeWindowTest, ReportsAnAddressItCannotReach) {
    const int port = simulator->port();
    // Stopping the simulator and then using its port leaves nothing listening at the address.
    simulator->Stop();
    window.SetAddress("127.0.0.1", port);
    window.Start();
    ASSERT_TRUE(testing::WaitUntil([&] { return finished; }, kDeadline));
    EXPECT_EQ(window.status()->text(), QString("Could not connect to 127.0.0.1:%1").arg(port));
    EXPECT_FALSE(Child<QPushButton>("probeSave")->isEnabled());

    // A host name that does not resolve to an IPv4 address is rejected at Start: the probe never
    // runs and exactly one error is shown.
    Child<QLineEdit>("probeHost")->setText("controller.example");
    finished = false;
    window.Start();
    EXPECT_FALSE(window.running());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.front().contains("no IPv4 address"));
}

TEST_F(ProbeWindowTest, StopEndsTheProbeWithTheRestUntried) {
    simulator->Stop();
    sim::SimulatorConfig config;
    // These MIDs are never answered. With a 30-second timeout the probe is still waiting on MID 10
    // when Stop is clicked, so later MIDs such as 0060 stay untried.
    config.silentMids = {10, 12, 14};
    simulator.emplace(config);
    ASSERT_TRUE(simulator->Start());
    window.SetAddress("127.0.0.1", simulator->port());
    window.SetAnswerTimeout(30000);
    window.Start();
    ASSERT_TRUE(testing::WaitUntil([&] { return simulator->receivedCount(10) > 0; }, kDeadline));
    QTest::mouseClick(Child<QPushButton>("probeStop"), Qt::LeftButton);
    ASSERT_TRUE(testing::WaitUntil([&] { return finished; }, kDeadline));
    EXPECT_EQ(window.status()->text(), "Probe stopped before every MID was answered");
    EXPECT_EQ(window.table()->item(RowOf("0060"), 3)->text(), "not tried");
    EXPECT_TRUE(Child<QPushButton>("probeStart")->isEnabled());
}

TEST_F(ProbeWindowTest, TheMainWindowsMenuOpensItWithTheSelectedConnection) {
    testing::ScriptedPrompts mainPrompts;
    // The main window keeps its address list in the temporary folder. The opened connection fills
    // grid row 0, and selecting that row gives the Probe action its host and port.
    TForm1 main(mainPrompts, folder.filePath("addresses.txt"));
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = simulator->port();
    ASSERT_NE(main.OpenConnection(parameters), nullptr);
    main.grid()->setCurrentCell(0, 0);
    QAction* probe = main.findChild<QAction*>("ProbeAction");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->text(), "&Probe...");
    probe->trigger();
    ProbeWindow* opened = main.probeWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->findChild<QLineEdit*>("probeHost")->text(), "127.0.0.1");
    EXPECT_EQ(opened->findChild<QSpinBox*>("probePort")->value(), simulator->port());
    opened->close();
}

}  // namespace
}  // namespace vantrel
