/*
 * Exercises the controller connection dialog TconnForm: its default controls and lists, its label
 * buddies, switching between Ethernet and serial controls, red text on timing values out of range,
 * validation on OK and Enter, the file of remembered addresses it reads on Activate and rewrites
 * on an Ethernet OK, and the ConnectionParameters it hands back. Each test gets a fresh temporary
 * directory holding the address file path under config/, plus ScriptedPrompts that collects error
 * messages instead of showing them. Tests call SetComPorts before Activate so the port list is
 * filled, and Activate again to reload the file and reset the serial choices. The free checks
 * IsDottedFourNumbers, ReadDecimalInteger and IsAcceptablePort are tested on their own at the end.
 */
#include "app/connection_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QApplication>
#include <gtest/gtest.h>

#include "support/scripted_prompts.h"

namespace vantrel {
namespace {

// Key presses as the keyboard delivers them to the widget with the focus.
void PressKey(QWidget* widget, int key, const QString& text = {}) {
    // Sent straight to the widget with sendEvent, synchronously and regardless of which widget has
    // focus; the release follows so the widget sees a full keystroke.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void TypeText(QWidget* widget, const QString& text) {
    // Digits get their own key code, and any other character is sent as Key_A carrying the real
    // character as text, which QLineEdit inserts. Going through key events emits textEdited, which
    // setText does not.
    for (QChar c : text) PressKey(widget, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

class ConnectionDialog : public ::testing::Test {
protected:
    // Records a failure naming the missing widget but still returns, so callers receive nullptr
    // rather than the test stopping.
    template <typename T = QWidget>
    T* Child(const char* name) const {
        T* widget = form.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* Box(const char* name) const { return Child<QComboBox>(name); }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }

    // Creates the config folder first, since the temporary directory starts empty. The ASSERT here
    // only leaves this helper, not the calling test.
    void WriteAddresses(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(addressesFile).path());
        QFile file(addressesFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns "<missing>" when the file cannot be opened, so a comparison fails visibly instead of
    // matching an empty file.
    QByteArray SavedAddresses() const {
        QFile file(addressesFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Clears first so the typed text replaces the old value rather than appending to it.
    void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        TypeText(edit, text);
    }
    // Switches to Ethernet, puts the address in the editable address box, and sets the port text
    // without key events.
    void Ethernet(const QString& address, const QString& portText) {
        form.ethButtClick();
        Box("ip2")->setEditText(address);
        Edit("port")->setText(portText);
    }
    // Two ports and Activate leave the serial lists in their starting state before switching
    // modes; the tests call this again per case to reset them.
    void Serial() {
        form.SetComPorts({"/dev/ttyS0", "/dev/ttyUSB0"});
        form.Activate();
        form.serialButtClick();
    }

    // Members initialise in declaration order: addressesFile needs dir, and form needs prompts and
    // addressesFile, so this order must stay.
    QTemporaryDir dir;
    QString addressesFile = dir.filePath("config/Vantrel.cfg");
    testing::ScriptedPrompts prompts;
    TconnForm form{prompts, addressesFile};
};

TEST_F(ConnectionDialog, StartsWithTheDefaults) {
    // With ports set before Activate, the first port becomes the current one.
    form.SetComPorts({"/dev/ttyS0", "/dev/ttyS1"});
    form.Activate();

    EXPECT_EQ(form.windowTitle(), "Controller Connection");
    EXPECT_TRUE(Child<QRadioButton>("ethButt")->isChecked());
    EXPECT_EQ(Child<QRadioButton>("ethButt")->text(), "Ethernet");
    EXPECT_EQ(Child<QRadioButton>("serialButt")->text(), "Serial");
    EXPECT_EQ(Edit("port")->text(), "4545");
    EXPECT_EQ(Box("ip2")->maxVisibleItems(), 30);
    EXPECT_EQ(Box("comport")->currentText(), "/dev/ttyS0");
    EXPECT_EQ(Box("brate")->currentText(), "9600");
    EXPECT_EQ(Box("type")->currentText(), "ASCII");
    EXPECT_EQ(Box("Parity")->currentText(), "No parity");
    EXPECT_TRUE(Child<QCheckBox>("KeepAliveCheckBox")->isChecked());
    EXPECT_EQ(Child<QCheckBox>("KeepAliveCheckBox")->text(), "Keep alive");
    EXPECT_EQ(Child<QPushButton>("Button1")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>("Button2")->text(), "Cancel");

    const struct {
        const char* box;
        QStringList items;
    } lists[] = {
        {"brate", {"2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"type", {"ASCII", "3964R"}},
        {"Parity", {"No parity", "Odd"}},
    };
    for (const auto& list : lists) {
        QStringList items;
        // Reads every item in order, so both the entries and their sequence are compared.
        for (int i = 0; i < Box(list.box)->count(); ++i) items << Box(list.box)->itemText(i);
        EXPECT_EQ(items, list.items) << list.box;
    }

    const struct {
        const char* edit;
        const char* text;
        int maxLength;
    } edits[] = {
        {"KeepAliveTime", "10", 2},  {"MessageTimeOut", "2000", 5}, {"Retransmissions", "3", 2},
        {"LinkAckTimeout", "1000", 4}, {"MaxNumbOutstMess", "1", 2},
    };
    for (const auto& edit : edits) {
        EXPECT_EQ(Edit(edit.edit)->text(), edit.text) << edit.edit;
        EXPECT_EQ(Edit(edit.edit)->maxLength(), edit.maxLength) << edit.edit;
        // Every timing edit starts black, meaning in range.
        EXPECT_EQ(Edit(edit.edit)->palette().color(QPalette::Text), QColor(Qt::black)) << edit.edit;
    }
}

TEST_F(ConnectionDialog, LabelsNameTheirControls) {
    const struct {
        const char* caption;
        const char* control;
    } labels[] = {
        {"IP Address:", "ip2"},
        {"Port:", "port"},
        {"Com Port", "comport"},
        {"Baudrate", "brate"},
        {"Type", "type"},
        {"Parity:", "Parity"},
        {"KeepAlive time (sec):", "KeepAliveTime"},
        {"Message Time out(Ms):", "MessageTimeOut"},
        {"Message retries:", "Retransmissions"},
        {"Link Ack Timeout(Ms)", "LinkAckTimeout"},
        {"Max Number Of outst messages:", "MaxNumbOutstMess"},
    };
    const QList<QLabel*> all = form.findChildren<QLabel*>();
    for (const auto& label : labels) {
        // Finds the label by its exact caption, colon included, then checks which control it is
        // the buddy of.
        const auto found = std::find_if(all.begin(), all.end(), [&](QLabel* l) { return l->text() == label.caption; });
        ASSERT_NE(found, all.end()) << label.caption;
        ASSERT_NE((*found)->buddy(), nullptr) << label.caption;
        EXPECT_EQ((*found)->buddy()->objectName(), label.control) << label.caption;
    }
}

TEST_F(ConnectionDialog, ModeSwitchesTheEnabledControls) {
    const char* ethernetControls[] = {"ip2", "port"};
    const char* serialControls[] = {"comport", "brate", "type", "Parity", "KeepAliveCheckBox"};
    const char* serialCaptions[] = {"Com Port", "Baudrate", "Type", "Parity:"};
    auto expectMode = [&](bool ethernet) {
        // Ethernet enables only the address and port controls. Serial enables the four serial
        // boxes and also the keep-alive check box.
        for (const char* name : ethernetControls) EXPECT_EQ(Child(name)->isEnabled(), ethernet) << name;
        for (const char* name : serialControls) EXPECT_EQ(Child(name)->isEnabled(), !ethernet) << name;
        for (QLabel* label : form.findChildren<QLabel*>()) {
            const bool serialCaption = std::find(std::begin(serialCaptions), std::end(serialCaptions), label->text()) !=
                                       std::end(serialCaptions);
            const bool ethernetCaption = label->text() == "IP Address:" || label->text() == "Port:";
            // Only labels with these captions are checked; the rest keep their state in both
            // modes.
            if (serialCaption || ethernetCaption) {
                // For a serial caption ethernetCaption is false, so it must be enabled exactly
                // when the mode is serial.
                EXPECT_EQ(label->isEnabled(), ethernetCaption == ethernet) << label->text().toStdString();
            }
        }
    };
    expectMode(true);
    Child<QRadioButton>("serialButt")->click();
    EXPECT_TRUE(Child<QRadioButton>("serialButt")->isChecked());
    expectMode(false);
    Child<QRadioButton>("ethButt")->click();
    expectMode(true);
}

// The cases bound the ranges: keep-alive 1–99, message timeout 1–10000, retries 0–20, link
// acknowledge 1–2000, outstanding messages 1–7. Empty or non-numeric text is red too.
TEST_F(ConnectionDialog, TimingEditsTurnRedOutsideTheirRange) {
    const struct {
        const char* edit;
        const char* typed;
        bool red;
    } cases[] = {
        {"KeepAliveTime", "1", false},     {"KeepAliveTime", "99", false},    {"KeepAliveTime", "0", true},
        {"KeepAliveTime", "", true},       {"KeepAliveTime", "-1", true},     {"KeepAliveTime", "x", true},
        {"MessageTimeOut", "1", false},    {"MessageTimeOut", "10000", false}, {"MessageTimeOut", "10001", true},
        {"MessageTimeOut", "0", true},     {"MessageTimeOut", "2 s", true},
        {"Retransmissions", "0", false},   {"Retransmissions", "20", false},  {"Retransmissions", "21", true},
        {"Retransmissions", "-", true},
        {"LinkAckTimeout", "1", false},    {"LinkAckTimeout", "2000", false}, {"LinkAckTimeout", "2001", true},
        {"LinkAckTimeout", "0", true},
        {"MaxNumbOutstMess", "1", false},  {"MaxNumbOutstMess", "7", false},  {"MaxNumbOutstMess", "8", true},
        {"MaxNumbOutstMess", "0", true},
    };
    for (const auto& c : cases) {
        QLineEdit* edit = Edit(c.edit);
        Type(edit, c.typed);
        // Every typed case fits its maximum length, so the full text must arrive before its colour
        // is judged.
        ASSERT_EQ(edit->text(), c.typed) << c.edit;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(c.red ? Qt::red : Qt::black))
            << c.edit << " \"" << c.typed << "\"";
    }
    // Typing stops at the maximum length: 300 cannot be entered as keep-alive time.
    Type(Edit("KeepAliveTime"), "300");
    // The keep-alive edit's maximum length of 2 drops the third keystroke.
    EXPECT_EQ(Edit("KeepAliveTime")->text(), "30");
}

// Red values do not block OK. Retries of 99 pass through as 99, and an empty outstanding count
// becomes 0.
TEST_F(ConnectionDialog, OkPassesRedValuesOn) {
    Ethernet("127.0.0.1", "4545");
    Type(Edit("Retransmissions"), "99");
    Type(Edit("MaxNumbOutstMess"), "");
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(form.parameters().messageRetries, 99);
    EXPECT_EQ(form.parameters().maxOutstanding, 0);
}

TEST_F(ConnectionDialog, EthernetOkRefusesBadAddressOrPort) {
    const struct {
        const char* address;
        const char* port;
        const char* error;
    } cases[] = {
        {"1.2.3", "4545", "Invalid IP Address!\n Ex: 10.40.23.21"},
        {"", "4545", "Invalid IP Address!\n Ex: 10.40.23.21"},
        {"controller", "4545", "Invalid IP Address!\n Ex: 10.40.23.21"},
        {"1.2.3", "0", "Invalid IP Address!\n Ex: 10.40.23.21"},
        {"10.0.0.1", "0", "Invalid Port!\n Ex: 4711"},
        {"10.0.0.1", "", "Invalid Port!\n Ex: 4711"},
        {"10.0.0.1", "port", "Invalid Port!\n Ex: 4711"},
    };
    // The address is checked before the port: "1.2.3" with port 0 yields only the address error.
    for (const auto& c : cases) {
        prompts.errors.clear();
        Ethernet(c.address, c.port);
        form.Button1Click();
        EXPECT_EQ(prompts.errors, QStringList{c.error}) << c.address << " / " << c.port;
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    // A refused OK leaves the dialog open and writes no file.
    EXPECT_FALSE(QFile::exists(addressesFile)) << "nothing is saved while the dialog stays open";
}

TEST_F(ConnectionDialog, SerialOkRefusesTextsNotInTheirLists) {
    const struct {
        const char* box;
        const char* text;
        const char* error;
    } cases[] = {
        {"comport", "/dev/ttyS9", "Invalid Com port!\n Use one in the list"},
        {"comport", "", "Invalid Com port!\n Use one in the list"},
        {"brate", "1200", "Invalid baudrate!\n Use one in the list"},
        {"type", "ascii", "Invalid Com type!\n Use one in the list"},
        {"Parity", "Even", "Invalid Parity !\n Use one in the list"},
    };
    for (const auto& c : cases) {
        prompts.errors.clear();
        // Serial() is called again per case so the box changed by the previous case is reset by
        // Activate.
        Serial();
        Box(c.box)->setEditText(c.text);
        form.Button1Click();
        EXPECT_EQ(prompts.errors, QStringList{c.error}) << c.box << " " << c.text;
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }

    // The first wrong list decides the message.
    prompts.errors.clear();
    Serial();
    Box("Parity")->setEditText("Even");
    Box("brate")->setEditText("1200");
    form.Button1Click();
    // Baud rate is checked before parity even though parity was changed first, so check order, not
    // edit order, decides.
    EXPECT_EQ(prompts.errors, QStringList{"Invalid baudrate!\n Use one in the list"});
}

// With no ports, the empty com-port text fails the list check.
TEST_F(ConnectionDialog, SerialOkWithoutAnyPortIsRefused) {
    form.SetComPorts({});
    form.Activate();
    form.serialButtClick();
    form.Button1Click();
    EXPECT_EQ(prompts.errors, QStringList{"Invalid Com port!\n Use one in the list"});
}

TEST_F(ConnectionDialog, SerialOkSavesNothing) {
    Serial();
    form.Button1Click();
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Only an Ethernet OK writes the address file.
    EXPECT_FALSE(QFile::exists(addressesFile));
}

TEST_F(ConnectionDialog, EthernetOkOnAnEmptyListWritesElevenBytes) {
    form.Activate();
    Ethernet("10.0.0.1", "4545");
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A pipe, the eight-character address, a pipe and a comma: eleven bytes.
    EXPECT_EQ(SavedAddresses(), QByteArray("|10.0.0.1|,"));
}

TEST_F(ConnectionDialog, EthernetOkWithAKnownAddressKeepsTheEntries) {
    WriteAddresses("|10.0.0.2\r\n10.0.0.1|,");
    form.Activate();
    Ethernet("10.0.0.2", "4545");
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(SavedAddresses(), QByteArray("|10.0.0.1\r\r\n10.0.0.2|,"));
}

TEST_F(ConnectionDialog, EthernetOkWithThirtySavedReplacesTheFirst) {
    QByteArray bytes = "|";
    for (int i = 0; i < 30; ++i) bytes += (i ? "\r\r\n10.0.1." : "10.0.1.") + QByteArray::number(10 + i);
    WriteAddresses(bytes + "|,");
    form.Activate();
    ASSERT_EQ(Box("ip2")->count(), 30);
    Ethernet("10.0.2.1", "4545");
    form.Button1Click();

    const QByteArray saved = SavedAddresses();
    EXPECT_EQ(saved.count("\r\r\n"), 29);
    EXPECT_FALSE(saved.contains("10.0.1.10\r")) << saved.toStdString();
    EXPECT_TRUE(saved.startsWith("|10.0.1.11\r\r\n"));
    EXPECT_TRUE(saved.endsWith("\r\r\n10.0.2.1|,"));
}

TEST_F(ConnectionDialog, EthernetOkClosesEvenWhenTheFileCannotBeWritten) {
    // A directory at the file's path makes writing fail; OK must still accept without reporting an
    // error.
    ASSERT_TRUE(QDir().mkpath(addressesFile));  // a folder where the file should be
    Ethernet("10.0.0.1", "4545");
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConnectionDialog, ActivateReloadsAddressesAndResetsSerialChoices) {
    WriteAddresses("|10.0.0.9\r\r\n10.0.0.10\r\r\n\r\r\n10.0.0.1|,");
    form.SetComPorts({"/dev/ttyS0", "/dev/ttyS1"});
    form.Activate();
    QStringList items;
    for (int i = 0; i < Box("ip2")->count(); ++i) items << Box("ip2")->itemText(i);
    EXPECT_EQ(items, (QStringList{"", "10.0.0.1", "10.0.0.10", "10.0.0.9"}));
    EXPECT_EQ(Box("ip2")->currentIndex(), 0);

    Box("comport")->setCurrentIndex(1);
    Box("brate")->setCurrentIndex(6);
    Box("type")->setEditText("3964R");
    Box("Parity")->setCurrentIndex(1);
    WriteAddresses("|10.0.0.5|,");
    // Activating again reloads the single-entry file and returns all four serial boxes to their
    // first defaults.
    form.Activate();
    EXPECT_EQ(Box("comport")->currentText(), "/dev/ttyS0");
    EXPECT_EQ(Box("brate")->currentText(), "9600");
    EXPECT_EQ(Box("type")->currentText(), "ASCII");
    EXPECT_EQ(Box("Parity")->currentText(), "No parity");
    EXPECT_EQ(Box("ip2")->count(), 1);
    EXPECT_EQ(Box("ip2")->currentText(), "10.0.0.5");

    QFile::remove(addressesFile);
    form.Activate();
    // Without the file, the address box ends empty.
    EXPECT_EQ(Box("ip2")->count(), 0);
    EXPECT_EQ(Box("ip2")->currentText(), "");
}

TEST_F(ConnectionDialog, EnterActsAsOkInTheFiveBoxes) {
    const struct {
        const char* control;
        bool serial;
    } cases[] = {{"ip2", false}, {"port", false}, {"brate", true}, {"type", true}, {"Parity", true}};
    for (const auto& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // A fresh dialog per key keeps each check independent, since the accepted result would
            // otherwise remain from the previous press.
            TconnForm dialog{prompts, addressesFile};
            dialog.SetComPorts({"/dev/ttyS0"});
            dialog.Activate();
            if (c.serial) {
                dialog.serialButtClick();
            } else {
                // The address box needs a valid address for Enter to be accepted; the port keeps
                // its default 4545.
                dialog.findChild<QComboBox*>("ip2")->setEditText("127.0.0.1");
            }
            QWidget* control = dialog.findChild<QWidget*>(c.control);
            ASSERT_NE(control, nullptr);
            PressKey(control, key);
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.control << " key " << key;
        }
    }
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConnectionDialog, EnterValidatesLikeOk) {
    form.Activate();
    Ethernet("1.2.3", "4545");
    PressKey(Box("ip2"), Qt::Key_Return);
    // Enter in the address box runs the same validation as OK, so the bad address is refused with
    // the same message.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(prompts.errors, QStringList{"Invalid IP Address!\n Ex: 10.40.23.21"});

    // Elsewhere Enter is no OK: there is no default button.
    prompts.errors.clear();
    PressKey(Edit("KeepAliveTime"), Qt::Key_Return);
    // Enter in a timing edit neither accepts nor validates.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConnectionDialog, CancelRejects) {
    Ethernet("10.0.0.1", "4545");
    Child<QPushButton>("Button2")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancel writes nothing, even with a valid address entered.
    EXPECT_FALSE(QFile::exists(addressesFile));
}

TEST_F(ConnectionDialog, EthernetParameters) {
    // Blanks around the address are trimmed in the parameters.
    Ethernet("  10.40.23.21 ", "4546");
    Child<QCheckBox>("KeepAliveCheckBox")->setChecked(false);  // only serial lines may switch it off
    Box("brate")->setCurrentIndex(6);
    Type(Edit("KeepAliveTime"), "25");
    Type(Edit("MessageTimeOut"), "3000");
    Type(Edit("Retransmissions"), "5");
    Type(Edit("LinkAckTimeout"), "1500");
    Type(Edit("MaxNumbOutstMess"), "x");
    Child<QPushButton>("Button1")->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);

    // In Ethernet mode portOrKind holds the TCP port. The serial baud rate and parity stay zero,
    // and unparsable "x" becomes 0.
    const ConnectionParameters p = form.parameters();
    EXPECT_EQ(p.portOrKind, 4546);
    EXPECT_EQ(p.host, "10.40.23.21");
    EXPECT_EQ(p.baudRate, 0);
    EXPECT_EQ(p.parityIndex, 0);
    EXPECT_TRUE(p.keepAliveEnabled);
    EXPECT_EQ(p.keepAliveTime, 25);
    EXPECT_EQ(p.messageTimeout, 3000);
    EXPECT_EQ(p.messageRetries, 5);
    EXPECT_EQ(p.linkAckTimeout, 1500);
    EXPECT_EQ(p.maxOutstanding, 0);
    EXPECT_EQ(p.startRevision, 6);
}

TEST_F(ConnectionDialog, SerialParameters) {
    // The leading blank in the port name is trimmed, and that first port is the one chosen.
    form.SetComPorts({" /dev/ttyUSB0", "/dev/ttyS0"});
    form.Activate();
    form.serialButtClick();
    Box("brate")->setEditText("115200");
    Box("type")->setEditText("3964R");
    Box("Parity")->setEditText("Odd");
    Child<QCheckBox>("KeepAliveCheckBox")->setChecked(false);
    form.Button1Click();
    ASSERT_EQ(form.result(), QDialog::Accepted);

    // In serial mode portOrKind holds the line kind and host the port name. The timing values keep
    // the defaults because none were typed.
    const ConnectionParameters p = form.parameters();
    EXPECT_EQ(p.portOrKind, kSerial3964RKind);
    EXPECT_EQ(p.host, "/dev/ttyUSB0");
    EXPECT_EQ(p.baudRate, 115200);
    EXPECT_EQ(p.parityIndex, 1);
    EXPECT_FALSE(p.keepAliveEnabled);
    EXPECT_EQ(p.keepAliveTime, 10);
    EXPECT_EQ(p.messageTimeout, 2000);
    EXPECT_EQ(p.messageRetries, 3);
    EXPECT_EQ(p.linkAckTimeout, 1000);
    EXPECT_EQ(p.maxOutstanding, 1);
    EXPECT_EQ(p.startRevision, 6);

    Box("type")->setEditText("ASCII");
    // parameters() reads the controls when called, so changing the type after OK changes the kind.
    EXPECT_EQ(form.parameters().portOrKind, kSerialAsciiKind);
}

TEST(ConnectionChecks, AddressIsFourDottedNumbers) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"10.40.23.21", true}, {"300.1.2.3", true},   {"-1.2.3.4", true},    {" 10. 0.0.1", true},
        {"10.0.0.1abc", true}, {"10.0.0.1.5", true},  {"1.2.3", false},      {"1.2.3.", false},
        {"10 .0.0.1", false},  {"10..0.1", false},    {"a.b.c.d", false},    {"", false},
        {"10.0.0.-", false},   {"+1.+2.+3.+4", true},
        // Would break the remembered-addresses file.
        {"10.0.0.1|x", false}, {"10.0.0.1\n", false}, {"10.0.0.1\r", false},
    };
    // As the cases show, signs, leading blanks, values above 255 and trailing text after the
    // fourth number pass. A missing part, a blank before a dot, letters, a lone sign, and any
    // pipe, CR or LF fail.
    for (const auto& c : cases) EXPECT_EQ(IsDottedFourNumbers(c.text), c.accepted) << '"' << c.text << '"';
}

TEST(ConnectionChecks, NumbersAreDecimalIntegers) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"4545", 4545}, {" 12 ", 12}, {"+7", 7},  {"-3", -3},      {"007", 7},           {"", std::nullopt},
        {"+", std::nullopt}, {"+-1", std::nullopt}, {"1x", std::nullopt}, {"0x10", std::nullopt},
        {"1 2", std::nullopt}, {"99999999999", std::nullopt},
    };
    // Surrounding blanks, one sign and leading zeros are allowed. Hexadecimal, inner blanks and
    // values beyond int, such as 99999999999, yield nullopt.
    for (const auto& c : cases) EXPECT_EQ(ReadDecimalInteger(c.text), c.value) << '"' << c.text << '"';

    // Only ports that can exist; 1 would be read as the 3964R line kind.
    EXPECT_TRUE(IsAcceptablePort("2"));
    EXPECT_TRUE(IsAcceptablePort("65535"));
    EXPECT_FALSE(IsAcceptablePort("1"));
    EXPECT_FALSE(IsAcceptablePort("65536"));
    EXPECT_FALSE(IsAcceptablePort("-5"));
    EXPECT_FALSE(IsAcceptablePort("0"));
    EXPECT_FALSE(IsAcceptablePort(""));
    EXPECT_FALSE(IsAcceptablePort("http"));
}

}  // namespace
}  // namespace vantrel
