// The telegram viewer of a session against the simulator: the field pane of the
// selected telegram, the filter bar, find, and captures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "capture/pcapng_file.h"
#include "session/local_time.h"
#include "session/telegram_log_format.h"
#include "session/windows/readable_colours.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_text_view.h"
#include "session/windows/telegram_viewer.h"
#include "session/windows/viewer_capture.h"
#include "sim/controller_simulator.h"
#include "sim/result_layout.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// Sent once in SetUp as the subscription request; the fixture then waits until the session's
// "result" caption reads "Unsub", so the subscription is in effect before any test pushes a
// result.
constexpr int kResultSubscribeMid = 60;
// MID the simulator pushes each result with; a MID filter of "61" keeps exactly these telegrams.
constexpr int kResultMid = 61;
// MID of the acknowledge the session sends back for each result; PushResult counts these to know a
// result has been handled.
constexpr int kResultAcknowledgeMid = 62;

// Where the fields of a result of the first layout stand in the telegram (header of 20 included).
constexpr std::size_t kStatusOffset = 107;
// Torque is six ASCII digits here: torque 2510 is stored as "002510" at offsets 140 to 145, and
// the field pane shows it as "25.10".
constexpr std::size_t kTorqueOffset = 140;
constexpr std::size_t kTorqueWidth = 6;
constexpr std::size_t kAngleOffset = 169;

// Bytes 4 to 7 follow the four-byte length and hold the MID as decimal text, so "0061" gives 61;
// anything shorter than 8 bytes gives -1 and matches no MID.
int MidOf(std::string_view bytes) { return bytes.size() >= 8 ? std::stoi(std::string(bytes.substr(4, 4))) : -1; }

// Each test gets its own simulator, a session window whose working folder is a fresh temporary
// folder, an accepted result subscription, and the telegram viewer shown.
class ViewerFields : public ::testing::Test {
protected:
    // The simulator must run before the window connects to its port, and the working folder must
    // be switched before the window exists, because the log file is created in whatever folder is
    // current then.
    void SetUp() override {
        sim::SimulatorConfig config;
        // Revision 1 selects the result layout that kStatusOffset, kTorqueOffset and kAngleOffset
        // describe; another revision could put the fields elsewhere.
        config.resultRevision = 1;
        controller = std::make_unique<sim::ControllerSimulator>(config);
        ASSERT_TRUE(controller->Start());
        // Kept so TearDown can restore it before the temporary folder is removed.
        previousFolder = QDir::currentPath();
        // The log file lands in the working folder.
        QDir::setCurrent(folder.path());
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        // Records every telegram the session shows, with direction, time, name and bytes; the
        // log-file test rebuilds the expected log contents from this list.
        QObject::connect(&window->session(), &SessionController::telegramShown,
                         [this](bool received, const QDateTime& at, const QString& name, const QByteArray& bytes) {
                             shown.emplace_back(received, at, name, bytes);
                         });
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        // For a network connection this holds the simulator's TCP port; CaptureConnection shows
        // the serial kinds it can hold instead.
        parameters.portOrKind = controller->port();
        window->StartSession(parameters, 1);
        // The engine is used on the next line, so both the connection and the engine have to exist
        // first.
        ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && window->session().engine(); }));
        window->session().engine()->SendRequest({kResultSubscribeMid, 1, false}, {}, false);
        ASSERT_TRUE(WaitUntil([&] { return window->session().caption("result") == "Unsub"; }));
        // The viewer is shown so its text view has real geometry for mouse clicks, key presses and
        // pixel grabs.
        viewer = window->telegramViewer();
        viewer->show();
    }
    // The window goes before the simulator, so the session closes while its peer still runs; the
    // working folder is restored here, before the folder member is destroyed with the fixture.
    void TearDown() override {
        window.reset();
        controller.reset();
        QDir::setCurrent(previousFolder);
    }

    // A result as the controller sends it; back once the viewer holds its acknowledge.
    void PushResult(int torque, int angle, int status) {
        sim::TighteningSample sample;
        sample.torque = torque;
        sample.angle = angle;
        sample.tighteningStatus = status;
        controller->PushEvent(kResultMid, 1, sim::TighteningResultData(1, sample));
        ++pushed;
        ASSERT_TRUE(
            WaitUntil([&] { return EntriesOf(kResultAcknowledgeMid).size() == static_cast<std::size_t>(pushed); }));
        viewer->Flush();
    }

    // The viewer's line store; every helper below reads entries, shown lines and counts from it.
    const ViewerLines& lines() const { return viewer->RichEdit()->lines(); }

    // Kept telegrams of the MID, as the viewer numbers its entries.
    std::vector<std::uint64_t> EntriesOf(int mid) const {
        std::vector<std::uint64_t> out;
        for (std::size_t i = 0; i < lines().entryCount(); ++i) {
            const auto entry = lines().EntryAt(lines().firstEntry() + i);
            if (entry && entry->telegram && MidOf(entry->bytes) == mid) out.push_back(lines().firstEntry() + i);
        }
        return out;
    }

    // Telegrams in view order, by their titles.
    std::vector<std::uint64_t> ShownTelegrams() const {
        std::vector<std::uint64_t> out;
        for (std::size_t i = 0; i < lines().shownSize(); ++i) {
            const ViewerLineOwner owner = lines().ShownOwner(i);
            if (owner.within == 0) out.push_back(owner.entry);
        }
        return out;
    }

    // Clicks on line `within` of the entry, as the user does, scrolling it into view first.
    void ClickOn(std::uint64_t entry, std::size_t within) {
        TelegramTextView* view = viewer->RichEdit();
        const std::optional<std::size_t> index = lines().ShownIndexOf(entry);
        ASSERT_TRUE(index.has_value());
        view->verticalScrollBar()->setValue(static_cast<int>(*index));
        const int row = static_cast<int>(*index + within - view->topIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(20 * view->charWidth(), row * view->lineHeight() + view->lineHeight() / 2));
    }

    // The pane's row of the field, -1 without one.
    int FieldRow(const QString& name) const {
        QTableWidget* pane = viewer->fieldPane();
        for (int row = 0; row < pane->rowCount(); ++row)
            if (pane->item(row, 0) && pane->item(row, 0)->text() == name) return row;
        return -1;
    }
    // A missing item gives an empty string, so a check on it fails instead of dereferencing null.
    QString Cell(int row, int column) const {
        QTableWidgetItem* item = viewer->fieldPane()->item(row, column);
        return item ? item->text() : QString();
    }

    // The top pixel row of a character cell of a shown line: the background
    // there unless the cell is marked.
    QColor CellColour(const QImage& image, std::size_t index, std::size_t column) const {
        TelegramTextView* view = viewer->RichEdit();
        const int row = static_cast<int>(index - view->topIndex());
        const int x = 4 - view->horizontalScrollBar()->value() + static_cast<int>(column) * view->charWidth() + 1;
        return image.pixelColor(x, row * view->lineHeight());
    }

    // ApplyFilter is called directly so the test need not wait for the filter to follow the
    // typing; the filter test checks that case on its own.
    void SetFilterText(const char* name, const QString& text) {
        auto* entry = viewer->findChild<QLineEdit*>(name);
        ASSERT_NE(entry, nullptr) << name;
        entry->setText(text);
        viewer->ApplyFilter();
    }

    // Working folder of the window for the log file and the saved files; as the first member it is
    // destroyed last.
    QTemporaryDir folder;
    QString previousFolder;
    ScriptedPrompts prompts;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
    TViewTelegram* viewer = nullptr;
    // Number of results pushed so far; the acknowledge count PushResult waits for.
    int pushed = 0;
    std::vector<std::tuple<bool, QDateTime, QString, QByteArray>> shown;
};

TEST_F(ViewerFields, SelectingAResultShowsItsFieldsAndMarksTheirBytes) {
    // Status 1 is shown as "OK", torque 2510 as "25.10".
    PushResult(2510, 95, 1);
    const std::vector<std::uint64_t> results = EntriesOf(kResultMid);
    ASSERT_EQ(results.size(), 1u);
    ClickOn(results[0], 3);  // a dump line of it, not the title
    EXPECT_EQ(viewer->RichEdit()->selectedEntry(), results[0]);

    // Column 1 holds the field's offset, column 3 its shown value; only a case-blind prefix of the
    // value is checked.
    const struct {
        QString name;
        std::size_t offset;
        QString value;
    } expected[] = {{"torque", kTorqueOffset, "25.10"}, {"angle", kAngleOffset, "95"},
                    {"tightening status", kStatusOffset, "OK"}};
    for (const auto& field : expected) {
        SCOPED_TRACE(field.name.toStdString());
        const int row = FieldRow(field.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(row, 1), QString::number(field.offset));
        EXPECT_TRUE(Cell(row, 3).startsWith(field.value, Qt::CaseInsensitive)) << Cell(row, 3).toStdString();
    }
    // Column 2 holds the raw field bytes as they stand in the telegram.
    EXPECT_EQ(Cell(FieldRow("torque"), 2), QStringLiteral("002510"));

    // Choosing the torque marks its six bytes in both columns, and nothing beside them.
    viewer->fieldPane()->setCurrentCell(FieldRow("torque"), 0);
    // The title is scrolled to the top so that the torque's dump line, eight lines below it, is on
    // screen for the grab.
    const std::size_t title = *lines().ShownIndexOf(results[0]);
    viewer->RichEdit()->verticalScrollBar()->setValue(static_cast<int>(title));
    const QImage image = viewer->RichEdit()->viewport()->grab().toImage();
    const QColor background = viewer->RichEdit()->palette().color(QPalette::Base);
    // Bytes 139 to 146 are checked: the six torque bytes 140 to 145 must be marked and the
    // neighbour on each side must not be.
    for (std::size_t byte = kTorqueOffset - 1; byte <= kTorqueOffset + kTorqueWidth; ++byte) {
        SCOPED_TRACE(byte);
        const bool marked = byte >= kTorqueOffset && byte < kTorqueOffset + kTorqueWidth;
        // Sixteen bytes per dump line, the first line right below the title: byte 140 lies on line
        // title + 9, in hex and character column 140 % 16 = 12.
        const std::size_t index = title + 1 + byte / 16;
        EXPECT_EQ(CellColour(image, index, DumpHexColumn(byte % 16)) != background, marked) << "hex column";
        EXPECT_EQ(CellColour(image, index, DumpCharColumn(byte % 16)) != background, marked) << "character column";
    }
}

TEST_F(ViewerFields, UpAndDownMoveFromTelegramToTelegram) {
    PushResult(2000, 180, 1);
    PushResult(3000, 180, 0);
    const std::vector<std::uint64_t> results = EntriesOf(kResultMid);
    ASSERT_EQ(results.size(), 2u);
    ClickOn(results[0], 0);
    // The MID field shows the raw "0061" of a result.
    EXPECT_EQ(Cell(FieldRow("MID"), 2), QStringLiteral("0061"));
    // Choosing a field row here lets the test check that moving between telegrams keeps the same
    // field chosen.
    viewer->fieldPane()->setCurrentCell(FieldRow("MID"), 0);

    // The telegram after results[0] is taken from the view order, whatever its MID, since Down
    // moves to the next shown telegram.
    const std::vector<std::uint64_t> order = ShownTelegrams();
    const auto at = std::find(order.begin(), order.end(), results[0]);
    ASSERT_NE(at, order.end());
    ASSERT_NE(std::next(at), order.end());
    QTest::keyClick(viewer->RichEdit(), Qt::Key_Down);
    EXPECT_EQ(viewer->RichEdit()->selectedEntry(), *std::next(at));
    const std::string_view next = lines().EntryAt(*std::next(at))->bytes;
    // The MID field shown must be bytes 4 to 7 of the newly selected telegram.
    EXPECT_EQ(Cell(FieldRow("MID"), 2), QString::fromLatin1(next.substr(4, 4).data(), 4));
    EXPECT_EQ(viewer->fieldPane()->currentRow(), FieldRow("MID")) << "the chosen field stays chosen";
    QTest::keyClick(viewer->RichEdit(), Qt::Key_Up);
    EXPECT_EQ(viewer->RichEdit()->selectedEntry(), results[0]);

    // With a filter, down goes to the next shown telegram.
    SetFilterText("FilterMids", "61");
    // With only MID 61 shown, the next telegram after results[0] is results[1].
    QTest::keyClick(viewer->RichEdit(), Qt::Key_Down);
    EXPECT_EQ(viewer->RichEdit()->selectedEntry(), results[1]);
    // results[1] was pushed with status 0, shown as "NOK".
    EXPECT_TRUE(Cell(FieldRow("tightening status"), 3).startsWith("NOK", Qt::CaseInsensitive))
        << Cell(FieldRow("tightening status"), 3).toStdString();
    QTest::keyClick(viewer->RichEdit(), Qt::Key_Down);
    // At the last shown telegram Down has nowhere to go and keeps the selection.
    EXPECT_EQ(viewer->RichEdit()->selectedEntry(), results[1]) << "the last shown telegram stays selected";
}

TEST_F(ViewerFields, FilterShowsExactlyTheMatchingTelegramsAndCountsThem) {
    PushResult(2000, 180, 1);
    PushResult(3000, 90, 1);
    PushResult(4000, 45, 0);
    const std::vector<std::uint64_t> results = EntriesOf(kResultMid);
    const std::vector<std::uint64_t> acknowledges = EntriesOf(kResultAcknowledgeMid);
    // Every kept telegram, results and acknowledges; the count label gives it alone without a
    // filter and as "shown of kept" with one.
    const std::size_t kept = lines().keptTelegrams();
    ASSERT_EQ(results.size(), 3u);
    // The full text, used to check that filtering hides lines from view without removing any.
    const QString allLines = viewer->text();
    auto* count = viewer->countLabel();
    EXPECT_EQ(count->text(), QStringLiteral("%1 telegrams").arg(kept));

    // Direction index 2 is the one the "sent only" case uses; it leaves the acknowledges, which
    // the session sends. Torques 20, 30 and 40 make "torque > 25" keep results 1 and 2 and "torque
    // = 30" only result 1.
    const struct {
        const char* what;
        QString mids, condition;
        int direction;
        std::vector<std::uint64_t> shown;
    } cases[] = {
        {"MID list", "61", "", 0, results},
        {"MID range of both",
         "61-62",
         "",
         0,
         {results[0], acknowledges[0], results[1], acknowledges[1], results[2], acknowledges[2]}},
        {"field condition", "", "torque > 25", 0, {results[1], results[2]}},
        {"field condition on a number as shown", "", "torque = 30", 0, {results[1]}},
        {"text condition", "", "tightening status = NOK", 0, {results[2]}},
        {"sent only, and a MID", "61,62", "", 2, acknowledges},
        {"condition no telegram meets", "", "angle > 500", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Direction and condition are set without applying; SetFilterText on the MIDs then applies
        // all three together.
        viewer->findChild<QComboBox*>("FilterDirection")->setCurrentIndex(c.direction);
        viewer->findChild<QLineEdit*>("FilterField")->setText(c.condition);
        SetFilterText("FilterMids", c.mids);
        EXPECT_EQ(ShownTelegrams(), c.shown);
        EXPECT_EQ(count->text(), QStringLiteral("%1 of %2 telegrams").arg(c.shown.size()).arg(kept));
        EXPECT_EQ(viewer->text(), allLines) << "the kept lines stay complete";
    }

    // A bad entry is red with the reason and leaves the filter as it was.
    SetFilterText("FilterField", "");
    SetFilterText("FilterMids", "61");
    auto* mids = viewer->findChild<QLineEdit*>("FilterMids");
    SetFilterText("FilterMids", "61,x");
    // "x" makes the MID list invalid: the entry is flagged and given a reason, while the earlier
    // filter "61" keeps showing the results.
    EXPECT_FALSE(mids->property(kValidProperty).toBool());
    EXPECT_FALSE(mids->toolTip().isEmpty());
    EXPECT_EQ(ShownTelegrams(), results);
    auto* condition = viewer->findChild<QLineEdit*>("FilterField");
    // An incomplete condition and an unknown field name must both be rejected the same way,
    // leaving the "61" filter in force.
    for (const char* bad : {"torque >", "no such field > 1"}) {
        SCOPED_TRACE(bad);
        SetFilterText("FilterField", bad);
        EXPECT_FALSE(condition->property(kValidProperty).toBool());
        EXPECT_FALSE(condition->toolTip().isEmpty());
        EXPECT_EQ(ShownTelegrams(), results);
    }
    SetFilterText("FilterField", "");
    SetFilterText("FilterMids", "");
    EXPECT_TRUE(mids->property(kValidProperty).toBool());
    EXPECT_EQ(count->text(), QStringLiteral("%1 telegrams").arg(kept));
    // With no filter every kept line is shown again.
    EXPECT_EQ(lines().shownSize(), lines().size());

    // The filter follows the typing without Enter.
    mids->setFocus();
    // No ApplyFilter here: typing alone must change the filter, so the test waits for it.
    QTest::keyClicks(mids, "62");
    EXPECT_TRUE(WaitUntil([&] { return ShownTelegrams() == acknowledges; }));
}

TEST_F(ViewerFields, TheLogFileAndSaveAsDoNotDependOnTheFilter) {
    // Checking this box opens a log file named after the host in the working folder; unchecking it
    // closes the file.
    auto* log = window->findChild<QCheckBox*>("log");
    ASSERT_NE(log, nullptr);
    QTest::mouseClick(log, Qt::LeftButton);
    ASSERT_TRUE(log->isChecked());
    // Telegrams shown before the log opened are not in the file and are left out of the expected
    // text.
    const std::size_t before = shown.size();
    PushResult(2000, 180, 1);
    SetFilterText("FilterMids", "61");
    PushResult(3000, 180, 1);
    // Shown torques are 20, 30 and 40, so "torque > 100" hides every telegram, as the shownSize
    // check below confirms, yet all of them must still reach the log.
    SetFilterText("FilterField", "torque > 100");
    PushResult(4000, 180, 1);
    QTest::mouseClick(log, Qt::LeftButton);  // closes the file

    // Every telegram shown since the log opened, filtered or not.
    std::string expected;
    // The expected file is built with the same entry format the log uses, from the telegrams the
    // session reported while the log was open.
    for (std::size_t i = before; i < shown.size(); ++i) {
        const auto& [received, at, name, bytes] = shown[i];
        AppendLogEntry(expected, ToLocalTime(at), name.toStdString(), std::string_view(bytes.constData(), bytes.size()),
                       received ? TelegramDirection::Received : TelegramDirection::Sent);
    }
    QFile file(folder.filePath("127.0.0.1.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
    EXPECT_EQ(lines().shownSize(), 0u);

    // Save As writes all kept lines, as without a filter.
    prompts.saveFileName = folder.filePath("filtered.txt");
    viewer->SaveAs();
    SetFilterText("FilterField", "");
    SetFilterText("FilterMids", "");
    prompts.saveFileName = folder.filePath("unfiltered.txt");
    viewer->SaveAs();
    QFile filtered(folder.filePath("filtered.txt"));
    QFile unfiltered(folder.filePath("unfiltered.txt"));
    ASSERT_TRUE(filtered.open(QIODevice::ReadOnly));
    ASSERT_TRUE(unfiltered.open(QIODevice::ReadOnly));
    EXPECT_EQ(filtered.readAll(), unfiltered.readAll());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ViewerFields, FindGoesThroughTitlesAndDumpsBothWays) {
    PushResult(2000, 180, 1);
    PushResult(2000, 180, 1);
    const std::vector<std::uint64_t> results = EntriesOf(kResultMid);
    ASSERT_EQ(results.size(), 2u);
    auto* find = viewer->findChild<QLineEdit*>("FindText");
    TelegramTextView* view = viewer->RichEdit();

    // In the titles, whatever the case.
    find->setText("result upload reply");
    view->verticalScrollBar()->setValue(0);
    viewer->findChild<QPushButton*>("FindNext")->click();
    EXPECT_EQ(view->selectedText(), QStringLiteral("Result Upload Reply"));
    EXPECT_EQ(view->selectedEntry(), results[0]);
    EXPECT_EQ(FieldRow("MID") >= 0, true) << "the found telegram's fields are shown";
    // Find moves on from the current match and wraps round at both ends.
    viewer->findChild<QPushButton*>("FindNext")->click();
    EXPECT_EQ(view->selectedEntry(), results[1]);
    viewer->findChild<QPushButton*>("FindNext")->click();
    EXPECT_EQ(view->selectedEntry(), results[0]) << "round to the start";
    viewer->findChild<QPushButton*>("FindPrevious")->click();
    EXPECT_EQ(view->selectedEntry(), results[1]) << "back round to the end";

    // In the hexadecimal dump: the MID of a result.
    find->setText("30 30 36 31");
    viewer->findChild<QPushButton*>("FindPrevious")->click();
    EXPECT_EQ(view->selectedText(), QStringLiteral("30 30 36 31"));
    EXPECT_EQ(view->selectedEntry(), results[0]);

    // Only shown lines are searched; the hidden prefixes are not text.
    SetFilterText("FilterMids", "62");
    // With only MID 62 shown, the result's MID bytes are on no shown line, so FindNext returns
    // false and the status label explains it.
    EXPECT_FALSE(viewer->FindNext(true));
    EXPECT_FALSE(viewer->findChild<QLabel*>("FindStatus")->text().isEmpty());
    // The text is then searched for with every line shown, and FindNext must still return false.
    find->setText(QStringLiteral("Fr\u00f6m"));
    SetFilterText("FilterMids", "");
    EXPECT_FALSE(viewer->FindNext(true));
}

TEST_F(ViewerFields, SaveAsCaptureWritesEveryKeptTelegram) {
    PushResult(2510, 95, 1);
    SetFilterText("FilterMids", "61");  // the capture, like the text, holds every kept telegram
    const std::string path = folder.filePath("session.pcapng").toStdString();
    prompts.saveFileName = QString::fromStdString(path);
    viewer->SaveAs();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(' ').toStdString();

    std::string error;
    // Gives no value and fills error when the file cannot be read as pcapng.
    const auto records = ReadPcapngFile(path, &error);
    ASSERT_TRUE(records.has_value()) << error;
    // One record for each kept telegram, whatever the filter.
    ASSERT_EQ(records->size(), lines().keptTelegrams());
    // A TCP connection is written as host and port, as CaptureConnectionText gives it.
    const std::string connection = "127.0.0.1:" + std::to_string(controller->port());
    // Records follow the kept telegrams in order; record advances only on entries that are
    // telegrams.
    for (std::size_t i = 0, record = 0; i < lines().entryCount(); ++i) {
        const auto entry = lines().EntryAt(lines().firstEntry() + i);
        if (!entry->telegram) continue;
        SCOPED_TRACE(i);
        const CaptureRecord& got = (*records)[record++];
        EXPECT_EQ(got.bytes, entry->bytes);
        EXPECT_EQ(got.direction, entry->direction);
        EXPECT_EQ(got.connection, connection);
        // Each record keeps the telegram's own timestamp, which must be set.
        EXPECT_EQ(got.microsecondsSinceEpoch, entry->microseconds);
        EXPECT_GT(got.microsecondsSinceEpoch, 0);
    }

    // Nowhere to write: the reason is shown.
    prompts.saveFileName = folder.filePath("no/such/folder/session.pcapng");
    viewer->SaveAs();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(prompts.saveFileName));
}

// A TCP port gives "host:port"; for the serial kinds the host field holds the device and is used
// as it stands.
TEST(CaptureConnection, HostAndPortOrTheSerialDevice) {
    const struct {
        int portOrKind;
        std::string host, text;
    } cases[] = {{4545, "127.0.0.1", "127.0.0.1:4545"},
                 {kSerialAsciiKind, "/dev/ttyS0", "/dev/ttyS0"},
                 {kSerial3964RKind, "/dev/ttyUSB1", "/dev/ttyUSB1"}};
    for (const auto& c : cases) {
        ConnectionParameters parameters;
        parameters.portOrKind = c.portOrKind;
        parameters.host = c.host;
        EXPECT_EQ(CaptureConnectionText(parameters), c.text);
    }
}

}  // namespace
}  // namespace vantrel::testing
