// Test main for widget tests: an offscreen QApplication on the main thread.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "session/windows/accessible_views.h"
#include "session/windows/hidden_window_release.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Remembered options go to a folder of the run, never to the user's settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // As the program does at start.
    vantrel::InstallAccessibleViews();
    vantrel::InstallHiddenWindowRelease();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
