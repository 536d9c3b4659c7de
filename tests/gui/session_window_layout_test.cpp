// The session window on screens lower than itself: it takes the height it is
// given with its status bars in view, and shows every text of its areas whole.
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
#include <string>
#include <vector>

#include "session/windows/session_window.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

constexpr int kWindowHeight = 921;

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

TEST_F(SessionWindowLayout, OpensAsHighAsTheScreenAllows) {
    const int available = QApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(window.height(), available < kWindowHeight ? available - 100 : kWindowHeight);
}

TEST_F(SessionWindowLayout, ShrinksToTheHeightOfALowScreenWithItsStatusBarsInView) {
    // 921: the window's own height; 668: a 1366x768 screen less 100.
    for (int height : {kWindowHeight, 668}) {
        SCOPED_TRACE(height);
        window.resize(window.width(), height);
        Settle();
        EXPECT_EQ(window.height(), height);
        for (const char* name : {"StatusBar1", "StatusBar2", "StatusBar3"}) {
            auto* bar = window.findChild<QWidget*>(name);
            ASSERT_NE(bar, nullptr) << name;
            const QRect inWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(bar->isVisible()) << name;
            EXPECT_TRUE(window.rect().contains(inWindow)) << name;
        }
        // The areas scroll up and down, never sideways.
        auto* areas = window.findChild<QScrollArea*>("SessionAreas");
        ASSERT_NE(areas, nullptr);
        EXPECT_FALSE(areas->horizontalScrollBar()->isVisible());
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
