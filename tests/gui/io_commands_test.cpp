// The Commands tab's relay, digital-input, selector-light, line-control and I/O
// status buttons and their dialogs, against the simulator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "monitors/io_decoders.h"
#include "monitors/windows/io_status_session.h"
#include "monitors/windows/io_status_view.h"
#include "monitors/windows/io_status_window.h"
#include "monitors/windows/send_line_control_window.h"
#include "monitors/windows/set_digin_dialog.h"
#include "protocol/session_records.h"
#include "session/windows/indicator.h"
#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// Message numbers matching the buttons' hints, plus the keep-alive used to drain the line and the
// value handed to the simulator's refusal.
constexpr int kSetRelays = 200;
constexpr int kIoDeviceStatus = 214;
constexpr int kSetDigin = 224;
constexpr int kResetDigin = 225;
constexpr int kGreenLeds = 254;
constexpr int kRedLeds = 255;
constexpr int kKeepAlive = 9999;
constexpr int kFaultyIoDeviceId = 53;

// Indicator colours are compared by their names, so lists of them compare as plain strings.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

// Relays 1 and 8 and input 1 on, as a controller reports device 0.
constexpr char kIoStatusData[] = "010002" "0011" "0020" "0030" "0040" "0050" "0060" "0070" "0081"
                                 "03" "0011" "0000" "0000" "0000" "0000" "0000" "0000" "0000";

// A missing entry fails the test, but the assertion only returns from this helper; the caller goes
// on with the list unchanged.
void Choose(QDialog* dialog, const char* list, const QString& entry) {
    auto* combo = Child<QComboBox>(dialog, list);
    const int position = combo->findText(entry);
    ASSERT_GE(position, 0) << list << ": " << entry.toStdString();
    combo->setCurrentIndex(position);
}

// As the user picks an entry: the list reports it activated.
void Activate(QDialog* dialog, const char* list, int position) {
    auto* combo = Child<QComboBox>(dialog, list);
    combo->setCurrentIndex(position);
    emit combo->activated(position);
}

// Reads the eight indicators named prefix1 to prefix8, in that order.
QStringList Colours(QWidget* window, const char* prefix) {
    QStringList colours;
    for (int k = 1; k <= 8; ++k)
        colours << Child<Indicator>(window, (prefix + std::to_string(k)).c_str())->color().name();
    return colours;
}

QStringList Eight(const QColor& colour) { return QStringList(8, colour.name()); }

class IoCommands : public TabFixture {
protected:
    // The data of each telegram of that message number, in the order the controller received them.
    std::vector<std::string> DataOfAll(int mid) {
        std::vector<std::string> data;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == mid) data.push_back(DataOf(telegram));
        return data;
    }

    // Whatever went out before it has reached the controller once a keep-alive sent now has.
    void Drain() {
        // The count is taken first, so the wait ends only on the keep-alive sent below.
        const int before = controller->receivedCount(kKeepAlive);
        window->engine()->SendKeepAlive(false);
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kKeepAlive) > before; }));
    }

    void Disconnect() {
        window->disconnClick();
        // The engine is gone only once the disconnection has finished.
        ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    }

    // Dereferenced without a check: the session is expected to exist for every connected window.
    IoStatusSession& io() { return *IoStatusSession::Of(*window); }

    // Matches the exact radio button text, with the padding IoDeviceEntry gives; records a failure
    // and returns nullptr when no button has it.
    QRadioButton* Device(QWidget* form, const QString& entry) {
        for (QRadioButton* button : form->findChildren<QRadioButton*>())
            if (button->text() == entry) return button;
        ADD_FAILURE() << entry.toStdString();
        return nullptr;
    }
};

TEST_F(IoCommands, ButtonsCarryTheirCaptionAndHintAndWaitForTheConnection) {
    // A window that never connected, so every button must be disabled.
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } cases[] = {
        {"IOStatus", "IO Status", "MID 0214 IO device status request"},
        {"SetRelay", "Set Relays", "MID 0200 Set externally controlled relays"},
        {"SelectorLed", "SelectorLed", "MID 0254/0255 Selector control green/red lights"},
        {"LineCtrl", "Line Control", "MID = 131-133"},
        {"setdigin", "Set Digin", "MID 0224 Set digital input function"},
        {"resetdigin", "Reset Digin", "MID 0225 Reset digital input function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = Child<QPushButton>(window.get(), c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_EQ(button->toolTip(), c.hint);
        EXPECT_FALSE(button->isEnabled());
    }
    // The Monitor tab's line-control window shares the caption; readers tell them apart.
    EXPECT_EQ(Child<QPushButton>(window.get(), "LineCtrl")->accessibleName(), "Send Line Control");
}

TEST_F(IoCommands, SetRelaysSendsTheTenPositionsAndStaysOpenForTheNext) {
    Connect();
    answers["TSetRelayForm"] = [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Set External Controlled Relays ");
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(Child<QComboBox>(d, ("ComboBox" + std::to_string(k)).c_str())->currentText(), "Off") << k;
        // Shown here, because whether Execute leaves the dialog open can only be seen on a shown
        // dialog.
        d->show();  // as the modal run shows it
        Choose(d, "ComboBox1", "On");
        Choose(d, "ComboBox2", "Flash");
        Choose(d, "ComboBox10", "Do not care");
        Child<QPushButton>(d, "Execute")->click();
        // One digit for each of the ten relays in order, as the expected data shows: On gives 1,
        // Flash 2, Do not care 3, and the untouched ones stay Off at 0.
        EXPECT_EQ(DataOf(Await(kSetRelays)), "1200000003");
        EXPECT_TRUE(d->isVisible());
        Choose(d, "ComboBox2", "Off");
        Child<QPushButton>(d, "Execute")->click();
        // Only relay 2 changed, to Off, so the other choices are kept between sends: 1, then 0 in
        // place of 2, the rest unchanged.
        EXPECT_EQ(DataOf(Await(kSetRelays, 2)), "1000000003");
        Child<QPushButton>(d, "Cancel")->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    };
    Click("SetRelay");
    EXPECT_EQ(shown, QStringList{"TSetRelayForm"});
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

TEST_F(IoCommands, SetAndResetDiginSendTheChosenFunction) {
    Connect();
    answers["TSetDiginForm"] = [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Set Digital Input");
        EXPECT_EQ(Child<QLineEdit>(d, "digin")->text(), "1");
        // Choosing entry 10 writes its number into the edit.
        Activate(d, "DiginSelection", 10);
        EXPECT_EQ(Child<QLineEdit>(d, "digin")->text(), "10");
        // The empty entry closing the list names no function and changes nothing.
        Activate(d, "DiginSelection", 152);
        EXPECT_EQ(Child<QLineEdit>(d, "digin")->text(), "10");
        EXPECT_EQ(Child<QComboBox>(d, "DiginSelection")->itemText(10), "BATCH_INCREMENT = 10");
        return Press(d, "DiginNumbOk");
    };
    Click("setdigin");
    // The number goes out in three digits, zero-padded: 10 becomes "010".
    EXPECT_EQ(DataOf(Await(kSetDigin)), "010");

    answers["TSetDiginForm"] = [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Reset Digital Input");
        Activate(d, "DiginSelection", 137);
        return Press(d, "DiginNumbOk");
    };
    Click("resetdigin");
    EXPECT_EQ(DataOf(Await(kResetDigin)), "137");

    // Cancelled: nothing goes out.
    answers["TSetDiginForm"] = [](QDialog* d) { return Press(d, "Button2"); };
    Click("setdigin");
    Drain();
    // The cancelled dialog added nothing after the first "010".
    EXPECT_EQ(DataOfAll(kSetDigin), std::vector<std::string>{"010"});
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
}

TEST_F(IoCommands, DiginNumberOkWantsANumberTheThreeDigitsCanCarry) {
    Connect();
    const struct {
        // Typed key by key, so the edit's validator applies: signs and letters are dropped and
        // only three digits are taken, as "1000" kept as "100" shows.
        const char* typed;  // keys, through the edit's validator
        const char* kept;
        bool confirms;
    } cases[] = {
        {"0", "0", false},       {"", "", false},     {"-5", "5", true},    {"1000", "100", true},
        {"12a", "12", true},     {"999", "999", true}, {"000", "000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Capturing c by reference holds, because the click below runs the dialog before the loop
        // moves on.
        answers["TSetDiginForm"] = [&c](QDialog* d) {
            auto* digin = Child<QLineEdit>(d, "digin");
            digin->clear();
            QTest::keyClicks(digin, c.typed);
            EXPECT_EQ(digin->text(), c.kept);
            const int result = Press(d, "DiginNumbOk");
            EXPECT_EQ(result == QDialog::Accepted, c.confirms);
            return result;
        };
        // Each click opens a fresh dialog, which the hook first clears.
        Click("setdigin");
    }
    Drain();
    EXPECT_EQ(DataOfAll(kSetDigin), (std::vector<std::string>{"005", "100", "012", "999"}));
}

TEST(SteppedDiginNumber, StaysWithinOneToTwoHundred) {
    const struct {
        const char* text;
        int step;
        int expected;
    } cases[] = {
        {"1", 1, 2},   {"1", -1, 1},   {"", 1, 1},     {"", -1, 1},    {"0", 1, 1},
        {"200", 1, 200}, {"500", -1, 200}, {"999", 1, 200}, {"99999999999999999999999", 1, 200},
    };
    // Steps within 1 to 200: empty or zero text starts at 1, and anything above 200, even a number
    // too long for any integer type, comes back as 200.
    for (const auto& c : cases) EXPECT_EQ(SteppedDiginNumber(c.text, c.step), c.expected) << c.text << " " << c.step;
}

TEST_F(IoCommands, TheUpDownControlStepsTheDiginNumber) {
    Connect();
    answers["TSetDiginForm"] = [](QDialog* d) {
        auto* digin = Child<QLineEdit>(d, "digin");
        digin->setText("199");
        // From 199 one step up reaches 200, and the next one stays there.
        Child<QToolButton>(d, "DiginUp")->click();
        EXPECT_EQ(digin->text(), "200");
        Child<QToolButton>(d, "DiginUp")->click();
        EXPECT_EQ(digin->text(), "200");
        // The Down arrow key in the edit steps down like the control's down button.
        QTest::keyClick(digin, Qt::Key_Down);
        EXPECT_EQ(digin->text(), "199");
        return Press(d, "Button2");
    };
    Click("setdigin");
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(IoCommands, SelectorLightsSendOneTelegramInTheChosenColour) {
    Connect();
    const struct {
        Answer answer;
        int mid;
        int otherMid;
        const char* data;
    } cases[] = {
        {[](QDialog* d) {
             EXPECT_EQ(d->windowTitle(), "Selector Leds ");
             EXPECT_EQ(Child<QComboBox>(d, "ComboLedColor")->currentText(), "Green");
             Choose(d, "ComboDeviceID", "15");
             Choose(d, "ComboLedColor", "Red");
             Choose(d, "ComboBox1", "1-Steady");
             return Press(d, "ButtonSendLeds");
         },
         kRedLeds, kGreenLeds, "01150210000000"},
        // The empty fourth entry goes out as it is.
        {[](QDialog* d) {
             Choose(d, "ComboDeviceID", "0");
             Choose(d, "ComboLedColor", "Green");
             Choose(d, "ComboBox1", "0-Reset");
             Choose(d, "ComboBox2", "2-Flash");
             Child<QComboBox>(d, "ComboBox8")->setCurrentIndex(3);
             return Press(d, "ButtonSendLeds");
         },
         kGreenLeds, kRedLeds, "01000202000003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Counts are taken per case, because the earlier case has already sent telegrams.
        const int other = controller->receivedCount(c.otherMid);
        const int before = controller->receivedCount(c.mid);
        answers["TSelectorLedsForm"] = c.answer;
        Click("SelectorLed");
        // Waits for this case's telegram, the one after those counted before it.
        EXPECT_EQ(DataOf(Await(c.mid, before + 1)), c.data);
        Drain();
        // After draining, the other colour's count is unchanged: one telegram went out, only in
        // the chosen colour.
        EXPECT_EQ(controller->receivedCount(c.otherMid), other);
    }
    answers["TSelectorLedsForm"] = [](QDialog* d) { return Press(d, "ButtonCancel"); };
    Click("SelectorLed");
    Drain();
    // The cancelled dialog sends nothing, so only the two cases' telegrams are counted.
    EXPECT_EQ(controller->receivedCount(kRedLeds) + controller->receivedCount(kGreenLeds), 2);
}

TEST_F(IoCommands, LineControlSendsAtOnceWhileItsWindowStaysOpen) {
    Connect();
    Click("LineCtrl");
    // The line-control window is a child of the main window, found without any dialog hook because
    // it is not run modally.
    auto* form = window->findChild<TSendLineCtrlForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), "Send Line Control");
    EXPECT_EQ(form->toolTip(), "MID = 131-133");
    // Each send button is found by its accessible name, the row's label followed by ": send".
    const auto sendBeside = [form](const QString& label) -> QPushButton* {
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->accessibleName() == label + ": send") return button;
        ADD_FAILURE() << label.toStdString();
        return nullptr;
    };
    const struct {
        const char* label;
        int mid;
    } cases[] = {{"Line control alert 1", 132}, {"Line control start", 131}, {"Line control alert 2", 133}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QPushButton* send = sendBeside(c.label);
        ASSERT_NE(send, nullptr);
        EXPECT_EQ(send->text(), "send");
        send->click();
        // Each line-control message goes out with empty data.
        EXPECT_EQ(DataOf(Await(c.mid)), "");
    }
    EXPECT_TRUE(form->isVisible());
    Click("LineCtrl");
    // A second click reuses the open window instead of creating another.
    EXPECT_EQ(window->findChildren<TSendLineCtrlForm*>().size(), 1);

    // The window outlives the connection; what it asks for then is refused aloud.
    Disconnect();
    sendBeside("Line control alert 1")->click();
    EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
    // The refused request added nothing to the one 132 telegram sent while connected.
    EXPECT_EQ(controller->receivedCount(132), 1);
}

TEST_F(IoCommands, IoStatusAsksForTheChosenDeviceAndGreysOnARefusal) {
    // The simulator is set to refuse the status request, so a refusal arrives after the read
    // below.
    Connect([](sim::ControllerSimulator& sim) { sim.RefuseMid(kIoDeviceStatus, kFaultyIoDeviceId); });
    answers["TIOForm"] = [this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "IO status");
        EXPECT_EQ(Colours(d, "RelayStatus"), Eight(kWhite));
        EXPECT_EQ(Colours(d, "DigInStatus"), Eight(kWhite));
        Child<QPushButton>(d, "Read")->click();
        // Without a device the read is refused in the dialog and nothing goes out.
        EXPECT_EQ(prompts.errors, QStringList{"No IO Device selected"});

        QRadioButton* internal = Device(d, "0.   Internal IO");
        EXPECT_NE(Device(d, "9.   IOexpander 9"), nullptr);
        EXPECT_NE(Device(d, "10. IOexpander 10"), nullptr);
        EXPECT_NE(Device(d, "15. IOexpander 15"), nullptr);
        internal->click();
        Child<QPushButton>(d, "Read")->click();
        EXPECT_EQ(DataOf(Await(kIoDeviceStatus)), "00");
        // The controller's refusal arrives while the dialog runs.
        EXPECT_TRUE(WaitUntil([&] { return Colours(d, "RelayStatus") == Eight(kGrey); }));
        EXPECT_EQ(Colours(d, "DigInStatus"), Eight(kGrey));

        // The next status paints over the grey.
        controller->PushEvent(215, 1, kIoStatusData);
        QStringList relays = Eight(kWhite);
        relays[0] = relays[7] = kRed.name();
        EXPECT_TRUE(WaitUntil([&] { return Colours(d, "RelayStatus") == relays; }));
        QStringList inputs = Eight(kWhite);
        inputs[0] = kRed.name();
        EXPECT_EQ(Colours(d, "DigInStatus"), inputs);

        Device(d, "12. IOexpander 12")->click();
        Child<QPushButton>(d, "Read")->click();
        // Device 12 goes out as "12"; the internal device went out as "00".
        EXPECT_EQ(DataOf(Await(kIoDeviceStatus, 2)), "12");
        return Press(d, "Cancel");
    };
    Click("IOStatus");
    EXPECT_EQ(shown, QStringList{"TIOForm"});
    Drain();
    // The first "Read" without a device sent nothing.
    EXPECT_EQ(DataOfAll(kIoDeviceStatus), (std::vector<std::string>{"00", "12"}));
    EXPECT_EQ(prompts.errors, QStringList{"No IO Device selected"});
}

TEST_F(IoCommands, TheIoStatusWindowOpensOnWhatCameBeforeIt) {
    Connect();
    EXPECT_EQ(io().createdWindow(), nullptr);
    // The status is delivered before any status window exists; the window created by the click
    // must open on it.
    window->session().records().Deliver(DecodeIoDeviceStatus(kIoStatusData), QDateTime::currentDateTime());
    answers["TIOForm"] = [](QDialog* d) {
        EXPECT_EQ(Child<Indicator>(d, "RelayStatus1")->color(), kRed);
        EXPECT_EQ(Child<Indicator>(d, "RelayStatus2")->color(), kWhite);
        EXPECT_EQ(Child<Indicator>(d, "DigInStatus1")->color(), kRed);
        return Press(d, "Cancel");
    };
    Click("IOStatus");
    ASSERT_EQ(shown, QStringList{"TIOForm"});

    // Greyed while hidden, and hidden when the connection ends.
    window->session().records().Deliver(IoIndicatorsGrey{}, QDateTime::currentDateTime());
    // The window is kept after the dialog closes, so a later delivery greys it even while it is
    // hidden.
    TIOForm* form = io().createdWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Colours(form, "RelayStatus"), Eight(kGrey));
    form->show();
    Disconnect();
    EXPECT_TRUE(WaitUntil([&] { return !form->isVisible(); }));
}

TEST(IoDeviceEntry, OneDigitNumbersTakeThreeBlanksAndTwoDigitsOne) {
    // The padding lines up the names after one-digit and two-digit numbers: three blanks after
    // "0." and one after "10.".
    EXPECT_EQ(IoDeviceEntry(0), "0.   Internal IO");
    EXPECT_EQ(IoDeviceEntry(1), "1.   IOexpander 1");
    EXPECT_EQ(IoDeviceEntry(9), "9.   IOexpander 9");
    EXPECT_EQ(IoDeviceEntry(10), "10. IOexpander 10");
    EXPECT_EQ(IoDeviceEntry(15), "15. IOexpander 15");
}

TEST_F(IoCommands, IoStatusAndLineControlWarnWhenRecordingAndTheRequestsAreRecorded) {
    Connect();
    // With recording on, requests go into the schedule instead of to the controller.
    Child<QCheckBox>(window.get(), "SeqExeAddMID")->setChecked(true);
    TSeqScheduleForm& schedule = *window->seqExecution()->scheduleWindow();
    const int before = schedule.rowCount();
    answers["TIOForm"] = [this](QDialog* d) {
        Device(d, "3.   IOexpander 3")->click();
        Child<QPushButton>(d, "Read")->click();
        return Press(d, "Cancel");
    };
    Click("IOStatus");
    // The IO status request warns that recording does not support it, yet its row still appears
    // below.
    EXPECT_EQ(prompts.errors, QStringList{"Sequence execution add, not supported fort this MID"});
    answers["TSetRelayForm"] = [](QDialog* d) {
        Child<QPushButton>(d, "Execute")->click();
        return Press(d, "Cancel");
    };
    Click("SetRelay");
    EXPECT_EQ(prompts.errors.size(), 1);  // no warning: it may be recorded
    Click("LineCtrl");
    EXPECT_EQ(prompts.errors.size(), 2);
    // Waits for at least the two new rows, of the status request and the relay request.
    ASSERT_TRUE(WaitUntil([&] { return schedule.rowCount() >= before + 2; }));
    // Returns the first row whose first column holds the message number, or -1 when none does.
    const auto rowOf = [&](const QString& mid) {
        for (int row = 0; row < schedule.rowCount(); ++row)
            if (schedule.cell(row, 0) == mid) return row;
        return -1;
    };
    const int io = rowOf("214");
    ASSERT_GE(io, 0);
    EXPECT_EQ(schedule.cell(io, 2), "03");
    EXPECT_EQ(schedule.cell(io, 4), "215");  // the schedule waits for the status
    ASSERT_GE(rowOf("200"), 0);
    // The relay dialog's untouched choices are all Off, which gives ten zeros.
    EXPECT_EQ(schedule.cell(rowOf("200"), 2), "0000000000");
    Drain();
    // Nothing recorded reached the controller.
    EXPECT_EQ(controller->receivedCount(kIoDeviceStatus), 0);
    EXPECT_EQ(controller->receivedCount(kSetRelays), 0);
}

// A connection lost while a dialog is open: what it asks for then is refused
// aloud instead of going nowhere.
TEST_F(IoCommands, RequestsFromOpenDialogsWithoutAConnectionSayTargetIsDisconnected) {
    // Each case connects on its own and drops the window and controller at its end, so no case
    // inherits another's connection or counts.
    const struct {
        const char* button;
        const char* dialog;
        std::function<int(QDialog*)> confirm;
        int mid;
    } cases[] = {
        {"SetRelay", "TSetRelayForm",
         [](QDialog* d) {
             Child<QPushButton>(d, "Execute")->click();
             return Press(d, "Cancel");
         },
         kSetRelays},
        {"IOStatus", "TIOForm",
         [this](QDialog* d) {
             Device(d, "0.   Internal IO")->click();
             Child<QPushButton>(d, "Read")->click();
             return Press(d, "Cancel");
         },
         kIoDeviceStatus},
        {"setdigin", "TSetDiginForm", [](QDialog* d) { return Press(d, "DiginNumbOk"); }, kSetDigin},
        {"resetdigin", "TSetDiginForm", [](QDialog* d) { return Press(d, "DiginNumbOk"); }, kResetDigin},
        {"SelectorLed", "TSelectorLedsForm", [](QDialog* d) { return Press(d, "ButtonSendLeds"); }, kGreenLeds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Connect();
        prompts.errors.clear();
        // The connection goes inside the hook, while the dialog is open, before its request is
        // confirmed.
        answers[c.dialog] = [&](QDialog* d) {
            Disconnect();
            return c.confirm(d);
        };
        Click(c.button);
        EXPECT_EQ(prompts.errors, QStringList{"Target is disconnected"});
        // The refused request never reaches the controller.
        EXPECT_EQ(controller->receivedCount(c.mid), 0);
        window.reset();
        controller.reset();
    }
}

}  // namespace
}  // namespace vantrel::testing
