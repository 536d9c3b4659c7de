/*
 * Keeps, for one session window, an angle and a torque trace store, the latest plot parameter
 * texts and the controller figures, and drives the chart and table windows from them. Each store
 * holds a table, the shown trace and a time caption and time step per group. A trace record is
 * written into its table, becomes the shown trace, and asks for a paced render only when its
 * window is visible. The windows are made on first use by window() and tableWindow(). ShowGroup
 * and Page rebuild the shown trace from a kept table group.
 */
#include "results/windows/trace_session.h"

#include <QString>
#include <QWidget>
#include <climits>

#include "results/integer_text.h"
#include "results/wall_clock_seconds.h"
#include "results/windows/kept_traces.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/trace_table_window.h"
#include "results/windows/trace_window.h"
#include "session/record_router.h"
#include "session/windows/user_prompts.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

// The pacers call RenderIfVisible, so a render that fires after the window was hidden does
// nothing.
TraceSession::TraceSession(UserPrompts& prompts, QWidget& sessionWindow)
    : QObject(&sessionWindow),
      prompts_(prompts),
      sessionWindow_(sessionWindow),
      anglePace_(kRenderInterval, [this] { RenderIfVisible(TraceKind::Angle); }, this),
      torquePace_(kRenderInterval, [this] { RenderIfVisible(TraceKind::Torque); }, this) {
    setObjectName("TraceSession");
}

TraceSession::~TraceSession() = default;

TraceSession* TraceSession::Of(QWidget& sessionWindow) {
    // Only direct children are searched; the result is nullptr until a session has been made for
    // this window.
    return sessionWindow.findChild<TraceSession*>(QString(), Qt::FindDirectChildrenOnly);
}

void TraceSession::Listen(RecordRouter& records) {
    records.On<TraceRecord>(this, [this](const TraceRecord& record) { Receive(record); });
    records.On<PlotLimitsRecord>(this, [this](const PlotLimitsRecord& record) { Receive(record); });
}

// Every kind other than Angle maps to torque_, so callers turn away Other first.
TraceSession::Kind& TraceSession::Of(TraceKind kind) { return kind == TraceKind::Angle ? angle_ : torque_; }
const TraceSession::Kind& TraceSession::Of(TraceKind kind) const {
    return kind == TraceKind::Angle ? angle_ : torque_;
}

// Shown at once when the result subscription window is there; kept for it otherwise.
void TraceSession::KeepControllerFigures(const TraceRecord& record) {
    // The dialog is looked up for each record and may not be there.
    auto* dialog = sessionWindow_.findChild<TResultSubScriptionExtraData*>(QString(), Qt::FindDirectChildrenOnly);
    for (const TraceParameter& parameter : record.parameters) {
        const TraceParameterRow* row = FindTraceParameterRow(parameter.pid);
        // Only parameters found in the row table and placed at tableRow 0 count as controller
        // figures.
        if (!row || row->tableRow != 0) continue;
        std::string text = row->secondsSince1970 ? ResultTimeText(parameter.value) : parameter.value;
        if (dialog) dialog->ShowControllerFigure(QString::fromLatin1(row->edit.data(), static_cast<qsizetype>(row->edit.size())),
                                                 QString::fromStdString(text));
        // The figure is stored even when it is shown, so a dialog made later can read it; the
        // latest value for an edit wins.
        controllerFigures_[std::string(row->edit)] = std::move(text);
    }
}

TraceTableModel& TraceSession::table(TraceKind kind) { return Of(kind).table; }
const TraceTableModel& TraceSession::table(TraceKind kind) const { return Of(kind).table; }
const ShownTrace& TraceSession::shown(TraceKind kind) const { return Of(kind).shown; }

std::optional<std::string> TraceSession::LimitText(std::string_view edit) const {
    const auto found = limitTexts_.find(edit);
    if (found == limitTexts_.end()) return std::nullopt;
    return found->second;
}

void TraceSession::Receive(const TraceRecord& record) {
    KeepControllerFigures(record);
    // Controller figures are kept for records of any kind, before Other is turned away here.
    if (record.kind == TraceKind::Other) return;
    Kind& kind = Of(record.kind);
    const int group = kind.table.Write(record);
    // Write returns the group, counted from 1, so group - 1 indexes the per-group arrays.
    kind.captions[static_cast<std::size_t>(group - 1)] = record.timeCaption;
    kind.timeSteps[static_cast<std::size_t>(group - 1)] = record.timeStep;
    ShownTrace shown;
    shown.plotted = true;
    shown.plot = PlotOf(record);
    shown.rawValues.assign(record.rawValues.begin(), record.rawValues.end());
    shown.group = group;
    shown.timeStep = record.timeStep;
    shown.title = KeptTraceText(kind.table, group);
    // The newest trace replaces whatever was shown, even a kept trace that was asked for again.
    kind.shown = std::move(shown);
    RenderSoon(record.kind);
    emit traceWritten(record.kind, group);
}

void TraceSession::Receive(const PlotLimitsRecord& record) {
    // Later values overwrite earlier ones for the same edit. Both kinds are re-rendered because a
    // record may hold limits for either.
    for (const PlotLimit& limit : record.limits) limitTexts_[std::string(limit.row->edit)] = limit.value;
    for (const TraceKind kind : {TraceKind::Angle, TraceKind::Torque}) RenderSoon(kind);
}

// A stream of traces redraws a shown chart at most every kRenderInterval.
void TraceSession::RenderSoon(TraceKind kind) {
    // A hidden window gets no request; it renders from the store when it is shown.
    if (!VisibleWindow(kind)) return;
    (kind == TraceKind::Angle ? anglePace_ : torquePace_).Request();
}

void TraceSession::RenderIfVisible(TraceKind kind) {
    if (TraceWindow* window = VisibleWindow(kind)) window->Render();
}

void TraceSession::Show(TraceKind kind, ShownTrace shown) {
    Of(kind).shown = std::move(shown);
    // The store is updated first. A window that is already visible is rendered here, and a hidden
    // one renders from the store when it is shown.
    TraceWindow& shownWindow = window(kind);
    if (shownWindow.isVisible()) shownWindow.Render();
    ShowWindow(kind);
}

void TraceSession::ShowPlot(const TracePlot& plot) {
    if (plot.kind == TraceKind::Other) return;
    ShownTrace shown;
    shown.plotted = true;
    shown.plot = plot;
    Show(plot.kind, std::move(shown));
}

bool TraceSession::ShowGroup(TraceKind kind, int group) {
    if (kind == TraceKind::Other) return false;
    const Kind& store = Of(kind);
    if (!store.table.GroupHoldsTrace(group)) return false;
    TraceTableModel::Replot replot = store.table.ReplotGroup(group);
    if (replot.outcome == TraceTableModel::Replot::Outcome::Refused) {
        // The error box is parented to the kind's chart window if it exists, otherwise to the
        // session window.
        prompts_.ErrorBox(createdWindow(kind) ? static_cast<QWidget*>(createdWindow(kind)) : &sessionWindow_,
                          QString::fromStdString(replot.error));
        return false;
    }
    // Any outcome other than Plotted or Refused returns false without a message.
    if (replot.outcome != TraceTableModel::Replot::Outcome::Plotted) return false;
    ShownTrace shown;
    shown.plotted = true;
    shown.plot = std::move(replot.plot);
    // A kept trace is shown as it was received, with its own time caption.
    shown.plot.bottomCaption = store.captions[static_cast<std::size_t>(group - 1)];
    shown.timeStep = store.timeSteps[static_cast<std::size_t>(group - 1)];
    // The raw cells were read as whole numbers for the re-plot, so they read again.
    const int rawColumn = TraceTableModel::FirstColumnOfGroup(group) + 2;
    for (std::size_t sample = 0; sample < shown.plot.values.size(); ++sample) {
        const std::string cell =
            store.table.CellText(TraceTableModel::kFirstSampleRow + static_cast<int>(sample), rawColumn);
        shown.rawValues.push_back(ReadWholeNumber(cell, LLONG_MIN, LLONG_MAX).value_or(0));
    }
    shown.group = group;
    shown.title = KeptTraceText(store.table, group);
    Show(kind, std::move(shown));
    return true;
}

bool TraceSession::Page(TraceKind kind, int step) {
    if (kind == TraceKind::Other) return false;
    const int group = NeighbourGroup(Of(kind).table, Of(kind).shown.group, step);
    // NeighbourGroup gives 0 when there is no neighbour, and then nothing is shown.
    return group != 0 && ShowGroup(kind, group);
}

void TraceSession::ClearPlots() {
    for (const TraceKind kind : {TraceKind::Angle, TraceKind::Torque}) {
        // plotted and timeStep are left as they are. Visible windows re-render now, and hidden
        // ones pick up the emptied store when shown.
        ShownTrace& shown = Of(kind).shown;
        shown.plot.values.clear();
        shown.rawValues.clear();
        shown.group = 0;
        shown.title.clear();
        if (TraceWindow* window = VisibleWindow(kind)) window->Render();
    }
}

TraceWindow& TraceSession::window(TraceKind kind) {
    std::unique_ptr<TraceWindow>& window = kind == TraceKind::Angle ? angleWindow_ : torqueWindow_;
    // The unique_ptr owns the window, while the session window is its Qt parent.
    if (!window) window = std::make_unique<TraceWindow>(kind, *this, prompts_, &sessionWindow_);
    return *window;
}

TraceWindow* TraceSession::createdWindow(TraceKind kind) const {
    return kind == TraceKind::Angle ? angleWindow_.get() : torqueWindow_.get();
}

TraceWindow* TraceSession::VisibleWindow(TraceKind kind) const {
    TraceWindow* window = createdWindow(kind);
    return window && window->isVisible() ? window : nullptr;
}

void TraceSession::ShowWindow(TraceKind kind) {
    TraceWindow& shown = window(kind);
    ShowInFront(shown);
}

TraceTableWindow& TraceSession::tableWindow(TraceKind kind) {
    std::unique_ptr<TraceTableWindow>& table = kind == TraceKind::Angle ? angleTable_ : torqueTable_;
    if (table) return *table;
    // The table window works over the kind's table model itself.
    table = std::make_unique<TraceTableWindow>(Of(kind).table, prompts_, &sessionWindow_);
    TraceTableWindow* window = table.get();
    // Made on first show, it reads the whole store then; later traces arrive group by group.
    connect(this, &TraceSession::traceWritten, window, [window, kind](TraceKind written, int group) {
        if (written == kind) window->GroupWritten(group);
    });
    // Re-plot requests go to ShowPlot, which ignores plots of kind Other.
    connect(window, &TraceTableWindow::replotRequested, this, &TraceSession::ShowPlot);
    return *window;
}

void TraceSession::ShowTableWindow(TraceKind kind) {
    TraceTableWindow& shown = tableWindow(kind);
    ShowInFront(shown);
}

}  // namespace vantrel
