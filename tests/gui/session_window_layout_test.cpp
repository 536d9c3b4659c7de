// The session window on screens of every size: it opens within the screen,
// lays its areas out for the width it has, keeps its status bars in view and
// shows every text of its areas whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "session/windows/session_window.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// The width a button needs to show its text whole.
int NeededWidth(const QAbstractButton& button) {
    const int text = button.fontMetrics().horizontalAdvance(button.text());
    if (qobject_cast<const QPushButton*>(&button)) return text + 6;  // inside the button's frame
    return button.sizeHint().width();  // check and radio buttons: the mark, the gap and the text
}

// The texts of the visible labels and buttons that do not fit them.
std::vector<std::string> ClippedTexts(QWidget& window) {
    std::vector<std::string> clipped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
        if (label->width() < label->minimumSizeHint().width()) clipped.push_back(label->text().toStdString());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        if (button->width() < NeededWidth(*button)) clipped.push_back(button->text().toStdString());
    }
    return clipped;
}

class SessionWindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The layout has followed a change of size or tab.
    void Settle() { QApplication::processEvents(); }

    ScriptedPrompts prompts;
    TSVForm window{prompts, nullptr, nullptr, nullptr};
};

TEST_F(SessionWindowLayout, OpensWithinTheScreen) {
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(window.width(), available.width());
    EXPECT_LE(window.height(), available.height());
}

// The top-left corners of the four area columns, in the window.
std::vector<QPoint> ColumnCorners(QWidget& window) {
    std::vector<QPoint> corners;
    for (const char* name : {"ResultPanel", "ResultLog", "AlarmPanel", "SeqExecution"}) {
        auto* widget = window.findChild<QWidget*>(name);
        if (!widget) {
            ADD_FAILURE() << name;
            return corners;
        }
        corners.push_back(widget->mapTo(&window, QPoint(0, 0)));
    }
    return corners;
}

TEST_F(SessionWindowLayout, TheAreasStandSideBySideAsFarAsTheWidthAllowsWithEveryTextWholeAndTheStatusBarsInView) {
    struct Case {
        QSize size;
        int fewestRows;  // of the four columns
        int mostRows;
    };
    // A 1366x768 screen; a 800x600 one; a 1366x768 one at scale factor 2.
    for (const Case c : {Case{{1366, 700}, 1, 1}, Case{{800, 600}, 2, 2}, Case{{683, 384}, 3, 4}}) {
        SCOPED_TRACE(c.size.width());
        window.resize(c.size);
        Settle();
        EXPECT_EQ(window.size(), c.size);
        std::vector<int> tops;
        for (const QPoint& corner : ColumnCorners(window))
            if (std::find(tops.begin(), tops.end(), corner.y()) == tops.end()) tops.push_back(corner.y());
        EXPECT_GE(static_cast<int>(tops.size()), c.fewestRows);
        EXPECT_LE(static_cast<int>(tops.size()), c.mostRows);
        EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
        for (const char* name : {"StatusBar1", "StatusBar2", "StatusBar3"}) {
            auto* bar = window.findChild<QWidget*>(name);
            ASSERT_NE(bar, nullptr) << name;
            const QRect inWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(bar->isVisible()) << name;
            EXPECT_TRUE(window.rect().contains(inWindow)) << name;
        }
    }
}

TEST_F(SessionWindowLayout, EveryTextOfEveryTabShowsWhole) {
    auto* tabs = window.findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        Settle();
        EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
    }
}

// Status texts come from the controller and may be longer than their panel.
TEST_F(SessionWindowLayout, AStatusLongerThanItsPanelEndsInAnEllipsisAndKeepsItsPanel) {
    auto* panel = window.findChild<QLabel*>("StatusBar1Panel0");
    ASSERT_NE(panel, nullptr);
    const int width = panel->width();
    const QString text = "Connected to 127.0.0.1:4545 Classic Client, a text longer than its panel";
    ASSERT_GT(panel->fontMetrics().horizontalAdvance(text), width);
    window.ShowRoleText(text);
    Settle();
    EXPECT_EQ(panel->width(), width);
    EXPECT_EQ(window.statusText(1, 0), text);
    EXPECT_EQ(panel->toolTip(), text);
    EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel::testing
