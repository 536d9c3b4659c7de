// The test main installs the release as the program does.
#include "session/windows/hidden_window_release.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include "session/windows/telegram_text_view.h"
#include "session/windows/telegram_viewer.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel {
namespace {

using testing::WaitUntil;

// A window counts as released only when the created flag is cleared and no native window handle is
// left; either one remaining means the release did not complete.
bool Released(const QWidget& window) { return !window.testAttribute(Qt::WA_WState_Created) && !window.windowHandle(); }

// Runs the event loop until a call queued now has run: a release that a hide
// queued before it has then run too, or will never come.
void RunQueuedCalls() {
    bool ran = false;
    // A zero-delay call is queued behind any call already posted, so once it has run, a release
    // that a hide queued earlier has had its turn.
    QTimer::singleShot(0, [&ran] { ran = true; });
    ASSERT_TRUE(WaitUntil([&ran] { return ran; }));
}

// The pixels the window system holds for the window, not a fresh rendering of its widgets.
QImage OnScreen(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// Compares every pixel exactly, so a colour blended at the edges does not count; an empty image
// gives false.
bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// A top-level window with a known caption, geometry and a solid green label, so the tests can
// check that each survives the release and find the green in the grabbed pixels.
struct Window {
    Window() {
        widget.setWindowTitle(QStringLiteral("Kept Caption"));
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(label);
        // Without auto-fill the label does not paint its palette's Window colour, and the green
        // would never reach the screen.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(12, 200, 34));
        label->setPalette(palette);
        widget.setGeometry(40, 50, 320, 200);
    }
    QWidget widget;
    // Declared after widget, so the parent exists when this initialiser runs; the label belongs to
    // widget and is destroyed with it.
    QLabel* label = new QLabel(QStringLiteral("before"), &widget);
};

TEST(HiddenWindowRelease, AHiddenWindowGivesItsNativeWindowBackAndComesBackWhole) {
    Window window;
    window.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.widget));
    // Noted while the first native window exists, to compare once a new one has been made.
    const QRect geometry = window.widget.geometry();

    window.widget.hide();
    EXPECT_TRUE(WaitUntil([&] { return Released(window.widget); }));
    // Changed while no native window exists, so the later check proves the widget's own state
    // comes back, not an old buffer.
    window.label->setText(QStringLiteral("changed while hidden"));

    window.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.widget));
    EXPECT_EQ(window.widget.windowTitle(), QStringLiteral("Kept Caption"));
    EXPECT_EQ(window.widget.geometry(), geometry);
    EXPECT_EQ(window.label->text(), QStringLiteral("changed while hidden"));
    // Polled, because the window system may hold the new buffer only after a later paint.
    EXPECT_TRUE(WaitUntil([&] { return HasColour(OnScreen(window.widget), QColor(12, 200, 34)); }))
        << "drawn into its new buffer";

    window.widget.hide();  // and once more: a window is opened and closed many times
    EXPECT_TRUE(WaitUntil([&] { return Released(window.widget); }));
    window.widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window.widget));
}

TEST(HiddenWindowRelease, KeptWhenShownAgainWhileHoldingAShownWindowAndForMenus) {
    Window again;
    again.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again.widget));
    // Kept only to compare identity: a hide followed by a show before the queued release runs must
    // leave the same native window.
    const QWindow* native = again.widget.windowHandle();
    again.widget.hide();
    again.widget.show();
    RunQueuedCalls();
    EXPECT_EQ(again.widget.windowHandle(), native) << "shown again before the release came";

    Window parent;
    parent.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent.widget));
    // The dialog is parented to the window, so hiding the parent must not take the native window
    // the shown dialog still uses.
    QDialog child(&parent.widget);
    child.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&child));
    parent.widget.hide();
    RunQueuedCalls();
    EXPECT_FALSE(Released(parent.widget)) << "its shown dialog would lose its window";
    EXPECT_TRUE(child.isVisible());
    EXPECT_TRUE(child.windowHandle() != nullptr);

    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.hide();
    RunQueuedCalls();
    EXPECT_FALSE(Released(menu)) << "menus come and go too often";
}

TEST(HiddenWindowRelease, AWindowDeletedRightAfterHidingIsLeftAlone) {
    auto window = std::make_unique<Window>();
    window->widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window->widget));
    window->widget.hide();
    // Destroyed before the event loop runs, so the release that the hide queued finds its window
    // gone; the test passes if nothing fails on the way.
    window.reset();
    RunQueuedCalls();  // the release that was due must not touch it
    SUCCEED();
}

// The viewer draws its own text with raw glyphs: it must draw them again into its new buffer.
TEST(HiddenWindowRelease, AViewerClosedWhileTelegramsComeShowsThemWhenOpenedAgain) {
    testing::ScriptedPrompts prompts;
    TViewTelegram viewer(prompts);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QDateTime at(QDate(2026, 12, 12), QTime(10, 0, 0));
    viewer.AppendTelegram(true, at, QStringLiteral("First"), "AB\n");
    // Flushed before hiding, so the first telegram is already in the view when its native window
    // goes.
    viewer.Flush();
    viewer.hide();
    ASSERT_TRUE(WaitUntil([&] { return Released(viewer); }));

    // Fifty telegrams arrive while the native window is gone; with the first they make 51.
    for (int i = 0; i < 50; ++i) viewer.AppendTelegram(true, at, QStringLiteral("While Closed"), "CD\n");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.Flush();
    // Three lines for each of the 51 telegrams gives 153.
    EXPECT_EQ(viewer.lineCount(), 51 * 3);
    // The glyphs are drawn in the edit's text colour, so finding it in the grabbed pixels shows
    // the lines were drawn again.
    const QColor text = viewer.RichEdit()->palette().color(QPalette::Text);
    EXPECT_TRUE(WaitUntil([&] { return HasColour(OnScreen(viewer), text); })) << "the lines drawn again";
}

}  // namespace
}  // namespace vantrel
