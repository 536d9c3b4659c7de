/*
 * Tests the debug options form and the Multrax options form by finding their child widgets by
 * object name and driving them as a user would. One fixture builds a fresh form over a
 * ScriptedPrompts object, whose recorded errors later tests compare. The tests cover the initial
 * captions, hints and values, each check box enabling its own edit, the red-text validity rule of
 * each field, which texts reach the form's getters, Close refusing on the first red field, and the
 * do-not-send-ack signal firing only on user clicks.
 */
#include "session/windows/debug_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

#include "session/windows/multrax_options.h"
#include "support/scripted_prompts.h"

namespace vantrel {
namespace {

// Looks a child up by object name. A missing control adds a non-fatal failure naming it and
// returns null, so the test goes on unless the caller asserts on the result.
template <typename T>
T* Find(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget;
}

// An edit counts as marked invalid only when its palette's text colour is exactly Qt::red. Any
// other colour, including the default, reads as valid.
bool Red(const QLineEdit* edit) { return edit->palette().color(QPalette::Text) == QColor(Qt::red); }

// Members are built in declaration order, so prompts exists before form takes a reference to it,
// and form is destroyed first.
class DebugOptions : public ::testing::Test {
protected:
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(form, name); }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(form, name); }
    // Button1 is the form's Close button, as InitialControls checks by its text.
    void Close() { Find<QPushButton>(form, "Button1")->click(); }

    testing::ScriptedPrompts prompts;
    TDebugForm form{prompts};
};

// Table-driven: an empty hint in the tables means the control must have no tooltip at all.
TEST_F(DebugOptions, InitialControls) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Debug options"));
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } boxes[] = {
        {"DoNotSendAck", "Do not send acknowledge", ""},
        {"CAutoConnect", "Auto Reconnect", ""},
        {"CDisconnectIfEvent", "Disconnect if Event occur ",
         "Be sure to subscribe for Alarm. If Auto Reconnect is enable and E<NR> occurs, Auto Reconnect will be "
         "unchecked."},
        {"CAutoExecuteAfterReboot", "Auto Execute after reboot", ""},
        {"ClearTelegramBox", "ClearTelegrams", "Clear Telegram Window "},
    };
    for (const auto& b : boxes) {
        QCheckBox* box = Box(b.name);
        // Stops at the first missing box, because the lines below dereference it.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QString::fromLatin1(b.caption)) << b.name;
        EXPECT_EQ(box->toolTip(), QString::fromLatin1(b.hint)) << b.name;
        EXPECT_FALSE(box->isChecked()) << b.name;
        // Boxes start unticked but usable, while their edits (checked below) start disabled until
        // ticked.
        EXPECT_TRUE(box->isEnabled()) << b.name;
    }
    // The hint's "E<NR>" must show as text, not vanish as a tag.
    EXPECT_FALSE(Qt::mightBeRichText(Box("CDisconnectIfEvent")->toolTip()));

    const struct {
        const char* name;
        const char* text;
        const char* hint;
    } edits[] = {
        {"ETimeAutoReConnect", "1000", "Minimum value is 1000 ms"},
        {"EEventNr", "100", ""},
        {"MaxRowCount", "1000", "Minimum value is 1000 rows"},
    };
    for (const auto& e : edits) {
        QLineEdit* edit = Edit(e.name);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(e.text)) << e.name;
        EXPECT_EQ(edit->toolTip(), QString::fromLatin1(e.hint)) << e.name;
        EXPECT_FALSE(edit->isEnabled()) << e.name;
        // The default texts are valid, so no edit starts red even though each edit is disabled.
        EXPECT_FALSE(Red(edit)) << e.name;
    }

    QStringList groups;
    // The list comparison is order-sensitive, so the groups must come back in exactly this order.
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) groups << group->title();
    EXPECT_EQ(groups, (QStringList{"Acknowledge", "Connection/Reconnect", "Schedule Execution", "Telegram Window"}));
    QStringList labels;
    for (const QLabel* label : form.findChildren<QLabel*>()) labels << label->text();
    // Only the presence of the two unit labels is required. On failure every label text is
    // printed, joined by '|'.
    EXPECT_TRUE(labels.contains("(ms)") && labels.contains("(rows)")) << labels.join('|').toStdString();
    EXPECT_EQ(Find<QPushButton>(form, "Button1")->text(), QStringLiteral("Close"));

    // The getters report the same defaults the edits show: 1000 ms, event 100 and 1000 rows.
    EXPECT_FALSE(form.doNotSendAck());
    EXPECT_FALSE(form.autoReconnect());
    EXPECT_EQ(form.autoReconnectMs(), 1000);
    EXPECT_FALSE(form.disconnectIfEvent());
    EXPECT_EQ(form.eventNumber(), 100);
    EXPECT_FALSE(form.autoExecuteAfterReboot());
    EXPECT_FALSE(form.clearTelegrams());
    EXPECT_EQ(form.maxRowCount(), 1000);
}

TEST_F(DebugOptions, CheckBoxEnablesItsEdit) {
    const struct {
        const char* box;
        const char* edit;
    } pairs[] = {{"CAutoConnect", "ETimeAutoReConnect"}, {"CDisconnectIfEvent", "EEventNr"},
                 {"ClearTelegramBox", "MaxRowCount"}};
    // Each pair is ticked and then unticked, so the form is back in its initial state before the
    // next pair is tried.
    for (const auto& p : pairs) {
        Box(p.box)->click();
        EXPECT_TRUE(Edit(p.edit)->isEnabled()) << p.box;
        Box(p.box)->click();
        EXPECT_FALSE(Edit(p.edit)->isEnabled()) << p.box;
    }
}

// The cases fix each field's rule. The time must be a whole number from 1000 up to 2147483647, the
// largest int, so 99999999999 is refused. The event number takes any whole int, including 0 and
// negatives, but not empty text, letters or decimals. The row count must be at least 1000.
TEST_F(DebugOptions, ValidityOfEachField) {
    const struct {
        const char* box;
        const char* edit;
        const char* text;
        bool valid;
    } cases[] = {
        {"CAutoConnect", "ETimeAutoReConnect", "1000", true},
        {"CAutoConnect", "ETimeAutoReConnect", "2147483647", true},
        {"CAutoConnect", "ETimeAutoReConnect", "999", false},
        {"CAutoConnect", "ETimeAutoReConnect", "0", false},
        {"CAutoConnect", "ETimeAutoReConnect", "-1000", false},
        {"CAutoConnect", "ETimeAutoReConnect", "", false},
        {"CAutoConnect", "ETimeAutoReConnect", "1000ms", false},
        {"CAutoConnect", "ETimeAutoReConnect", "99999999999", false},
        {"CDisconnectIfEvent", "EEventNr", "100", true},
        {"CDisconnectIfEvent", "EEventNr", "0", true},
        {"CDisconnectIfEvent", "EEventNr", "-5", true},
        {"CDisconnectIfEvent", "EEventNr", "", false},
        {"CDisconnectIfEvent", "EEventNr", "E100", false},
        {"CDisconnectIfEvent", "EEventNr", "1.5", false},
        {"ClearTelegramBox", "MaxRowCount", "1000", true},
        {"ClearTelegramBox", "MaxRowCount", "50000", true},
        {"ClearTelegramBox", "MaxRowCount", "999", false},
        {"ClearTelegramBox", "MaxRowCount", "", false},
        {"ClearTelegramBox", "MaxRowCount", "many", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = \"" + c.text + "\"");
        QCheckBox* box = Box(c.box);
        QLineEdit* edit = Edit(c.edit);
        // Cases for one field share the form. A second click would untick the box and disable its
        // edit, so the box is only clicked while unticked.
        if (!box->isChecked()) box->click();
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(Red(edit), !c.valid);
        // The check box is disabled exactly while its edit is red, and a later valid text in the
        // same field enables it again.
        EXPECT_EQ(box->isEnabled(), c.valid);
        // A disabled check box keeps its tick, so the edit stays open for correction.
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(edit->isEnabled());
    }
}

// Time and event number reach the getters as soon as they are typed, while the row count waits for
// Close (see CloseStoresTheRowLimitAndAccepts).
TEST_F(DebugOptions, ValuesFollowTheValidEdits) {
    Box("CAutoConnect")->click();
    Edit("ETimeAutoReConnect")->setText("2500");
    Box("CDisconnectIfEvent")->click();
    Edit("EEventNr")->setText("7001");
    EXPECT_TRUE(form.autoReconnect());
    EXPECT_EQ(form.autoReconnectMs(), 2500);
    EXPECT_TRUE(form.disconnectIfEvent());
    EXPECT_EQ(form.eventNumber(), 7001);

    Edit("ETimeAutoReConnect")->setText("25");
    // 25 is below the 1000 minimum, so the getter keeps the last valid time.
    EXPECT_EQ(form.autoReconnectMs(), 2500) << "a red time must not reach the timer";
}

// Close checks time, then event number, then rows, and reports and focuses only the first red one.
// In the first case all three are red, yet only "Invalid Time" is recorded. The last case shows
// time alone being red.
TEST_F(DebugOptions, CloseReportsTheFirstRedField) {
    const struct {
        const char* time;
        const char* event;
        const char* rows;
        const char* error;
        const char* focused;
    } cases[] = {
        {"10", "x", "10", "Invalid Time", "ETimeAutoReConnect"},
        {"1000", "x", "10", "Invalid Event Number", "EEventNr"},
        {"1000", "100", "10", "Invalid row Count", "MaxRowCount"},
        {"10", "100", "1000", "Invalid Time", "ETimeAutoReConnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case gets its own prompts and form, so recorded errors and focus from one case
        // cannot leak into the next.
        testing::ScriptedPrompts casePrompts;
        TDebugForm caseForm(casePrompts);
        // Shown so that focusing the first red edit can be checked through focusWidget.
        caseForm.show();
        for (const char* box : {"CAutoConnect", "CDisconnectIfEvent", "ClearTelegramBox"}) {
            Find<QCheckBox>(caseForm, box)->click();
        }
        Find<QLineEdit>(caseForm, "ETimeAutoReConnect")->setText(c.time);
        Find<QLineEdit>(caseForm, "EEventNr")->setText(c.event);
        Find<QLineEdit>(caseForm, "MaxRowCount")->setText(c.rows);
        Find<QPushButton>(caseForm, "Button1")->click();
        EXPECT_EQ(casePrompts.errors, QStringList{c.error});
        EXPECT_EQ(caseForm.focusWidget(), Find<QLineEdit>(caseForm, c.focused));
        EXPECT_TRUE(caseForm.isVisible());
        EXPECT_NE(caseForm.result(), QDialog::Accepted);
        // A refused Close stores nothing, so the row count keeps its default.
        EXPECT_EQ(caseForm.maxRowCount(), 1000);
    }
}

TEST_F(DebugOptions, CloseStoresTheRowLimitAndAccepts) {
    form.show();
    Box("ClearTelegramBox")->click();
    Edit("MaxRowCount")->setText("5000");
    // The edit already holds a valid 5000, but the row limit is taken only on a successful Close.
    EXPECT_EQ(form.maxRowCount(), 1000) << "stored before Close";
    Close();
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.clearTelegrams());
    EXPECT_EQ(form.maxRowCount(), 5000);
}

// SetDoNotSendAck changes the tick without emitting doNotSendAckToggled. User clicks emit it once
// per click with the new state.
TEST_F(DebugOptions, OnlyTheUserTogglesDoNotSendAckLoudly) {
    std::vector<bool> toggles;
    QObject::connect(&form, &TDebugForm::doNotSendAckToggled, [&](bool on) { toggles.push_back(on); });
    form.SetDoNotSendAck(true);
    EXPECT_TRUE(form.doNotSendAck());
    form.SetDoNotSendAck(false);
    EXPECT_TRUE(toggles.empty()) << "the engine's own change was sent back to it";

    Box("DoNotSendAck")->click();
    Box("DoNotSendAck")->click();
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

// The Multrax form has one group with one acknowledge box. Each click emits ackMid108Changed with
// the new state, and Close hides the form.
TEST(MultraxOptions, AcknowledgeBoxAndClose) {
    TMultraxOptionsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Multrax Options"));
    ASSERT_EQ(form.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(form.findChild<QGroupBox*>()->title(), QStringLiteral("Acknowledge Data"));
    QCheckBox* box = Find<QCheckBox>(form, "ACKMID108");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("MID 0108 (Last Multrax tightening result data acknowledge)"));
    EXPECT_EQ(box->toolTip(), QStringLiteral("Specifies if Bolt data is requested or not. One ASCII character: "
                                             "unchecked=false, checked=true."));
    EXPECT_FALSE(form.ackMid108());

    std::vector<bool> changes;
    QObject::connect(&form, &TMultraxOptionsForm::ackMid108Changed, [&](bool on) { changes.push_back(on); });
    box->click();
    box->click();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    form.show();
    QPushButton* close = nullptr;
    // The Close button is found by its text, not by object name. If several buttons read "Close",
    // the last one found is used.
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Close")) close = button;
    }
    ASSERT_TRUE(close);
    close->click();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace vantrel
