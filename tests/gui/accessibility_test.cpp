// Every window of the program as a screen reader or a test robot sees it
// through Qt's accessibility interfaces: every control named, no two controls
// of a window under one name, Tab in reading order, no key taken twice, and the
// custom-painted views telling their text and state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "lists/windows/event_lists.h"
#include "session/windows/accessible_names.h"
#include "session/windows/accessible_views.h"
#include "session/windows/indicator.h"
#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_text_view.h"
#include "session/windows/telegram_viewer.h"
#include "support/wait.h"
#include "support/window_tour.h"

namespace vantrel::testing {
namespace {

QString Describe(const QWidget* widget) {
    return QString("%1 (%2)").arg(widget->objectName().isEmpty() ? QStringLiteral("<no objectName>")
                                                                  : widget->objectName(),
                                  QString::fromLatin1(widget->metaObject()->className()));
}

// A widget of the window as the accessibility tree shows it.
struct Control {
    QWidget* widget;
    QString name;
    QAccessible::State state;
    QAccessibleInterface* iface;
};

// On Linux Qt names a combo box by its current text and leaves its label to
// the labelled-by relation; elsewhere the name is the one the widget was given.
QString NameOf(QAccessibleInterface* iface, const QWidget* widget) {
    if (qobject_cast<const QComboBox*>(widget) && !widget->accessibleName().isEmpty()) return widget->accessibleName();
    return iface->text(QAccessible::Name);
}

// The widgets below iface in its window; entries of views and lists (no
// widget of their own) are their view's business, a combo box's list is its own.
void Walk(QAccessibleInterface* iface, const QWidget* window, std::vector<Control>& controls) {
    for (int index = 0; index < iface->childCount(); ++index) {
        QAccessibleInterface* child = iface->child(index);
        if (!child) continue;
        auto* widget = qobject_cast<QWidget*>(child->object());
        if (!widget || widget->window() != window) continue;
        controls.push_back({widget, NameOf(child, widget), child->state(), child});
        Walk(child, window, controls);
    }
}

std::vector<Control> ControlsOf(QWidget* window) {
    std::vector<Control> controls;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window)) Walk(root, window, controls);
    return controls;
}

// What a user reaches: focusable on its own (a part that hands its focus to
// another control, like a combo box's edit, is that control), or an indicator.
bool IsControl(const Control& control) {
    if (qobject_cast<Indicator*>(control.widget)) return true;
    return control.state.focusable && !control.widget->focusProxy();
}

// The faults of one window, one a line.
QStringList NamingFaults(QWidget* window) {
    QStringList faults;
    std::map<QString, QStringList> byName;
    for (const Control& control : ControlsOf(window)) {
        if (!IsControl(control)) continue;
        if (control.name.trimmed().isEmpty()) faults << "no name: " + Describe(control.widget);
        else byName[control.name] << Describe(control.widget);
        if (qobject_cast<QComboBox*>(control.widget) && control.iface->relations(QAccessible::Label).isEmpty())
            faults << "no label a reader can find: " + Describe(control.widget);
    }
    for (const auto& [name, widgets] : byName)
        if (widgets.size() > 1) faults << QString("\"%1\" names %2").arg(name, widgets.join(", "));
    return faults;
}

// Whether b comes before a in reading order: lines top to bottom, each left to
// right (or, transposed, columns left to right, each top to bottom).
bool ReadBefore(const QRect& a, const QRect& b, bool byColumns) {
    if (byColumns) return b.right() < a.left() || (b.left() <= a.right() && b.bottom() < a.top());
    return b.bottom() < a.top() || (b.top() <= a.bottom() && b.right() < a.left());
}

// Tab through the window: within each container the controls come in reading
// order, by lines or by columns.
QStringList TabOrderFaults(QWidget* window) {
    std::map<QWidget*, std::vector<QWidget*>> byContainer;
    std::vector<QWidget*> containers;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->window() != window || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() ||
            widget->focusProxy())
            continue;
        QWidget* container = widget->parentWidget();
        if (!byContainer.count(container)) containers.push_back(container);
        byContainer[container].push_back(widget);
    }
    QStringList faults;
    for (QWidget* container : containers) {
        const std::vector<QWidget*>& order = byContainer[container];
        const auto inOrder = [&](bool byColumns) {
            for (std::size_t at = 1; at < order.size(); ++at)
                if (ReadBefore(order[at - 1]->geometry(), order[at]->geometry(), byColumns)) return false;
            return true;
        };
        if (inOrder(false) || inOrder(true)) continue;
        QStringList names;
        for (QWidget* widget : order) names << Describe(widget);
        faults << "Tab goes " + names.join(" -> ");
    }
    return faults;
}

// The window an action's keys work in: a menu's action works in the window of the menu's owner.
QWidget* WindowOf(QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        while (widget && qobject_cast<QMenu*>(widget) && widget->parentWidget()) widget = widget->parentWidget();
        if (widget && !qobject_cast<QMenu*>(widget)) return widget->window();
    }
    return nullptr;
}

QStringList ShortcutFaults(QWidget* window) {
    std::map<QString, QStringList> byKey;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (WindowOf(action) != window) continue;
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty())
                byKey[key.toString()] << (action->text().isEmpty() ? action->objectName() : action->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && !button->shortcut().isEmpty())
            byKey[button->shortcut().toString()] << Describe(button);
    QStringList faults;
    for (const auto& [key, users] : byKey)
        if (users.size() > 1) faults << QString("%1 is taken by %2").arg(key, users.join(", "));
    return faults;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAccessibleViews();
        QString error;
        ASSERT_TRUE(tour.Start(&error)) << error.toStdString();
    }

    QAccessibleInterface* Interface(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(iface, nullptr);
        return iface;
    }

    QWidget* Open(std::string_view name) {
        for (const TourStop& stop : WindowTour())
            if (name == stop.name) return stop.open(tour.main());
        ADD_FAILURE() << name;
        return nullptr;
    }

    // The names of the window's controls.
    QStringList Names(QWidget* window) {
        QStringList names;
        for (const Control& control : ControlsOf(window)) names << control.name;
        return names;
    }

    TourSetup tour;
};

TEST_F(Accessibility, EveryWindowNamesEveryControlAndNoTwoAlike) {
    for (const TourStop& stop : WindowTour()) {
        QWidget* window = stop.open(tour.main());
        ASSERT_NE(window, nullptr) << stop.name;
        EXPECT_TRUE(window->isVisible()) << stop.name;
        const QStringList faults = NamingFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << stop.name << ":\n  " << faults.join("\n  ").toStdString();
    }
}

TEST_F(Accessibility, TabFollowsTheReadingOrderOfEveryWindowAndTab) {
    for (const TourStop& stop : WindowTour()) {
        QWidget* window = stop.open(tour.main());
        QStringList faults = TabOrderFaults(window);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                for (const QString& fault : TabOrderFaults(window))
                    if (!faults.contains(fault)) faults << tabs->tabText(page) + ": " + fault;
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << stop.name << ":\n  " << faults.join("\n  ").toStdString();
    }
}

TEST_F(Accessibility, NoKeyIsTakenTwiceInAWindow) {
    for (const TourStop& stop : WindowTour()) {
        QWidget* window = stop.open(tour.main());
        const QStringList faults = ShortcutFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << stop.name << ":\n  " << faults.join("\n  ").toStdString();
    }
}

TEST_F(Accessibility, ControlsAreNamedByTheirLabelsAndCaptionsAndHintsDescribeThem) {
    TSVForm& session = tour.session();
    const QStringList names = Names(&session);
    for (const char* name : {"Results: Subscribe", "Alarms: Subscribe", "Generic: Unsub", "Torque", "Angle",
                             "Keep Alive Time Sec", "Number of application command retries",
                             "Time between MIDS Ms", "Comm start revision", "Enable Tool", "SV ready"})
        EXPECT_TRUE(names.contains(name)) << name;
    // The visible texts stay as they are.
    EXPECT_EQ(session.findChild<QPushButton*>("result")->text(), "Subscribe");

    QAccessibleInterface* results = Interface(session.findChild<QPushButton*>("result"));
    EXPECT_EQ(results->text(QAccessible::Description), "MID = 60/63");
    QAccessibleInterface* enableTool = Interface(session.findChild<QPushButton*>("enableTool"));
    EXPECT_EQ(enableTool->text(QAccessible::Description), "MID 0043 Enable tool");

    // A status panel is named by what it shows; its text describes it.
    QAccessibleInterface* connection = Interface(session.findChild<QLabel*>("StatusBar1Panel0"));
    EXPECT_EQ(connection->text(QAccessible::Name), "Connection");
    EXPECT_EQ(connection->text(QAccessible::Description), session.statusText(1, 0));

    EXPECT_TRUE(Names(&tour.main()).contains("New connection: Controller"));
    QWidget* result = Open("result_window");
    const QStringList resultNames = Names(result);
    for (const char* name : {"Tightening Results: Torque", "Rundown Angle: Angle", "Multistage Result: Tq 1"})
        EXPECT_TRUE(resultNames.contains(name)) << name;
    auto* torque = result->findChild<QLabel*>("tq");
    ASSERT_FALSE(torque->text().isEmpty());
    EXPECT_EQ(Interface(torque)->text(QAccessible::Description), torque->text());
}

TEST_F(Accessibility, ASubscriptionButtonsNameFollowsItsCaption) {
    TSVForm& session = tour.session();
    tour.prompts().answerDialog = [](QDialog*) { return QDialog::Accepted; };  // the revision dialog's "Ok"
    auto* button = session.findChild<QPushButton*>("result");
    button->click();
    ASSERT_TRUE(WaitUntil([&] { return button->text() == "Unsub"; }));
    EXPECT_EQ(Interface(button)->text(QAccessible::Name), "Results: Unsub");
    session.disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return button->text() == "Subscribe"; }));
    EXPECT_EQ(Interface(button)->text(QAccessible::Name), "Results: Subscribe");
}

TEST_F(Accessibility, TheTelegramViewerTellsItsLinesAndTheTextInView) {
    TViewTelegram* viewer = tour.session().telegramViewer();
    viewer->show();
    viewer->Flush();
    ASSERT_GT(viewer->lineCount(), 3);
    QAccessibleInterface* text = Interface(viewer->RichEdit());
    EXPECT_EQ(text->role(), QAccessible::Document);
    EXPECT_EQ(text->text(QAccessible::Name), "Telegrams");
    EXPECT_EQ(text->childCount(), viewer->lineCount());
    const QStringList lines = viewer->text().split('\n');
    EXPECT_EQ(text->child(0)->text(QAccessible::Name), lines.first());
    EXPECT_EQ(text->child(text->childCount() - 1)->text(QAccessible::Name), lines.last());
    // The view follows the end: the newest line is in view, and its item says so.
    EXPECT_TRUE(text->text(QAccessible::Value).endsWith(lines.last()));
    EXPECT_FALSE(text->child(text->childCount() - 1)->state().invisible);
    EXPECT_EQ(text->text(QAccessible::Description), QString("%1 lines").arg(viewer->lineCount()));
}

TEST_F(Accessibility, AHistoryListTellsItsEntriesAndTheSelectedOne) {
    TAlarmEventList* events = tour.session().alarmEventList();
    events->show();
    auto* list = events->findChild<HistoryListView*>("AlamEvents");
    QAccessibleInterface* iface = Interface(list);
    EXPECT_EQ(iface->role(), QAccessible::List);
    EXPECT_EQ(iface->text(QAccessible::Name), "Event list");
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->text(QAccessible::Name), "No error");
    EXPECT_EQ(iface->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(iface->child(1)->text(QAccessible::Name), "TestError");
    EXPECT_FALSE(iface->child(0)->state().selected);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_TRUE(iface->child(1)->state().selected);
    EXPECT_EQ(iface->indexOfChild(iface->child(1)), 1);
    events->AddEvent("Alarm Indication", "101");
    list->Refresh();
    ASSERT_EQ(iface->childCount(), 3);
    EXPECT_EQ(iface->child(2)->text(QAccessible::Name), "Alarm Indication EventNumber: 101");
    EXPECT_EQ(Interface(events->findChild<QLineEdit*>("ELatestEvent"))->text(QAccessible::Name), "Latest event");
}

TEST_F(Accessibility, AnIndicatorTellsItsColour) {
    auto* ready = tour.session().findChild<Indicator*>("svrdy");
    QAccessibleInterface* iface = Interface(ready);
    EXPECT_EQ(iface->text(QAccessible::Name), "SV ready");
    ready->SetColor(Indicator::FaceColor());
    EXPECT_EQ(iface->text(QAccessible::Value), "off");
    ready->SetColor(QColor(0, 255, 0));
    EXPECT_EQ(iface->text(QAccessible::Value), "green");
    EXPECT_EQ(iface->text(QAccessible::Description), "green. The SV ready triggered for the active alarm");
    ready->SetColor(Qt::red);
    EXPECT_EQ(iface->text(QAccessible::Value), "red");
}

TEST(AccessibleIndicatorState, NamesTheColourAPersonWouldSee) {
    const QColor face(240, 240, 240);
    const struct {
        QColor colour;
        const char* name;
    } cases[] = {
        {face, "off"},           {QColor(), "off"},          {QColor(0, 255, 0), "green"},
        {QColor(Qt::red), "red"}, {QColor(255, 255, 0), "yellow"}, {QColor(0, 0, 255), "blue"},
        {QColor(128, 128, 128), "grey"}, {QColor(0, 0, 0), "black"}, {QColor(0, 160, 0), "green"},
    };
    for (const auto& c : cases) EXPECT_EQ(IndicatorStateName(c.colour, face), c.name) << c.colour.name().toStdString();
}

TEST(AccessibleNames, ALabelBecomesANameWithoutItsColonMnemonicAndExtraBlanks) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"Torque:", "Torque"},
        {"&Port:", "Port"},
        {"Number of application command  retries:", "Number of application command retries"},
        {"Strategy :", "Strategy"},
        {"Save && Load", "Save & Load"},
        {"Latest error ", "Latest error"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NameFromLabel(c.label), c.name) << c.label;
    EXPECT_EQ(QualifiedName("Results", "Subscribe"), "Results: Subscribe");
    EXPECT_EQ(QualifiedName("", "Subscribe"), "Subscribe");
}

// Keys go to the active window, as from the keyboard.
bool Press(QWidget* window, Qt::Key key) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    QApplication::setActiveWindow(window);  // the offscreen platform does not tell the application
    QTest::keyClick(window, key, Qt::ControlModifier);
    return true;
}

TEST_F(Accessibility, KeysPressTheButtonsUsedMost) {
    TSVForm& session = tour.session();
    QWidget* viewer = session.telegramViewer();
    QWidget* schedule = session.seqExecution()->scheduleWindow();
    viewer->hide();
    schedule->hide();
    ASSERT_TRUE(Press(&session, Qt::Key_T));
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_TRUE(Press(&session, Qt::Key_M));
    EXPECT_TRUE(schedule->isVisible());
    ASSERT_TRUE(Press(&session, Qt::Key_D));
    ASSERT_TRUE(WaitUntil([&] { return session.engine() == nullptr; }));
    // Once the caption reads "Reconnect", the same key reconnects.
    ASSERT_TRUE(WaitUntil([&] { return session.findChild<QPushButton*>("disconn")->text() == "Reconnect"; }));
    ASSERT_TRUE(Press(&session, Qt::Key_D));
    EXPECT_TRUE(WaitUntil([&] { return session.session().connected(); }));

    // Where a key belongs to a menu entry, the menu shows it.
    QAction* openLog = nullptr;
    for (QAction* action : session.findChildren<QAction*>())
        if (action->text() == "Open Log File") openLog = action;
    ASSERT_NE(openLog, nullptr);
    EXPECT_EQ(openLog->shortcut(), QKeySequence(QKeySequence::Open));

    // The main window: a new connection asks for the controller (the button
    // shows itself pressed first).
    const int asked = tour.prompts().dialogsShown;
    ASSERT_TRUE(Press(&tour.main(), Qt::Key_N));
    EXPECT_TRUE(WaitUntil([&] { return tour.prompts().dialogsShown == asked + 1; }));
}

}  // namespace
}  // namespace vantrel::testing
