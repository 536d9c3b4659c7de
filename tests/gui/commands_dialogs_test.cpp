// The small request dialogs of the "Commands" tab on their own: their checks
// and what they hand to the request.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "protocol/request_format.h"
#include "session/windows/calibration_dialog.h"
#include "session/windows/generic_data_request_dialog.h"
#include "session/windows/identifier_dialog.h"
#include "session/windows/test_mid_dialog.h"
#include "session/windows/text_dialogs.h"
#include "session/windows/time_dialog.h"
#include "session/windows/vin_dialog.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// Looks a child up by object name; a missing one fails an expectation that names it, and the null
// lookup is still returned.
template <class Widget>
Widget* Child(QObject* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Presses the button and tells whether the dialog closed with OK.
bool Confirms(QDialog& dialog, const char* button = "OkBtn") {
    dialog.setResult(QDialog::Rejected);
    Child<QPushButton>(&dialog, button)->click();
    return dialog.result() == QDialog::Accepted;
}

TEST(VinInput, FirstFaultIsReported) {
    const QString ok = "VIN";
    // At 25 characters the VIN is the longest accepted, and at 26 it is refused.
    const QString longest(25, 'V');
    const QString tooLong(26, 'V');
    using Five = std::array<QString, kCycledVinCount>;
    // Five cycled VINs that all pass, the last at the 25-character limit.
    const Five fine{ok, ok, ok, ok, longest};
    // Without the timer only the single VIN is checked, and the cycled VINs and the seconds, even
    // empty, are ignored. With the timer the single VIN is ignored, each cycled VIN is checked and
    // the first fault is named by its 1-based number (3 wins over 5), and the seconds must be an
    // integer from 1 to 1000.
    const struct {
        bool timer;
        QString vin;
        Five cycled;
        QString seconds;
        QString error;
    } cases[] = {
        {false, longest, {}, "", ""},
        {false, tooLong, fine, "60", "Invalid VIN"},
        {false, "", fine, "60", "Invalid VIN"},
        {true, tooLong, fine, "1", ""},  // the single VIN does not count with the timer
        {true, "", fine, "1000", ""},
        {true, ok, {ok, ok, "", ok, tooLong}, "60", "VIN 3 invalid length"},
        {true, ok, {ok, ok, ok, ok, tooLong}, "60", "VIN 5 invalid length"},
        {true, ok, fine, "0", "Timout time invalid"},
        {true, ok, fine, "1001", "Timout time invalid"},
        {true, ok, fine, "ten", "Timout time invalid"},
    };
    // The streamed fields identify the failing case, since the cases share one loop.
    for (const auto& c : cases)
        EXPECT_EQ(VinInputError(c.timer, c.vin, c.cycled, c.seconds), c.error)
            << c.timer << " " << c.vin.toStdString() << " " << c.seconds.toStdString();
}

TEST(VinDialog, TimerSwitchesTheEditsAndTheSecondsStepByFive) {
    ScriptedPrompts prompts;
    TvinForm form(prompts);
    auto* vin = Child<QLineEdit>(&form, "vin");
    auto* vin4 = Child<QLineEdit>(&form, "vin4");
    auto* secs = Child<QLineEdit>(&form, "secs");
    EXPECT_EQ(form.windowTitle(), "VIN (use Identifier instead)");
    // The seconds start at 60 and the timer starts off, so only the single VIN can be edited.
    EXPECT_EQ(secs->text(), "60");
    EXPECT_TRUE(vin->isEnabled());
    EXPECT_FALSE(vin4->isEnabled());
    EXPECT_FALSE(secs->isEnabled());
    // Turning the timer on swaps which edits are enabled.
    Child<QCheckBox>(&form, "tcheck")->setChecked(true);
    EXPECT_FALSE(vin->isEnabled());
    EXPECT_TRUE(vin4->isEnabled());
    EXPECT_TRUE(secs->isEnabled());

    auto* up = Child<QToolButton>(&form, "UpDownUp");
    auto* down = Child<QToolButton>(&form, "UpDownDown");
    // Each up press adds 5, so 60 becomes 65; 998 plus 5 stops at 1000, and 3 minus 5 stops at 1.
    up->click();
    EXPECT_EQ(secs->text(), "65");
    secs->setText("998");
    up->click();
    EXPECT_EQ(secs->text(), "1000");
    secs->setText("3");
    down->click();
    EXPECT_EQ(secs->text(), "1");

    // A refused OK keeps the dialog open and names the fault.
    EXPECT_FALSE(Confirms(form));
    EXPECT_EQ(prompts.errors, QStringList{"VIN 1 invalid length"});
}

TEST(CalibrationDialog, AcceptsOnlyPositiveDecimalNumbers) {
    ScriptedPrompts prompts;
    TCalibration form(prompts);
    auto* value = Child<QLineEdit>(&form, "calValue");
    // Nm is the preset unit.
    EXPECT_EQ(Child<QComboBox>(&form, "Unit")->currentText(), "Nm");
    // A text that is not a number is quoted in the message, even when empty; zero and negatives
    // are numbers but not positive.
    for (const auto& [text, error] : {std::pair{"abc", "'abc' is not a valid floating point value"},
                                      {"", "'' is not a valid floating point value"},
                                      {"0", "Invalid calibration value"},
                                      {"-2.5", "Invalid calibration value"}}) {
        prompts.errors.clear();
        value->setText(text);
        EXPECT_FALSE(Confirms(form)) << text;
        EXPECT_EQ(prompts.errors, QStringList{error}) << text;
    }
    // The request reads the text digit by digit: 0.29 must stay 29 hundredths.
    for (const auto& [text, hundredths] : {std::pair{"0.29", 29LL}, {"12.5", 1250LL}, {"1e2", 10000LL}}) {
        value->setText(text);
        ASSERT_TRUE(Confirms(form)) << text;
        EXPECT_EQ(ReadHundredths(form.value().toStdString()), hundredths) << text;
    }
    auto* unit = Child<QComboBox>(&form, "Unit");
    // Unit codes start at 1 for the first entry and follow list order.
    for (int index = 0; index < unit->count(); ++index) {
        unit->setCurrentIndex(index);
        EXPECT_EQ(form.unitCode(), index + 1) << unit->currentText().toStdString();
    }
}

TEST(IdentifierDialog, RefusesMoreThanHundredCharactersAndEnterSends) {
    ScriptedPrompts prompts;
    TsendIdent form(prompts);
    form.show();  // Enter goes to the default button of a shown dialog
    auto* identifier = Child<QLineEdit>(&form, "Identifier");
    // 101 characters is one over the limit.
    identifier->setText(QString(101, 'I'));
    EXPECT_FALSE(Confirms(form, "Send"));
    // This press does not go through Confirms, so the result is reset by hand.
    form.setResult(QDialog::Rejected);
    QTest::keyClick(identifier, Qt::Key_Return);
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Both the Send press and Return ran the check, so each attempt gives one message.
    EXPECT_EQ(prompts.errors, (QStringList{"Invalid identifier", "Invalid identifier"}));  // once per press

    // 100 characters is exactly the limit and passes.
    identifier->setText(QString(100, 'I'));
    form.show();
    QTest::keyClick(identifier, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.identifier(), QString(100, 'I'));
}

TEST(TextDialogs, FieldLimitsAndDurationColour) {
    ScriptedPrompts prompts;
    TgraphTextForm graph(prompts);
    EXPECT_EQ(graph.windowTitle(), "Display text on Strovan Graph");
    auto* line = Child<QLineEdit>(&graph, "Line3");
    line->setText(QString(30, 'L'));
    // Typing 30 characters leaves 25 in the third line, so each line holds at most 25.
    EXPECT_EQ(graph.lines().at(2), QString(25, 'L'));
    auto* duration = Child<QLineEdit>(&graph, "Duration");
    EXPECT_EQ(duration->text(), "5");
    // A non-digit paints the duration red, and "9999" as an integer paints it black again.
    duration->setText("5s");
    EXPECT_EQ(duration->palette().color(QPalette::Text), QColor(Qt::red));
    duration->setText("9999");
    EXPECT_EQ(duration->palette().color(QPalette::Text), QColor(Qt::black));

    TtextCompactForm compact(prompts);
    EXPECT_EQ(compact.windowTitle(), "Display text on Strovan Compact ");
    Child<QLineEdit>(&compact, "textCompact")->setText("ABCDE");
    // The compact text keeps only its first four characters.
    EXPECT_EQ(compact.text(), "ABCD");
}

TEST(TimeDialog, ControllerTimeIsSplitIntoDateAndTime) {
    const struct {
        QString data, date, time;
    } cases[] = {
        {"2024-05-06:07:08:09", "2024-05-06", "07:08:09"},
        {"2024-05-06", "2024-05-06", ""},
        {"2024-05-06:", "2024-05-06", ""},
        {"2024", "2024", ""},
        {"", "", ""},
    };
    // The date is the text up to the first colon and the time is everything after it; with no
    // colon the whole text is the date and the time is empty.
    for (const auto& c : cases) {
        const ControllerTimeText parts = SplitControllerTime(c.data);
        EXPECT_EQ(parts.date, c.date) << c.data.toStdString();
        EXPECT_EQ(parts.time, c.time) << c.data.toStdString();
    }
    // Writing a time zero-pads each field and joins the date and the time with a colon.
    EXPECT_EQ(SetTimeText(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))), "2025-01-02:03:04:05");
}

TEST(GenericDataRequestDialog, ChoosingAnEntryWritesItsMid) {
    ScriptedPrompts prompts;
    TGDataReq form(prompts);
    auto* entries = Child<QComboBox>(&form, "RequestMID");
    auto* mid = Child<QLineEdit>(&form, "MID");
    // Thirteen request entries; picking one writes its four-digit MID into the MID field.
    ASSERT_EQ(entries->count(), 13);
    EXPECT_EQ(entries->itemText(TGDataReq::kVarJobData), "Var Job Data MID 2501");
    EXPECT_EQ(entries->itemText(TGDataReq::kOldResult), "Old Result MID 0065");
    for (const auto& [index, text] : {std::pair{0, "0041"}, {8, "0262"}, {4, "2601"}, {12, "2501"}}) {
        entries->setCurrentIndex(index);
        EXPECT_EQ(mid->text(), text) << index;
    }
    // Indexes outside 0 to 12 give no MID text.
    EXPECT_FALSE(GenericRequestMidText(-1));
    EXPECT_FALSE(GenericRequestMidText(13));
    auto* wanted = Child<QComboBox>(&form, "wantedRevision");
    // Twenty-two wanted revisions, read back as a number.
    EXPECT_EQ(wanted->count(), 22);
    wanted->setCurrentText("999");
    EXPECT_EQ(form.wantedRevision(), 999);
}

TEST(TestMidDialog, ReadsNumbersAndSendsOnEnterOnlyFromRevisionAndData) {
    // Empty fields read as MID 0.
    EXPECT_EQ(ReadTestMid("", "", "", false).mid, 0);
    // " 18x" reads as 18 despite the leading space and trailing letter, and data over 3000
    // characters is cut to 3000 and flagged.
    const TestMidRequest read = ReadTestMid(" 18x", "2", QString(3001, 'D'), true);
    EXPECT_EQ(read.mid, 18);
    EXPECT_EQ(read.revision, 2);
    EXPECT_EQ(read.data, std::string(3000, 'D'));
    EXPECT_TRUE(read.lengthError);

    ScriptedPrompts prompts;
    TTestMIDForm form(prompts);
    std::vector<TestMidRequest> sent;
    QObject owner;
    // Link passes each request to the callback for as long as the owner object lives.
    form.Link(&owner, [&](const TestMidRequest& request) { sent.push_back(request); });
    Child<QLineEdit>(&form, "MID")->setText("0082");
    Child<QLineEdit>(&form, "Data")->setText("2025-01-02:03:04:05");
    // Enter in the MID field does not send.
    QTest::keyClick(Child<QLineEdit>(&form, "MID"), Qt::Key_Return);
    EXPECT_TRUE(sent.empty());
    // Enter in Revision and in Data each send once.
    QTest::keyClick(Child<QLineEdit>(&form, "Revision"), Qt::Key_Return);
    QTest::keyClick(Child<QLineEdit>(&form, "Data"), Qt::Key_Return);
    ASSERT_EQ(sent.size(), 2u);
    // "0082" reads as 82.
    EXPECT_EQ(sent[1].mid, 82);
    EXPECT_EQ(sent[1].data, "2025-01-02:03:04:05");

    // The linked window went away: sends go nowhere.
    {
        QObject gone;
        form.Link(&gone, [&](const TestMidRequest& request) { sent.push_back(request); });
    }
    // Linking again replaced the earlier link: owner still lives, yet once gone is destroyed a
    // Send press delivers nothing.
    Child<QPushButton>(&form, "Send")->click();
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace vantrel::testing
