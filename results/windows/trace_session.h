#pragma once
// The traces of one session window: the angle and torque trace tables, which
// every trace curve (MID 0900) of the session fills, what each chart shows
// (the newest trace, or a kept one asked for again), the plot parameters of
// MID 0901, and the two chart windows over them, made the first time they
// are shown. A hidden window costs no widgets and misses nothing: it renders
// the store when it is shown.
#include <QObject>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/plot_limits.h"
#include "results/trace_decoder.h"
#include "results/trace_groups.h"
#include "session/windows/paced_refresh.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class TraceTableWindow;
class TraceWindow;
class UserPrompts;

// What a trace window draws, and where it came from.
struct ShownTrace {
    bool plotted = false;  // false until a first trace or re-plot
    TracePlot plot;
    // The raw value of each real one, when known (a plot handed in alone has none).
    std::vector<std::int64_t> rawValues;
    int group = 0;  // the table group it stands in, 0 for none
    std::optional<TraceTimeStep> timeStep;  // of a received trace, for its export
    std::string title;  // the group, result id and time stamp; empty for a plot handed in alone
};

class TraceSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; the windows it makes are the session window's too.
    TraceSession(UserPrompts& prompts, QWidget& sessionWindow);
    ~TraceSession() override;

    // The one of this session window, or nullptr.
    static TraceSession* Of(QWidget& sessionWindow);

    // Takes the session's trace curves and plot parameters from now on.
    void Listen(RecordRouter& records);
    void Receive(const TraceRecord& record);
    void Receive(const PlotLimitsRecord& record);

    TraceTableModel& table(TraceKind kind);
    const TraceTableModel& table(TraceKind kind) const;
    const ShownTrace& shown(TraceKind kind) const;
    // The text of a plot parameter edit; none before a MID 0901 brought one.
    std::optional<std::string> LimitText(std::string_view edit) const;
    // The controller's figures the traces bring for the result subscription
    // window (oldest and latest result id and time), by edit name.
    const std::map<std::string, std::string, std::less<>>& controllerFigures() const { return controllerFigures_; }

    // A re-plot a table asks for: drawn in the window of the plot's kind, which is shown.
    void ShowPlot(const TracePlot& plot);
    // A kept trace drawn again, raw values and time caption included, and its window shown.
    // False when the group holds none or a typed cell refused it (the user was told).
    bool ShowGroup(TraceKind kind, int group);
    // The kept trace before (-1) or after (+1) the one shown.
    bool Page(TraceKind kind, int step);
    // Both charts emptied (a new trace subscription).
    void ClearPlots();

    // Of an angle or torque kind. Made on first use; shown without blocking.
    TraceWindow& window(TraceKind kind);
    TraceWindow* createdWindow(TraceKind kind) const;
    void ShowWindow(TraceKind kind);
    // The trace table of a kind, made on first use; its re-plots go to the chart.
    TraceTableWindow& tableWindow(TraceKind kind);
    void ShowTableWindow(TraceKind kind);

signals:
    // A trace was written into group (1..13) of the table of its kind.
    void traceWritten(vantrel::TraceKind kind, int group);

private:
    struct Kind {
        explicit Kind(TraceKind kind) : table(kind) {}
        TraceTableModel table;
        ShownTrace shown;
        std::array<std::string, TraceTableModel::kGroups> captions;  // time caption per group
        std::array<std::optional<TraceTimeStep>, TraceTableModel::kGroups> timeSteps;
    };
    Kind& Of(TraceKind kind);
    const Kind& Of(TraceKind kind) const;
    void KeepControllerFigures(const TraceRecord& record);
    void RenderSoon(TraceKind kind);
    void RenderIfVisible(TraceKind kind);
    void Show(TraceKind kind, ShownTrace shown);
    // The window of the kind, when it is there and on screen.
    TraceWindow* VisibleWindow(TraceKind kind) const;

    UserPrompts& prompts_;
    QWidget& sessionWindow_;
    Kind angle_{TraceKind::Angle};
    Kind torque_{TraceKind::Torque};
    std::map<std::string, std::string, std::less<>> limitTexts_;
    std::map<std::string, std::string, std::less<>> controllerFigures_;
    static constexpr std::chrono::milliseconds kRenderInterval{100};
    PacedRefresh anglePace_;
    PacedRefresh torquePace_;
    // Go before the store they show (also Qt children of the session window).
    std::unique_ptr<TraceWindow> angleWindow_;
    std::unique_ptr<TraceWindow> torqueWindow_;
    std::unique_ptr<TraceTableWindow> angleTable_;
    std::unique_ptr<TraceTableWindow> torqueTable_;
};

}  // namespace vantrel
