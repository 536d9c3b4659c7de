// The desktop program's main window and session windows against the simulator.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "app/connection_dialog.h"
#include "app/discovery.h"
#include "app/main_window.h"
#include "session/log_file_name.h"
#include "session/local_time.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_viewer.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// Each test gets its own main window, with a config file in a temporary folder and scripted
// prompts that answer its dialogs.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The config path is in the temporary folder, so a test never reads or writes a config
        // outside it.
        window = std::make_unique<TForm1>(prompts, folder.filePath("Vantrel.cfg"));
    }
    // The window goes first, so its sessions close while the simulators they are connected to
    // still exist.
    void TearDown() override {
        window.reset();
        simulators.clear();
    }
    // The default port list {0} lets the system pick a free port; started records only whether the
    // latest start worked, and its error text is dropped.
    sim::ControllerSimulator& StartSimulator(std::vector<int> ports = {0}) {
        sim::SimulatorConfig config;
        config.ports = std::move(ports);
        // The simulators are stored as unique_ptrs, so the returned reference stays valid when
        // more are added.
        simulators.push_back(std::make_unique<sim::ControllerSimulator>(config));
        std::string error;
        started = simulators.back()->Start(&error);
        return *simulators.back();
    }
    // Opens a loopback session on the given port; the main window returns null once no more
    // connections are allowed.
    TSVForm* Open(int port) {
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = port;
        return window->OpenConnection(parameters);
    }
    // Rows are counted from 1 here, so Cell(1, c) reads grid row 0; a missing item reads as empty.
    QString Cell(int row, int column) const {
        const QTableWidgetItem* item = window->grid()->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // Column 2 holds the connection state text.
    bool Connected(int row) const { return Cell(row, 2) == "Connected"; }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> window;
    std::vector<std::unique_ptr<sim::ControllerSimulator>> simulators;
    // Set by StartSimulator; tests on fixed ports skip when it is false.
    bool started = false;
};

TEST_F(MainWindow, SessionGoesConnectingConnectedClosedAndReconnects) {
    sim::ControllerSimulator& controller = StartSimulator();
    TSVForm* session = Open(controller.port());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(Cell(1, 0), "127.0.0.1");
    EXPECT_EQ(Cell(1, 1), QString::number(controller.port()));
    EXPECT_EQ(Cell(1, 2), "Connecting");
    // The grid always keeps one empty last row, so one session means two rows.
    EXPECT_EQ(window->grid()->rowCount(), 2);  // row 1 and the empty last row
    // The title changes once the controller has been identified, so the wait covers both the row
    // state and the title.
    ASSERT_TRUE(WaitUntil([&] { return Connected(1) && !session->windowTitle().contains("Interface 2.7.3"); }));
    EXPECT_EQ(Cell(1, 3), "Classic");
    EXPECT_TRUE(session->windowTitle().startsWith("Vantrel Interface Tester 2.7.3 Simulated Controller"));
    EXPECT_EQ(session->statusText(1, 0), QString("Connected to 127.0.0.1 %1 Classic Client").arg(controller.port()));

    auto* disconn = session->findChild<QPushButton*>("disconn");
    QTest::mouseClick(disconn, Qt::LeftButton);
    // After a disconnect the row reads "Closed" and the button turns into "Reconnect".
    ASSERT_TRUE(WaitUntil([&] { return Cell(1, 2) == "Closed" && disconn->text() == "Reconnect"; }));
    EXPECT_EQ(session->statusText(1, 0), "Disconnected");

    // Reconnect1Click acts on the selected row, and grid row 0 is session row 1.
    window->grid()->setCurrentCell(0, 0);
    window->Reconnect1Click();
    // The row shows "Connecting" at once, before any network event.
    EXPECT_EQ(Cell(1, 2), "Connecting");
    ASSERT_TRUE(WaitUntil([&] { return Connected(1) && disconn->text() == "Disconnect"; }));
    // The reconnect is a second accepted connection at the simulator.
    ASSERT_TRUE(WaitUntil([&] { return controller.acceptedConnections() == 2; }));
    window->Reconnect1Click();  // on a connected row: nothing
    EXPECT_EQ(Cell(1, 2), "Connected");
}

TEST_F(MainWindow, ActorMakesClassicConnectionsViewers) {
    sim::ControllerSimulator& controller = StartSimulator({kClassicPort, kActorPort});
    // Fixed ports may already be in use, so the test skips instead of failing when the simulator
    // could not bind them.
    if (!started) GTEST_SKIP() << "ports 4545/4546 are taken on this machine";
    TSVForm* classic = Open(kClassicPort);
    ASSERT_TRUE(WaitUntil([&] { return Connected(1); }));
    EXPECT_EQ(Cell(1, 3), "Classic");
    TSVForm* actor = Open(kActorPort);
    ASSERT_TRUE(WaitUntil([&] { return Connected(2); }));
    EXPECT_EQ(Cell(2, 3), "Actor");
    // When an actor connects, the existing classic connection is shown as a viewer.
    EXPECT_EQ(Cell(1, 3), "Viewer");
    EXPECT_EQ(classic->statusText(1, 0), "Connected to 127.0.0.1:4545 Viewer Client");
    EXPECT_EQ(actor->statusText(1, 0), "Connected to 127.0.0.1:4546 Actor Client");
    // A classic connection made while an actor exists is a viewer.
    Open(kClassicPort);
    ASSERT_TRUE(WaitUntil([&] { return Connected(3); }));
    EXPECT_EQ(Cell(3, 3), "Viewer");
    // The actor leaves: the 4545 connections are classic again.
    actor->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return Cell(2, 2) == "Closed"; }));
    EXPECT_EQ(Cell(1, 3), "Classic");
    EXPECT_EQ(Cell(3, 3), "Classic");
    EXPECT_EQ(classic->statusText(1, 0), "Connected to 127.0.0.1:4545 Classic Client");
    (void)controller;
}

TEST_F(MainWindow, ClosingAWindowMovesTheRowsBelowUp) {
    sim::ControllerSimulator& controller = StartSimulator();
    TSVForm* first = Open(controller.port());
    TSVForm* second = Open(controller.port());
    TSVForm* third = Open(controller.port());
    ASSERT_TRUE(WaitUntil([&] { return Connected(1) && Connected(2) && Connected(3); }));
    // Three sessions plus the empty last row.
    EXPECT_EQ(window->grid()->rowCount(), 4);

    first->close();  // connected: its row goes, nothing writes "Closed" anywhere
    EXPECT_EQ(window->grid()->rowCount(), 3);
    // After the first session closes, the later sessions move up one row and their windows' row
    // indexes follow.
    EXPECT_EQ(window->sessionAt(1), second);
    EXPECT_EQ(window->sessionAt(2), third);
    EXPECT_EQ(second->rowIndex(), 1);
    EXPECT_EQ(third->rowIndex(), 2);
    // Closing the window also ends its connection at the simulator.
    ASSERT_TRUE(WaitUntil([&] { return controller.openConnections() == 2; }));
    EXPECT_EQ(Cell(1, 2), "Connected");
    EXPECT_EQ(Cell(2, 2), "Connected");

    // Later changes land in the rows the windows have now.
    third->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return Cell(2, 2) == "Closed"; }));
    EXPECT_EQ(Cell(1, 2), "Connected");
    // A new connection takes the empty last row.
    Open(controller.port());
    // Row 3 is the empty last row left after the earlier close.
    EXPECT_EQ(Cell(3, 2), "Connecting");
}

TEST_F(MainWindow, AtMostNineteenConnections) {
    sim::ControllerSimulator& controller = StartSimulator();
    // Nineteen sessions are accepted; the twentieth Open returns null and adds no row.
    for (int i = 0; i < 19; ++i) ASSERT_NE(Open(controller.port()), nullptr) << i;
    EXPECT_EQ(Open(controller.port()), nullptr);
    // Nineteen session rows plus the empty last row.
    EXPECT_EQ(window->grid()->rowCount(), 20);
    ASSERT_TRUE(WaitUntil([&] { return controller.openConnections() == 19; }));
}

TEST_F(MainWindow, LocalLinkParametersColourAndApplyOnlyValidValues) {
    sim::ControllerSimulator& controller = StartSimulator();
    TSVForm* session = Open(controller.port());
    auto* keepAlive = session->findChild<QLineEdit*>("EKeepAliveTime");
    ASSERT_NE(keepAlive, nullptr);
    // 0, 301, text and an empty field are rejected: the edit turns red and the keep-alive interval
    // keeps its 10000 ms.
    for (const char* invalid : {"0", "301", "text", ""}) {
        SCOPED_TRACE(invalid);
        keepAlive->setText(invalid);
        EXPECT_EQ(keepAlive->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(session->session().keepAliveIntervalMs(), 10000);
    }
    // A valid value is applied at once in milliseconds: 5 becomes 5000 ms.
    keepAlive->setText("5");
    EXPECT_EQ(keepAlive->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(session->session().keepAliveIntervalMs(), 5000);
    // The timeout accepts 5000 and rejects 5001; the retransmission count accepts 10 and rejects
    // 0; only the colour is checked for these.
    for (const auto& [name, text, valid] : {std::tuple{"ELinkTimeOut", "5000", true}, {"ELinkTimeOut", "5001", false},
                                            {"ENumbRetrans", "10", true}, {"ENumbRetrans", "0", false}}) {
        auto* edit = session->findChild<QLineEdit*>(name);
        edit->setText(text);
        EXPECT_EQ(edit->palette().color(QPalette::Text), valid ? QColor(Qt::black) : QColor(Qt::red)) << name << text;
    }
}

TEST_F(MainWindow, LogFileHoldsTheViewersEntriesAndKeepsAnEarlierLog) {
    sim::ControllerSimulator& controller = StartSimulator();
    // The log file is made relative to the current directory, so the test moves into the temporary
    // folder and restores the old directory at the end.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // An existing log of the same name, which starting a new log must keep under another name.
    QFile earlier(folder.filePath("127.0.0.1.log"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier session\r\n");
    earlier.close();

    TSVForm* session = Open(controller.port());
    std::vector<std::tuple<bool, QDateTime, QString, QByteArray>> shown;
    // Records each telegram the viewer shows, in order, so the expected log can be rebuilt from
    // the same entries.
    QObject::connect(&session->session(), &SessionController::telegramShown,
                     [&](bool received, const QDateTime& at, const QString& name, const QByteArray& bytes) {
                         shown.emplace_back(received, at, name, bytes);
                     });
    auto* log = session->findChild<QCheckBox*>("log");
    QTest::mouseClick(log, Qt::LeftButton);
    ASSERT_TRUE(log->isChecked());
    EXPECT_EQ(session->logFilePath(), "127.0.0.1.log");
    // The log is opened before connecting, so every shown telegram from the connect onward should
    // be in the file.
    ASSERT_TRUE(WaitUntil([&] { return Connected(1) && shown.size() >= 6; }));
    // Unchecking closes the file, so its contents are complete before it is read.
    QTest::mouseClick(log, Qt::LeftButton);  // closes the file

    QFile file(folder.filePath("127.0.0.1.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string expected;
    // Each entry is rebuilt with the same AppendLogEntry and local time the session uses, so the
    // file must match byte for byte.
    for (const auto& [received, at, name, bytes] : shown) {
        AppendLogEntry(expected, ToLocalTime(at), name.toStdString(), std::string_view(bytes.constData(), bytes.size()),
                       received ? TelegramDirection::Received : TelegramDirection::Sent);
    }
    EXPECT_EQ(file.readAll().toStdString(), expected);
    // The earlier log was renamed to the host name plus a stamp; exactly one such file must exist
    // and keep its text.
    const QStringList kept = QDir(folder.path()).entryList({"127.0.0.1_*.log"});
    ASSERT_EQ(kept.size(), 1);
    QFile keptFile(folder.filePath(kept.first()));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), QByteArray("an earlier session\r\n"));

    // Nowhere to write: the reason is shown and the box is unchecked.
    QDir::setCurrent("/proc");
    // Checking the box fails here: one error is shown and the box goes back to unchecked.
    QTest::mouseClick(log, Qt::LeftButton);
    EXPECT_FALSE(log->isChecked());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.first().startsWith("Unable to create the log file 127.0.0.1.log"));
    // Restores the directory saved at the start of the test.
    QDir::setCurrent(previous);
}

TEST(LogFileNames, HostTextCannotLeaveTheFolder) {
    // Each host text and connection kind with the file name it must give under "logs/".
    struct Case {
        const char* host;
        int kind;
        const char* name;
    } cases[] = {
        {"10.1.1.5", 4545, "logs/10.1.1.5.log"},
        {"COM1", kSerialAsciiKind, "logs/COM1_ASCII.log"},
        {"/dev/ttyUSB0", kSerial3964RKind, "logs/ttyUSB0_3964R.log"},
        {"../../etc/passwd", 4545, "logs/______etc_passwd.log"},
        {"a/b\\c", 4545, "logs/a_b_c.log"},
        {"..", 4545, "logs/__.log"},
        {".hidden", 4545, "logs/_hidden.log"},
        {"bad\nname", 4545, "logs/bad_name.log"},
        {"", 4545, "logs/_.log"},
    };
    // Path separators, dots, newlines and leading dots each become '_', so "../../etc/passwd"
    // gives six underscores before "etc_passwd"; serial kinds add a suffix and a device path keeps
    // only its last part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(LogFileName("logs/", c.host, c.kind), c.name);
    }
    // The kept name puts "_" and the stamp before the ".log" extension.
    EXPECT_EQ(KeptLogFileName("logs/10.1.1.5.log", "20261212_101500"), "logs/10.1.1.5_20261212_101500.log");
}

TEST(Discovery, DatagramBytesAndLoopbackSend) {
    const auto datagram = DiscoveryDatagram();
    EXPECT_EQ(std::vector<int>(datagram.begin(), datagram.end()),
              (std::vector<int>{0x11, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC8}));
    // The broadcast address keeps the first three octets and sets the last to 255; text that is
    // not an address gives an empty string.
    EXPECT_EQ(BroadcastAddressOf("10.1.2.3"), "10.1.2.255");
    EXPECT_EQ(BroadcastAddressOf("not an address"), "");

    QUdpSocket receiver;
    // Port 0 lets the system pick a free port, which is then passed to SendDiscovery.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    ScriptedPrompts prompts;
    QTemporaryDir folder;
    TForm1 window(prompts, folder.filePath("Vantrel.cfg"));
    ASSERT_TRUE(window.SendDiscovery("127.0.0.1", receiver.localPort()));
    ASSERT_TRUE(WaitUntil([&] { return receiver.hasPendingDatagrams(); }));
    // The buffer is sized to the pending datagram, so the comparison sees exactly the bytes that
    // were sent.
    QByteArray bytes(static_cast<int>(receiver.pendingDatagramSize()), '\0');
    receiver.readDatagram(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, QByteArray("\x11\x02\x00\x01\x00\x00\x00\xC8", 8));
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// Finds a menu item by the texts of its top-level menu and its entry; it expects a menu bar to
// exist and returns null when nothing matches.
QAction* MenuAction(QWidget* window, const QString& menu, const QString& item) {
    for (QAction* top : window->findChild<QMenuBar*>()->actions())
        if (top->text() == menu)
            for (QAction* action : top->menu()->actions())
                if (action->text() == item) return action;
    return nullptr;
}

TEST_F(MainWindow, ClosedWindowIsReleasedOnceItsEngineHasEnded) {
    sim::ControllerSimulator& controller = StartSimulator();
    // A QPointer becomes null when the window is deleted, which lets the test see the release.
    QPointer<TSVForm> session = Open(controller.port());
    ASSERT_TRUE(WaitUntil([&] { return Connected(1); }));
    session->close();
    // The row goes as soon as the window closes, but the window is deleted only later, once its
    // engine has ended.
    EXPECT_EQ(window->grid()->rowCount(), 1);  // just the empty row
    ASSERT_TRUE(WaitUntil([&] { return session.isNull(); }));
    ASSERT_TRUE(WaitUntil([&] { return controller.openConnections() == 0; }));
}

TEST_F(MainWindow, AutoReconnectBringsAClosedSessionBack) {
    sim::ControllerSimulator& controller = StartSimulator();
    TSVForm* session = Open(controller.port());
    ASSERT_TRUE(WaitUntil([&] { return Connected(1); }));
    // The scripted prompt answers the options dialog, turning auto reconnect on with a 1000 ms
    // delay and accepting it.
    prompts.answerDialog = [](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("CAutoConnect")->setChecked(true);
        dialog->findChild<QLineEdit*>("ETimeAutoReConnect")->setText("1000");
        return int(QDialog::Accepted);
    };
    QAction* options = MenuAction(session, "Debug", "Options");
    ASSERT_NE(options, nullptr);
    options->trigger();
    EXPECT_EQ(prompts.dialogsShown, 1);
    // The simulator drops the connection; the row first shows "Closed", then auto reconnect makes
    // a second accepted connection.
    controller.CloseConnections();
    ASSERT_TRUE(WaitUntil([&] { return Cell(1, 2) == "Closed"; }));
    ASSERT_TRUE(WaitUntil([&] { return Connected(1) && controller.acceptedConnections() == 2; }));
}

TEST_F(MainWindow, ViewerShowsKeepAlivesOnlyWhenAskedTo) {
    sim::ControllerSimulator& controller = StartSimulator();
    TSVForm* session = Open(controller.port());
    ASSERT_TRUE(WaitUntil([&] { return Connected(1); }));
    // A keep-alive time of 1 sends keep-alives about every second.
    session->findChild<QLineEdit*>("EKeepAliveTime")->setText("1");
    ASSERT_TRUE(WaitUntil([&] { return controller.receivedCount(9999) >= 1; }));
    // The viewer's text is read only after Flush, so everything shown so far is in it.
    session->telegramViewer()->Flush();
    EXPECT_FALSE(session->telegramViewer()->text().contains("Keep Alive Message"));
    session->findChild<QCheckBox*>("LogKeepAlive")->setChecked(true);
    const int before = controller.receivedCount(9999);
    // Flush runs inside the wait on every poll, so new viewer entries are seen while the test
    // waits.
    ASSERT_TRUE(WaitUntil([&] {
        session->telegramViewer()->Flush();
        return controller.receivedCount(9999) > before && session->telegramViewer()->text().contains("Keep Alive Message");
    }));
}

}  // namespace
}  // namespace vantrel::testing
