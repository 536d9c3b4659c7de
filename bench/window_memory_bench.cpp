// What a session window costs in resident memory, averaged over twenty of
// them: with only its main window shown, and with every auxiliary window it
// has made and shown once as well (telegram viewer, debug and multi-spindle
// options, event and error lists, release window, job status, identifier,
// work-order and radio tool windows). Each auxiliary window is also measured
// on its own, made and not shown, to tell which one costs what.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "bench/no_prompts.h"
#include "bench/qt_wait.h"
#include "lists/windows/event_lists.h"
#include "monitors/windows/identifier_window.h"
#include "monitors/windows/job_status_window.h"
#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/radio_tool_window.h"
#include "monitors/windows/work_order_window.h"
#include "session/windows/debug_options.h"
#include "session/windows/hidden_window_release.h"
#include "session/windows/multrax_options.h"
#include "session/windows/release_window.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_viewer.h"

namespace vantrel::bench {
namespace {

constexpr int kWindows = 20;
constexpr double kMegabyte = 1e6;
constexpr auto kSettle = std::chrono::milliseconds(300);

struct AuxiliaryWindow {
    const char* name;
    std::function<QWidget*(TSVForm&)> make;  // made on first call
};

JobWindowsSession& Jobs(TSVForm& window) { return *JobWindowsSession::Of(window); }

const std::vector<AuxiliaryWindow>& AuxiliaryWindows() {
    static const std::vector<AuxiliaryWindow> windows = {
        {"telegram viewer", [](TSVForm& w) -> QWidget* { return w.telegramViewer(); }},
        {"debug options", [](TSVForm& w) -> QWidget* { return w.debugOptions(); }},
        {"multi-spindle options", [](TSVForm& w) -> QWidget* { return &w.multraxOptions(); }},
        {"alarm/event list", [](TSVForm& w) -> QWidget* { return w.alarmEventList(); }},
        {"error code list", [](TSVForm& w) -> QWidget* { return w.errorCodeList(); }},
        {"release window", [](TSVForm& w) -> QWidget* { return &w.releaseWindow(); }},
        {"job status", [](TSVForm& w) -> QWidget* { return Jobs(w).jobStatusWindow(); }},
        {"identifiers", [](TSVForm& w) -> QWidget* { return Jobs(w).identifierWindow(); }},
        {"work orders", [](TSVForm& w) -> QWidget* { return Jobs(w).workOrderWindow(); }},
        {"radio tool", [](TSVForm& w) -> QWidget* { return Jobs(w).radioToolWindow(); }},
    };
    return windows;
}

void Settle() {
    RunUntil([] { return false; }, kSettle);
}

// Each auxiliary window shown once and hidden again, as a user who looked at all of them.
void OpenAndCloseEveryAuxiliaryWindow(TSVForm& window) {
    std::vector<QWidget*> shown;
    for (const AuxiliaryWindow& auxiliary : AuxiliaryWindows()) {
        QWidget* made = auxiliary.make(window);
        made->show();
        shown.push_back(made);
    }
    Settle();
    for (QWidget* made : shown) made->hide();
}

std::unique_ptr<TSVForm> ShownSessionWindow(UserPrompts& prompts) {
    auto window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    window->show();
    return window;
}

int Run() {
    InstallHiddenWindowRelease();  // as the program does at start
    NoPrompts prompts;
    // Fonts, styles and glyph caches are shared by every window: the first one pays for them.
    {
        auto warmUp = ShownSessionWindow(prompts);
        Settle();
        OpenAndCloseEveryAuxiliaryWindow(*warmUp);
        Settle();
    }
    Settle();

    const double before = ResidentBytes();
    std::vector<std::unique_ptr<TSVForm>> windows;
    for (int i = 0; i < kWindows; ++i) windows.push_back(ShownSessionWindow(prompts));
    Settle();
    const double mainOnly = ResidentBytes();

    double previous = mainOnly;
    for (const AuxiliaryWindow& auxiliary : AuxiliaryWindows()) {
        for (auto& window : windows) auxiliary.make(*window);
        Settle();
        const double now = ResidentBytes();
        Report(std::string("window memory: ") + auxiliary.name + " made, not shown, a session window",
               (now - previous) / kWindows / kMegabyte, "MB", 0, "info");
        previous = now;
    }
    for (auto& window : windows) OpenAndCloseEveryAuxiliaryWindow(*window);
    Settle();
    const double everyWindow = ResidentBytes();

    Report("window memory: session window, main window only", (mainOnly - before) / kWindows / kMegabyte, "MB", 1,
           "<1");
    Report("window memory: session window, every auxiliary window created",
           (everyWindow - before) / kWindows / kMegabyte, "MB", 3, "<1");
    Report("window memory: 20 session windows, every auxiliary window created", (everyWindow - before) / kMegabyte,
           "MB", 0, "info");
    return 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) { return vantrel::bench::WidgetBenchMain(argc, argv, vantrel::bench::Run); }
