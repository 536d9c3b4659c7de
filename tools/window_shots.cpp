// window-shots: renders every window of the desktop program, as the window
// tour opens it, into PNG files: the window alone and the whole screen with
// it, so that a window larger than the screen shows as cut off. Run under a
// real display server (scripts/screenshots starts Xvfb at the size wanted).
// --reopen: each window is also closed, left to give its native window back,
// opened again and taken once more (NAME-reopened-screen.png).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cstdio>

#include "app/main_window.h"
#include "app/window_placement.h"
#include "protocol/comm_thread.h"
#include "sim/controller_simulator.h"
#include "session/windows/hidden_window_release.h"
#include "session/windows/session_window.h"
#include "support/window_tour.h"

namespace {

// Lets the window lay itself out and paint.
void Settle(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(const QPixmap& picture, const QString& file) {
    if (picture.save(file)) return true;
    std::fprintf(stderr, "window-shots: could not write %s\n", qPrintable(file));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vantrel::InstallHiddenWindowRelease();  // as the program does at start
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments[1].startsWith('-')) {
        std::fprintf(stderr, "usage: window-shots FOLDER [--reopen] [NAME...]\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    QStringList wanted = arguments.mid(2);
    const bool reopen = wanted.removeAll(QStringLiteral("--reopen")) > 0;
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "window-shots: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }

    // Windows are placed as the program places them, from empty settings.
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath("placement.ini"), QSettings::IniFormat);
    vantrel::WindowPlacement placement(settings);

    vantrel::testing::TourSetup setup;
    QString error;
    if (!setup.Start(&error)) {
        std::fprintf(stderr, "window-shots: %s\n", qPrintable(error));
        return 1;
    }
    // A few results in the session window first, as a user would see them.
    // Subscribed as the Results button does, without its revision dialog.
    if (vantrel::commThread* engine = setup.session().session().engine()) engine->SendRequest({60, 1, false}, {}, false);
    QElapsedTimer waited;
    waited.start();
    while (setup.session().session().caption("result") != "Unsub" && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    setup.controller().PushResults(3);
    Settle(1500);

    QScreen* screen = QApplication::primaryScreen();
    QTextStream out(stdout);
    bool written = true;
    for (const vantrel::testing::TourStop& stop : vantrel::testing::WindowTour()) {
        const QString name = QString::fromLatin1(stop.name);
        if (!wanted.isEmpty() && !wanted.contains(name)) continue;
        QWidget* window = stop.open(setup.main());
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "window-shots: %s did not show\n", stop.name);
            written = false;
            continue;
        }
        window->raise();
        window->activateWindow();
        Settle(400);
        const QRect frame = window->frameGeometry();
        const bool onScreen = screen->geometry().contains(frame);
        // Squeezed below what its layout needs, a window cuts its content.
        const QSize needed = window->minimumSizeHint();
        const bool squeezed = window->width() < needed.width() || window->height() < needed.height();
        out << name << ' ' << frame.width() << 'x' << frame.height() << '+' << frame.x() << '+' << frame.y()
            << (onScreen ? "" : " OFF-SCREEN") << (squeezed ? " SQUEEZED" : "") << Qt::endl;
        written &= Save(window->grab(), folder.filePath(name + ".png"));
        written &= Save(screen->grabWindow(0), folder.filePath(name + "-screen.png"));
        if (window == &setup.main() || window == &setup.session()) continue;
        window->hide();
        if (!reopen) continue;
        QElapsedTimer released;
        released.start();
        while (window->testAttribute(Qt::WA_WState_Created) && released.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window->testAttribute(Qt::WA_WState_Created)) {
            std::fprintf(stderr, "window-shots: %s kept its native window when closed\n", stop.name);
            written = false;
        }
        if (stop.open(setup.main()) != window || !QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "window-shots: %s did not show again\n", stop.name);
            written = false;
            continue;
        }
        window->raise();
        window->activateWindow();
        Settle(400);
        written &= Save(screen->grabWindow(0), folder.filePath(name + "-reopened-screen.png"));
        window->hide();
    }
    return written ? 0 : 1;
}
