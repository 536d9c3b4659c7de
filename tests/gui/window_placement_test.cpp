// Windows come back where the user left them, and always on a screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/window_placement.h"
#include "session/windows/screen_fit.h"

namespace vantrel::testing {
namespace {

struct PlacementCase {
    const char* what;
    QRect frame;
    QRect expected;
};

TEST(PlaceOnScreen, MovesAndShrinksAFrameOntoTheScreenItOverlapsMost) {
    // A 1366 by 768 screen, with a 1920 by 1080 screen to its right.
    const std::vector<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
    // Worked examples: the frame at x 800 is 800 wide and ends at 1600, so it moves left by 234 to
    // 566. The frame at 9000 overlaps nothing and goes to the first screen's bottom-right corner,
    // at 1366 - 400 = 966 and 768 - 300 = 468. The frame at 1300,500 overlaps the first screen by
    // 66 × 268 and the second by 734 × 580, so it goes to the second screen and up to 1080 - 700 =
    // 380.
    const PlacementCase cases[] = {
        {"inside: untouched", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {"beyond the right edge of the first", QRect(800, 100, 800, 600), QRect(566, 100, 800, 600)},
        {"above and left of the screens", QRect(-300, -50, 800, 600), QRect(0, 0, 800, 600)},
        {"far off every screen: onto the first", QRect(9000, 9000, 400, 300), QRect(966, 468, 400, 300)},
        {"taller than the laptop screen", QRect(0, 0, 786, 1108), QRect(0, 0, 786, 768)},
        {"mostly on the second screen", QRect(1300, 500, 800, 700), QRect(1366, 380, 800, 700)},
        {"larger than any screen", QRect(1400, 0, 4000, 3000), QRect(1366, 0, 1920, 1080)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnScreen(c.frame, screens), c.expected);
    }
}

// Each test gets an empty INI file in a temporary folder. Members are built in declaration order,
// so the folder exists before settings, and settings before placement.
class WindowPlacementTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> Window(const char* name) {
        auto window = std::make_unique<QWidget>();
        // The object name is the key the placement is stored under, as in
        // windows/TSVForm/geometry.
        window->setObjectName(name);
        return window;
    }
    static void Show(QWidget& window) {
        window.show();
        // Waits for exposure so that the window's position and frame are set before a test reads
        // or changes them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QTemporaryDir folder;
    QSettings settings{folder.filePath("placement.ini"), QSettings::IniFormat};
    WindowPlacement placement{settings};
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
};

TEST_F(WindowPlacementTest, AWindowOpensAtTheSizeAndPlaceItWasClosedAt) {
    auto first = Window("TViewTelegram");
    Show(*first);
    first->resize(320, 240);
    // The offset is taken from the available area's corner, so the expected position is on screen
    // whichever screen is primary.
    first->move(screen.topLeft() + QPoint(40, 30));
    first->close();

    auto second = Window("TViewTelegram");
    Show(*second);
    EXPECT_EQ(second->size(), QSize(320, 240));
    EXPECT_EQ(second->pos(), screen.topLeft() + QPoint(40, 30));

    // Another kind of window keeps its own place.
    auto other = Window("TScheduleForm");
    // Resized before it is shown; with nothing stored under its name, the size stays as set.
    other->resize(200, 100);
    Show(*other);
    EXPECT_EQ(other->size(), QSize(200, 100));
}

TEST_F(WindowPlacementTest, APlaceOffTheScreenNowOpensOnIt) {
    // Stored directly, 2000 and 500 pixels beyond the screen's right and bottom edges.
    settings.setValue("windows/TSVForm/geometry", QRect(screen.right() + 2000, screen.bottom() + 500, 300, 200));
    auto window = Window("TSVForm");
    Show(*window);
    EXPECT_TRUE(screen.contains(QRect(window->pos(), window->frameGeometry().size())))
        << window->pos().x() << "," << window->pos().y();
}

TEST_F(WindowPlacementTest, AWindowLargerThanTheScreenOpensWithinIt) {
    auto window = Window("TSVForm");
    window->resize(screen.width() + 400, screen.height() + 300);
    Show(*window);
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());
}

TEST_F(WindowPlacementTest, TheWindowsShownAtQuitAreRemembered) {
    auto window = Window("TForm1");
    Show(*window);
    window->resize(333, 222);
    // Saves the geometry without closing the window.
    placement.SaveShownWindows();
    EXPECT_EQ(settings.value("windows/TForm1/geometry").toRect().size(), QSize(333, 222));
}

TEST_F(WindowPlacementTest, UnnamedWindowsAndPopupsAreLeftAlone) {
    auto unnamed = std::make_unique<QWidget>();
    Show(*unnamed);
    unnamed->close();
    // Neither showing nor closing an unnamed window writes any key.
    EXPECT_TRUE(settings.allKeys().isEmpty());
}

}  // namespace
}  // namespace vantrel::testing
