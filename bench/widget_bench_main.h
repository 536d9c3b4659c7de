#pragma once
// The main of a benchmark with widgets: offscreen unless a platform is chosen,
// then the run, which may read the arguments the application left.
#include <QApplication>
#include <QtGlobal>

namespace vantrel::bench {

template <class Run>
int WidgetBenchMain(int argc, char** argv, Run run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run();
}

}  // namespace vantrel::bench
