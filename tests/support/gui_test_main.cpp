// Test main for widget tests: an offscreen QApplication on the main thread.
#include <QApplication>
#include <gtest/gtest.h>

#include "session/windows/accessible_views.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantrel::InstallAccessibleViews();  // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
