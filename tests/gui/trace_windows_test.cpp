// The trace chart windows of a session window: curves as received, axes that
// always hold a finite range with the first sample on them, the plot limits
// as lines, zoom and pan, export, overlay of kept traces and paging through
// them; fed through the session's record router and from the simulator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "protocol/comm_thread.h"
#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"
#include "results/plot_limits.h"
#include "results/trace_decoder.h"
#include "results/windows/kept_traces.h"
#include "results/windows/trace_chart_math.h"
#include "results/windows/trace_chart_view.h"
#include "results/windows/trace_limit_lines.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/trace_session.h"
#include "results/windows/trace_table_window.h"
#include "results/windows/trace_window.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "sim/trace_data.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// Time-unit code that Trace writes unless told otherwise. With it the bottom axis title reads
// "Time: Milliseconds"; trace 13 of the pager test uses 200 instead and gets "Time: Seconds".
constexpr int kMilliseconds = 202;

// One parameter entry to encode. The value stays text, so a test can hand over non-numbers such as
// "abc" and see them reach an edit unchanged.
struct Parameter {
    int pid;
    const char* value;
};

// A trace as a controller sends it: no identity fields, the parameters given,
// one resolution field of the time unit, then the readings, most significant byte first.
TraceRecord Trace(TraceKind kind, const std::vector<std::uint16_t>& readings,
                  const std::vector<Parameter>& parameters = {{kCoefficientMultiplierPid, "0.01"}},
                  long long resultId = 1234, int timeUnit = kMilliseconds) {
    // Only these two header fields differ between kinds: an angle trace gets type 1 and unit 40,
    // and every other kind gets type 2 and unit 1.
    const int type = kind == TraceKind::Angle ? 1 : 2;
    const int unit = kind == TraceKind::Angle ? 40 : 1;
    // Header in fixed-width, zero-padded fields: the ten-digit result id, a timestamp, then type,
    // unit and parameter count. For example, resultId 99 becomes "0000000099", which the windows
    // later show in labels such as "T2 0000000099 2026-05-06:07:08:09".
    std::string text = ZeroPadded(resultId, 10) + "2026-05-06:07:08:09" + "000" + ZeroPadded(type, 2) + "01" +
                       ZeroPadded(unit, 3) + ZeroPadded(static_cast<long long>(parameters.size()), 3);
    for (const Parameter& parameter : parameters)
        text += ParameterEntryText({parameter.pid, "02", "000", 0}, parameter.value);
    const auto count = static_cast<long long>(readings.size());
    // The resolution field carries the sample count twice, with the time unit between. An empty
    // readings vector writes "00000" for both, which is the no-samples case of the axis test.
    text += "001" + std::string("00001") + ZeroPadded(count, 5) + "001" + "01" + ZeroPadded(timeUnit, 3) + "1" +
            ZeroPadded(count, 5);
    std::string samples;
    // Each 16-bit reading becomes two bytes, high byte first; 2500 (0x09C4) is written as 0x09
    // then 0xC4.
    for (const std::uint16_t reading : readings) {
        samples += static_cast<char>(reading >> 8);
        samples += static_cast<char>(reading & 0xFF);
    }
    // The record comes back through DecodeTrace, so every test that uses Trace also exercises the
    // decoder.
    return DecodeTrace(text, samples);
}

// Readings run 0, step, 2*step and on. Ramp(500, 5) ends at 2495, which the 0.01 multiplier turns
// into the 24.95 the tests expect. A product above 65535 wraps in the cast.
std::vector<std::uint16_t> Ramp(std::size_t count, std::uint16_t step) {
    std::vector<std::uint16_t> readings;
    for (std::size_t i = 0; i < count; ++i) readings.push_back(static_cast<std::uint16_t>(i * step));
    return readings;
}

PlotLimitsRecord Limits(const std::vector<Parameter>& entries) {
    // Same result id and timestamp as Trace writes, then the entry count, then entries in the
    // trace's parameter format.
    std::string text = "0000001234" "2026-05-06:07:08:09" + ZeroPadded(static_cast<long long>(entries.size()), 3);
    for (const Parameter& entry : entries) text += ParameterEntryText({entry.pid, "02", "000", 0}, entry.value);
    return DecodePlotLimits(text);
}

// True only when both ends are finite and min lies strictly below max. NaN, infinities and a
// zero-width range all fail.
bool Finite(AxisRange range) { return std::isfinite(range.min) && std::isfinite(range.max) && range.min < range.max; }

// The names of the series the legend shows, " | " between them.
std::string LegendNames(QChart& chart) {
    QStringList names;
    // A hidden legend yields an empty string, so a chart without a legend never matches a list of
    // names.
    if (!chart.legend()->isVisible()) return {};
    // Markers are read in legend order, and one whose series is hidden is left out, so the string
    // names only drawn curves.
    for (QLegendMarker* marker : chart.legend()->markers())
        if (marker->series()->isVisible()) names << marker->label();
    return names.join(" | ").toStdString();
}

// Each test gets a fresh session window and its trace session; only the simulator test fills
// controller.
class TraceWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The window answers file choosers from prompts.saveFileName and records each reported
        // error in prompts.errors.
        window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
        traces = TraceSession::Of(*window);
        // An ASSERT failing in SetUp skips the test body, so later code may rely on traces being
        // set.
        ASSERT_NE(traces, nullptr);
    }
    void TearDown() override {
        // The window goes first, then the simulator; controller is null unless a test started one,
        // and resetting null does nothing.
        window.reset();
        controller.reset();
    }

    template <typename Record>
    void Deliver(const Record& record) {
        // Records enter through the session's own router, stamped with the current time, so the
        // trace windows get them as live traffic.
        window->session().records().Deliver(record, QDateTime::currentDateTime());
    }

    // Opened as the Monitor tab's button opens it.
    TraceWindow& Open(TraceKind kind) {
        // The button is looked up by object name, the same way the Monitor tab's user reaches it.
        window->findChild<QPushButton*>(kind == TraceKind::Angle ? "AngleTrace" : "TorqueTrace")->click();
        // createdWindow reports a window only once one exists; the hidden-window test relies on
        // this to see that nothing is built early.
        TraceWindow* shown = traces->createdWindow(kind);
        EXPECT_TRUE(shown && shown->isVisible());
        return *shown;
    }

    // The chart's series by the name its window gives it.
    static QLineSeries& Series1(TraceWindow& shown) {
        // Series are matched by object name rather than position, because limit lines and overlays
        // share the same chart.
        for (QAbstractSeries* series : shown.chartView().chart()->series())
            if (series->objectName() == "Series1") return *static_cast<QLineSeries*>(series);
        // On a miss, the failure is recorded and the view's own series is returned so the caller
        // still has something to read.
        ADD_FAILURE() << "no Series1";
        return shown.chartView().series();
    }

    // An empty saveFileName answers the chooser as cancelled.
    ScriptedPrompts prompts;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
    TraceSession* traces = nullptr;
};

// One row per trace kind: caption, chart object name, titles, series name and the expected top of
// the left axis.
struct KindCase {
    TraceKind kind;
    const char* caption;
    const char* chart;
    const char* title;
    const char* leftTitle;
    const char* seriesName;
    double leftMax;  // the largest value, + 10 for an angle trace
};

TEST_F(TraceWindows, AReceivedTraceIsDrawnWholeWithItsFirstSampleOnTheAxis) {
    const KindCase cases[] = {
        {TraceKind::Angle, "Trace Curve Angle", "AngleTraceTimeChart", "Angle Trace over time", "Angle value",
         "AngleSeries", 24.95 + 10},
        {TraceKind::Torque, "Trace Curve Torque", "TorqueTraceTimeChart", "Torque Trace over time", "Torque value",
         "TorqueSeries", 24.95},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Both kinds go through one fixture; each delivery reaches only the chart of its own kind.
        Deliver(Trace(c.kind, Ramp(500, 5)));
        TraceWindow& shown = Open(c.kind);
        EXPECT_EQ(shown.windowTitle(), c.caption);
        auto* view = shown.findChild<TraceChartView*>(c.chart);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->chart()->title(), c.title);
        EXPECT_EQ(view->leftAxis().titleText(), c.leftTitle);
        EXPECT_EQ(view->bottomAxis().titleText(), "Time: Milliseconds");
        QLineSeries& series = Series1(shown);
        EXPECT_EQ(series.name(), c.seriesName);
        ASSERT_EQ(series.count(), 500);
        EXPECT_EQ(series.at(0), QPointF(0, 0));
        // x is the sample index. Reading 500 at index 100, times 0.01, gives y 5.
        EXPECT_EQ(series.at(100), QPointF(100, 500 * 0.01f));
        EXPECT_FLOAT_EQ(series.at(499).y(), 2495 * 0.01f);
        // The first sample is on the axis (the original started it at 1).
        EXPECT_EQ(view->bottomAxis().min(), 0);
        // 500 samples span x 0 to 499, and the axis ends at 510, leaving a margin after the last
        // sample.
        EXPECT_EQ(view->bottomAxis().max(), 510);
        EXPECT_EQ(view->leftAxis().min(), 0);
        EXPECT_NEAR(view->leftAxis().max(), c.leftMax, 1e-4);
        // With only the trace curve and no limits, the legend stays hidden.
        EXPECT_FALSE(view->chart()->legend()->isVisible());
    }
}

TEST_F(TraceWindows, AHiddenWindowCostsNoWidgetsAndMissesNothing) {
    Deliver(Trace(TraceKind::Torque, Ramp(10, 100)));
    // Before its button is pressed no window exists, yet the delivered trace is kept and drawn on
    // opening.
    EXPECT_EQ(traces->createdWindow(TraceKind::Torque), nullptr);
    EXPECT_EQ(traces->createdWindow(TraceKind::Angle), nullptr);
    TraceWindow& shown = Open(TraceKind::Torque);
    EXPECT_EQ(Series1(shown).count(), 10);

    shown.hide();
    // This second torque trace, id 99, lands in group 2, which the label later shows as T2.
    Deliver(Trace(TraceKind::Torque, Ramp(20, 100), {{kCoefficientMultiplierPid, "0.01"}}, 99));
    Deliver(Limits({{2002, "30.00"}}));
    EXPECT_EQ(Series1(shown).count(), 10);  // not drawn while hidden
    shown.show();
    // On show, the window draws the latest trace and fills the limit that arrived while it was
    // hidden.
    EXPECT_EQ(Series1(shown).count(), 20);
    EXPECT_EQ(shown.findChild<QLineEdit*>("ETqMax")->text(), "30.00");
    EXPECT_EQ(shown.findChild<QLabel*>("ShownTrace")->text(), "T2 0000000099 2026-05-06:07:08:09");

    // While shown, each trace is drawn as it comes.
    Deliver(Trace(TraceKind::Torque, Ramp(7, 100)));
    EXPECT_EQ(Series1(shown).count(), 7);
    // A trace of the other kind leaves this chart alone.
    Deliver(Trace(TraceKind::Angle, Ramp(3, 100)));
    EXPECT_EQ(Series1(shown).count(), 7);
}

TEST_F(TraceWindows, AxesGetAFiniteNonEmptyRangeWhateverTheValues) {
    // Each case gives a trace kind, its readings and parameters, and the y expected for the first
    // sample.
    struct Case {
        const char* what;
        TraceKind kind;
        std::vector<std::uint16_t> readings;
        std::vector<Parameter> parameters;
        float firstReal;
    };
    // By the expected values, PID 2213 divides the reading: 200 with "-10" gives -20.
    const Case cases[] = {
        // No coefficient at all: raw values rather than a division by zero.
        {"no coefficient", TraceKind::Torque, {200, 400}, {}, 200},
        {"multiplier and divisor 0", TraceKind::Torque, {200, 400}, {{2214, "0"}, {2213, "0"}}, 200},
        {"all zero torque", TraceKind::Torque, {0, 0, 0}, {{2214, "0.01"}}, 0},
        {"negative divisor", TraceKind::Angle, {200, 400}, {{2213, "-10"}}, -20},
        {"no samples", TraceKind::Torque, {}, {{2214, "0.01"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(Trace(c.kind, c.readings, c.parameters));
        TraceWindow& shown = Open(c.kind);
        // A shown chart takes a trace that follows another closely a moment later.
        ASSERT_TRUE(WaitUntil([&] { return Series1(shown).count() == static_cast<int>(c.readings.size()); }));
        TraceChartView& view = shown.chartView();
        // Even all-zero values or no samples leave both axes finite and of non-zero width.
        EXPECT_TRUE(Finite(view.bottomRange()));
        EXPECT_TRUE(Finite(view.leftRange()));
        if (!c.readings.empty()) {
            EXPECT_EQ(Series1(shown).at(0).y(), c.firstReal);
            // Negative values stay inside the left axis.
            EXPECT_LE(view.leftRange().min, c.firstReal);
        }
        // Zooming in as far as the wheel goes never collapses the range.
        for (int notch = 0; notch < 300; ++notch) view.ZoomAround({0, 0}, 0.5, true);
        EXPECT_TRUE(Finite(view.bottomRange()));
        EXPECT_TRUE(Finite(view.leftRange()));
    }
}

TEST_F(TraceWindows, PlotLimitsFillTheEditsAndAreDrawnAsDashedLinesInTheLegend) {
    Deliver(Trace(TraceKind::Torque, Ramp(500, 5)));  // up to 24.95
    TraceWindow& torque = Open(TraceKind::Torque);
    // Five of these limits belong to the torque window's lines. 2012 and 2088 belong to the angle
    // window. "abc" fills a torque edit but is no number.
    Deliver(Limits({{2000, "25.00"}, {2002, "30.00"}, {2003, "20.00"}, {2072, "5.5"}, {2073, "1.5"},
                    {2012, "720"}, {2088, "15"}, {2081, "abc"}}));

    EXPECT_EQ(torque.findChild<QLineEdit*>("ETqFinal")->text(), "25.00");
    EXPECT_EQ(torque.findChild<QLineEdit*>("EPrevailMax")->text(), "5.5");
    EXPECT_EQ(torque.findChild<QLineEdit*>("EPrevailMin")->text(), "1.5");
    // The text reaches its edit unchanged, yet the legend checked below has no line for it.
    EXPECT_EQ(torque.findChild<QLineEdit*>("EPostVeiwMax")->text(), "abc");
    TraceChartView& view = torque.chartView();
    // Every limit that is a number is a line; the legend names it with its value.
    EXPECT_EQ(LegendNames(*view.chart()),
              "TorqueSeries | Final torque 25.00 | Torque max 30.00 | Torque min 20.00 | Prevail max 5.5 | "
              "Prevail min 1.5");
    // The line is found by its legend name, which carries the limit's value.
    QLineSeries* maximum = nullptr;
    for (QAbstractSeries* series : view.chart()->series())
        if (series->name() == "Torque max 30.00") maximum = static_cast<QLineSeries*>(series);
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(maximum->pen().style(), Qt::DashLine);
    // A limit line has exactly two points, reaching the left and right ends of the bottom axis, so
    // it spans the whole visible time.
    ASSERT_EQ(maximum->count(), 2);
    EXPECT_EQ(maximum->at(0).y(), 30);
    EXPECT_EQ(maximum->at(1).y(), 30);
    EXPECT_LE(maximum->at(0).x(), view.bottomRange().min);
    EXPECT_GE(maximum->at(1).x(), view.bottomRange().max);
    // The chart takes in the highest limit, so that it is seen.
    EXPECT_GT(view.leftRange().max, 30);
    // The lowest sample, 0, stays the bottom; the 20.00 minimum does not raise the left axis.
    EXPECT_EQ(view.leftRange().min, 0);

    // The angle window: levels drawn, intervals only shown in their edits.
    Deliver(Trace(TraceKind::Angle, Ramp(10, 100)));
    TraceWindow& angle = Open(TraceKind::Angle);
    EXPECT_EQ(angle.findChild<QLineEdit*>("EAngleMax")->text(), "720");
    EXPECT_EQ(angle.findChild<QLineEdit*>("EMinIntv")->text(), "15");
    // 2088's 15 fills only the interval edit; 2012's level 720 is the one angle line drawn.
    EXPECT_EQ(LegendNames(*angle.chartView().chart()), "AngleSeries | Angle max 720");
}

// A wheel turn over the chart, at a point of the viewport.
void Wheel(TraceChartView& view, QPointF at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // One notch is 120 units of angle delta. A positive count zooms in, as the zoom test shows two
    // notches narrowing the range.
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // The event goes to the viewport, where the view receives its mouse input.
    QApplication::sendEvent(view.viewport(), &event);
}

void Mouse(TraceChartView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    // The event's own button is always the left one; buttons is the set held afterwards, so a
    // release passes NoButton.
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

TEST_F(TraceWindows, TheWheelZoomsAroundTheCursorDraggingPansAndADoubleClickShowsTheWholeTrace) {
    Deliver(Trace(TraceKind::Torque, Ramp(1000, 2)));
    TraceWindow& shown = Open(TraceKind::Torque);
    TraceChartView& view = shown.chartView();
    // Positions inside the plot area mean nothing until the chart has been laid out with a real
    // size.
    ASSERT_TRUE(WaitUntil([&] { return view.chart()->plotArea().width() > 100; }));  // laid out
    const AxisRange homeBottom = view.bottomRange();
    const AxisRange homeLeft = view.leftRange();
    const QRectF plot = view.chart()->plotArea();
    // A point a quarter of the plot width right of centre, mapped chart to scene to viewport, so
    // the zoom is tested off-centre.
    const QPointF at = view.mapFromScene(view.chart()->mapToScene(plot.center() + QPointF(plot.width() / 4, 0)));
    // The time value under that point, mapped back the other way, is the one the zoom has to keep
    // in place.
    const double valueAt = view.chart()->mapToValue(view.chart()->mapFromScene(view.mapToScene(at.toPoint()))).x();

    Wheel(view, at, 2);
    const AxisRange zoomed = view.bottomRange();
    // Two notches leave the bottom range under 70% of its home width.
    EXPECT_LT(zoomed.max - zoomed.min, (homeBottom.max - homeBottom.min) * 0.7);
    // The value under the cursor stays where it was.
    EXPECT_NEAR((valueAt - zoomed.min) / (zoomed.max - zoomed.min),
                (valueAt - homeBottom.min) / (homeBottom.max - homeBottom.min), 0.01);
    // Without a modifier, the wheel leaves the left axis alone.
    EXPECT_EQ(view.leftRange().min, homeLeft.min);
    EXPECT_EQ(view.leftRange().max, homeLeft.max);

    // With Ctrl held, the wheel zooms the left axis instead.
    Wheel(view, at, 1, Qt::ControlModifier);
    EXPECT_LT(view.leftRange().max - view.leftRange().min, homeLeft.max - homeLeft.min);

    // Dragging to the right brings earlier samples into view.
    const AxisRange beforeDrag = view.bottomRange();
    Mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, at + QPointF(plot.width() / 10, 0), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, at + QPointF(plot.width() / 10, 0), Qt::NoButton);
    EXPECT_LT(view.bottomRange().min, beforeDrag.min);
    // A pan shifts both ends by the same amount, so the width stays within 1e-6.
    EXPECT_NEAR(view.bottomRange().max - view.bottomRange().min, beforeDrag.max - beforeDrag.min, 1e-6);

    // A double-click restores the home ranges of both axes.
    Mouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    EXPECT_EQ(view.bottomRange().min, homeBottom.min);
    EXPECT_EQ(view.bottomRange().max, homeBottom.max);
    EXPECT_EQ(view.leftRange().max, homeLeft.max);

    Wheel(view, at, 3);
    // The ResetZoom button does the same after a fresh zoom.
    shown.findChild<QPushButton*>("ResetZoom")->click();
    EXPECT_EQ(view.bottomRange().max, homeBottom.max);
}

TEST_F(TraceWindows, SaveCsvWritesTimeRawAndRealOfEverySampleAndReportsAFailure) {
    // The time column is the sample index, and real values are written with six decimals; 2500
    // times 0.01 gives 25.000000.
    Deliver(Trace(TraceKind::Torque, {2500, 0xFFE2, 7}));
    TraceWindow& shown = Open(TraceKind::Torque);
    QTemporaryDir folder;
    // The temporary folder, and the files written into it, are removed when the test ends.
    prompts.saveFileName = folder.filePath("trace.csv");
    shown.findChild<QPushButton*>("SaveCsv")->click();
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "time_ms,raw,real\n0,2500,25.000000\n1,30,0.300000\n2,7,0.070000\n");
    EXPECT_TRUE(prompts.errors.isEmpty());

    // No file can be made under a missing folder, so the save reports exactly one error naming the
    // path.
    prompts.saveFileName = folder.filePath("no such folder/trace.csv");
    shown.findChild<QPushButton*>("SaveCsv")->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith("Unable to save the trace to " + prompts.saveFileName));

    prompts.saveFileName = folder.filePath("chart.png");
    shown.findChild<QPushButton*>("SavePng")->click();
    const QImage picture(prompts.saveFileName);
    // The picture has the view's own pixel size.
    EXPECT_EQ(picture.size(), shown.chartView().size());

    // A cancelled chooser writes nothing.
    prompts.saveFileName.clear();
    shown.findChild<QPushButton*>("SaveCsv")->click();
    EXPECT_EQ(prompts.errors.size(), 1);
}

TEST_F(TraceWindows, TwoCheckedKeptTracesAreLaidOverInTheirOwnColoursWithLegendNames) {
    // Ids 11, 12 and 13 go into groups 1 to 3, labelled T1 to T3.
    Deliver(Trace(TraceKind::Torque, Ramp(100, 10), {{2214, "0.01"}}, 11));
    Deliver(Trace(TraceKind::Torque, Ramp(300, 20), {{2214, "0.01"}}, 12));
    Deliver(Trace(TraceKind::Torque, Ramp(50, 1), {{2214, "0.01"}}, 13));
    TraceWindow& shown = Open(TraceKind::Torque);
    auto* list = shown.findChild<QListWidget*>("TraceOverlay");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "T2 0000000012 2026-05-06:07:08:09");

    // Checking a row adds that trace's curve to the chart at once.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    QChart& chart = *shown.chartView().chart();
    EXPECT_EQ(LegendNames(chart),
              "TorqueSeries | T1 0000000011 2026-05-06:07:08:09 | T2 0000000012 2026-05-06:07:08:09");
    // The chart holds Series1 and the two overlays; with no limits delivered, there are no limit
    // lines.
    ASSERT_EQ(chart.series().size(), 3);
    auto* first = static_cast<QLineSeries*>(chart.series()[1]);
    auto* second = static_cast<QLineSeries*>(chart.series()[2]);
    EXPECT_EQ(first->count(), 100);
    EXPECT_EQ(second->count(), 300);
    // 299 * 20 = 5980 raw, times 0.01 is 59.8.
    EXPECT_FLOAT_EQ(second->at(299).y(), 299 * 20 * 0.01f);
    EXPECT_NE(first->pen().color(), second->pen().color());
    EXPECT_NE(first->pen().color(), Series1(shown).pen().color());
    // The axes take in the longest and highest overlay.
    EXPECT_GE(shown.chartView().bottomRange().max, 299);
    EXPECT_GE(shown.chartView().leftRange().max, 299 * 20 * 0.01);

    // A new trace keeps the checks and redraws the list.
    Deliver(Trace(TraceKind::Torque, Ramp(5, 1), {{2214, "0.01"}}, 14));
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // The new trace is listed but not overlaid; only the two checked rows stay drawn.
    EXPECT_EQ(chart.series().size(), 3);

    // Clearing overlay 1 takes out T1's curve and leaves T2's.
    shown.SetOverlaid(1, false);
    EXPECT_EQ(LegendNames(chart), "TorqueSeries | T2 0000000012 2026-05-06:07:08:09");
}

TEST_F(TraceWindows, TheFourteenthTraceLandsInGroupOneAndThePagerStepsThroughTheKeptOnes) {
    QSignalSpy written(traces, &TraceSession::traceWritten);
    // Trace id k has k samples of step 100; only trace 13 uses time unit 200.
    for (int id = 1; id <= 14; ++id)
        Deliver(Trace(TraceKind::Torque, Ramp(static_cast<std::size_t>(id), 100), {{2214, "0.01"}}, id,
                      id == 13 ? 200 : kMilliseconds));
    ASSERT_EQ(written.size(), 14);
    EXPECT_EQ(written.last().at(0).value<TraceKind>(), TraceKind::Torque);
    // With 13 groups kept, the 14th trace wraps back to group 1 and replaces trace 1.
    EXPECT_EQ(written.last().at(1).toInt(), 1);
    // Row 1, column 1 holds group 1's result id, now 14; row 0, column 3 is that group's raw-value
    // header.
    EXPECT_EQ(traces->table(TraceKind::Torque).CellText(1, 1), "0000000014");
    EXPECT_EQ(traces->table(TraceKind::Torque).CellText(0, 3), "Raw 16 bit value T1");

    TraceWindow& shown = Open(TraceKind::Torque);
    auto* list = shown.findChild<QListWidget*>("TraceOverlay");
    // One row per kept group; row 0 shows group 1, holding trace 14.
    ASSERT_EQ(list->count(), 13);
    EXPECT_EQ(list->item(0)->text(), "T1 0000000014 2026-05-06:07:08:09");
    auto* label = shown.findChild<QLabel*>("ShownTrace");
    EXPECT_EQ(label->text(), "T1 0000000014 2026-05-06:07:08:09");

    // Back from the newest: group 13, with its own count and its own time caption.
    shown.findChild<QPushButton*>("PreviousTrace")->click();
    EXPECT_EQ(label->text(), "T13 0000000013 2026-05-06:07:08:09");
    EXPECT_EQ(Series1(shown).count(), 13);
    EXPECT_EQ(shown.chartView().bottomAxis().titleText(), "Time: Seconds");
    // The keys do the same as the buttons.
    shown.chartView().setFocus();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&shown.chartView(), &pageDown);
    EXPECT_EQ(label->text(), "T1 0000000014 2026-05-06:07:08:09");
    shown.findChild<QPushButton*>("NextTrace")->click();
    EXPECT_EQ(label->text(), "T2 0000000002 2026-05-06:07:08:09");
    EXPECT_EQ(Series1(shown).count(), 2);

    // A paged trace exports its own raw values.
    QTemporaryDir folder;
    prompts.saveFileName = folder.filePath("t2.csv");
    shown.findChild<QPushButton*>("SaveCsv")->click();
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Group 2 holds readings 0 and 100, which 0.01 turns into 0 and 1.
    EXPECT_EQ(file.readAll().toStdString(), "time_ms,raw,real\n0,0,0.000000\n1,100,1.000000\n");
}

TEST_F(TraceWindows, ATableReplotIsShownAndARefusedOneIsReported) {
    // Ids 5 and 6 land in angle groups 1 and 2, both with multiplier 0.5.
    Deliver(Trace(TraceKind::Angle, Ramp(30, 10), {{2214, "0.5"}}, 5));
    Deliver(Trace(TraceKind::Angle, Ramp(40, 10), {{2214, "0.5"}}, 6));
    TraceTableModel& table = traces->table(TraceKind::Angle);

    // What a click on row 1 of a group hands over: drawn with an empty time caption, and shown.
    const TraceTableModel::Replot replot = table.ReplotCell(1, 1);
    ASSERT_EQ(replot.outcome, TraceTableModel::Replot::Outcome::Plotted);
    traces->ShowPlot(replot.plot);
    TraceWindow* shown = traces->createdWindow(TraceKind::Angle);
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(Series1(*shown).count(), 30);
    // A replot from the table carries no time-unit caption.
    EXPECT_EQ(shown->chartView().bottomAxis().titleText(), "");

    ASSERT_TRUE(table.SetCellText(16 + 3, 3, "x12"));  // a raw cell of group 1
    // ShowGroup reads the group back from its cells. The bad cell makes it return false and report
    // the message, and the drawn curve stays as it was.
    EXPECT_FALSE(traces->ShowGroup(TraceKind::Angle, 1));
    EXPECT_EQ(prompts.errors, QStringList{"'x12' is not a valid integer value"});
    EXPECT_EQ(Series1(*shown).count(), 30);
    // Group 7 never received a trace, so there is nothing to show.
    EXPECT_FALSE(traces->ShowGroup(TraceKind::Angle, 7));  // holds no trace

    // ClearPlots empties the drawn curve without closing the window.
    traces->ClearPlots();
    EXPECT_EQ(Series1(*shown).count(), 0);
}

// The table windows as the Monitor buttons open them: made once, over the
// session's tables, and their re-plots drawn in the chart.
TEST_F(TraceWindows, TheTableButtonsShowTheSessionsTablesAndTheirReplotsReachTheChart) {
    Deliver(Trace(TraceKind::Angle, Ramp(30, 10), {{2214, "0.5"}}, 5));
    Deliver(Trace(TraceKind::Angle, Ramp(40, 10), {{2214, "0.5"}}, 6));
    // The first click makes the table window and shows it.
    window->findChild<QPushButton*>("AngleTraceTable")->click();
    TraceTableWindow& table = traces->tableWindow(TraceKind::Angle);
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(table.objectName(), "TAngleCurveTable");
    // A second click reuses the window made by the first.
    window->findChild<QPushButton*>("AngleTraceTable")->click();
    EXPECT_EQ(&traces->tableWindow(TraceKind::Angle), &table);
    // Opening the table left the next trace's group alone.
    EXPECT_EQ(traces->table(TraceKind::Angle).currentGroup(), 3);
    // Selecting a cell draws its group in the angle chart window, making that window when needed.
    table.ValuesSelectCell(1, 1);  // row 1 of group 1
    TraceWindow* chart = traces->createdWindow(TraceKind::Angle);
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(Series1(*chart).count(), 30);
}

// PIDs 50 to 53 of a trace are the controller's figures of the result
// subscription window: kept until it is made, shown at once after.
TEST_F(TraceWindows, TheControllersFiguresReachTheResultSubscriptionWindow) {
    // The figures arrive with a torque trace before the dialog exists.
    Deliver(Trace(TraceKind::Torque, Ramp(5, 1), {{50, "0000000007"}, {51, "0000000042"}}, 1));
    // Of makes the dialog here, and it starts with the figures kept from the earlier trace.
    auto& dialog = TResultSubScriptionExtraData::Of(window.get(), prompts);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EOldestResultId")->text(), "0000000007");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ELatestResultId")->text(), "0000000042");
    // A trace of the other kind also carries figures, and they show at once in the open dialog.
    Deliver(Trace(TraceKind::Angle, Ramp(5, 1), {{51, "0000000043"}}, 2));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ELatestResultId")->text(), "0000000043");
}

TEST_F(TraceWindows, TheSimulatorsTracePairReachesBothCharts) {
    // The simulator listens on a local port, which the session connects to over loopback.
    controller = std::make_unique<sim::ControllerSimulator>();
    ASSERT_TRUE(controller->Start());
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = controller->port();
    window->StartSession(parameters, 1);
    // The subscription is sent only once the engine exists and has kept a job id list.
    ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->engine()->kept().Get(KeptKind::JobIdList); }));
    TraceWindow& torque = Open(TraceKind::Torque);
    window->Send("generic-data-subscribe", {"900", "1", ""});
    // Waits until the simulator's count under 8 reaches one before asking it to push a torque and
    // an angle trace.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(8) == 1; }));
    controller->PushTracePair();

    const std::vector<std::uint16_t> readings = sim::TorqueTraceReadings();
    ASSERT_TRUE(WaitUntil([&] { return Series1(torque).count() == static_cast<int>(readings.size()); }));
    const float multiplier = ReadDecimal(sim::kTorqueTraceMultiplier).value();
    // Samples spaced size/7 apart are compared, each at x equal to its index.
    for (std::size_t k = 0; k < readings.size(); k += readings.size() / 7)
        EXPECT_EQ(Series1(torque).at(static_cast<int>(k)), QPointF(static_cast<double>(k), readings[k] * multiplier));
    EXPECT_EQ(torque.chartView().bottomAxis().min(), 0);
    // The limits come after the trace, so their edit is waited on before the legend is read.
    ASSERT_TRUE(WaitUntil([&] { return !torque.findChild<QLineEdit*>("ETqFinal")->text().isEmpty(); }));
    EXPECT_NE(LegendNames(*torque.chartView().chart()).find("Final torque 25.00"), std::string::npos);
    // The angle trace of the pair was filed in group 1 of the angle table.
    EXPECT_TRUE(traces->table(TraceKind::Angle).GroupHoldsTrace(1));
}

// The pure parts of the charts.

TEST(TraceChartMath, ZoomKeepsThePointUnderTheCursorAndNeverCollapses) {
    // The least width passed is 1e-2 in every case.
    const struct {
        AxisRange range;
        double at, factor;
        AxisRange expected;
    } cases[] = {
        {{0, 100}, 50, 0.5, {25, 75}},
        {{0, 100}, 0, 0.5, {0, 50}},
        {{0, 100}, 80, 2, {-80, 120}},
        {{0, 100}, 500, 0.5, {25, 75}},            // outside: around the middle
        {{0, 100}, NAN, 0.5, {25, 75}},
        {{0, 100}, 50, 0, {0, 100}},               // no factor: unchanged
        {{0, 100}, 50, INFINITY, {0, 100}},
        {{0, 1e-3}, 0, 0.5, {0, 1e-3}},            // narrower than the least width: kept
        {{-1e308, 1e308}, 0, 4, {-1e308, 1e308}},  // beyond the double range: kept
    };
    for (const auto& c : cases) {
        // Worked case {0,100} at 80, factor 2: the width becomes 200 and the cursor keeps its 80%
        // place, so min = 80 - 0.8*200 = -80 and max = -80 + 200 = 120.
        const AxisRange zoomed = ZoomedAround(c.range, c.at, c.factor, 1e-2);
        EXPECT_DOUBLE_EQ(zoomed.min, c.expected.min) << c.at << " " << c.factor;
        EXPECT_DOUBLE_EQ(zoomed.max, c.expected.max) << c.at << " " << c.factor;
    }
}

TEST(TraceChartMath, CoveringTakesInFiniteLevelsWithHeadroomAndPanningStaysFinite) {
    // NaN and -inf are skipped, and only 30 lies above the range.
    const double levels[] = {30, NAN, -INFINITY};
    // The level 30 above the range's 25 lifts the top to 31.5, beyond the level itself.
    EXPECT_DOUBLE_EQ(Covering({0, 25}, levels).max, 31.5);
    EXPECT_DOUBLE_EQ(Covering({0, 25}, levels).min, 0);
    const double inside[] = {10};
    // A level already inside the range leaves it unchanged.
    EXPECT_DOUBLE_EQ(Covering({0, 25}, inside).max, 25);
    // A zero-width range with no levels is widened to a top of 1.
    EXPECT_DOUBLE_EQ(Covering({0, 0}, {}).max, 1);
    // The shift is a fraction of the width: -0.25 of 100 moves the range by -25.
    EXPECT_DOUBLE_EQ(Panned({0, 100}, -0.25).min, -25);
    // Ten widths from a range near the double limit would overflow, yet the result stays finite.
    const AxisRange far = Panned({1e308, 1.5e308}, 10);
    EXPECT_TRUE(Finite(far));
}

TEST(TraceLimitLines, EveryPlotParameterHasItsEditInItsWindow) {
    // Each plot-limit row's edit must be among the edits of the window it names.
    for (const PlotLimitRow& row : PlotLimitRows()) {
        const auto edits = PlotLimitEdits(row.window);
        EXPECT_TRUE(std::any_of(edits.begin(), edits.end(), [&](const PlotLimitEdit& e) { return e.edit == row.edit; }))
            << row.edit;
    }
    EXPECT_EQ(PlotLimitEdits(TraceKind::Torque).size(), 9u);
    EXPECT_EQ(PlotLimitEdits(TraceKind::Angle).size(), 13u);
    // A kind without a window of its own has no edits.
    EXPECT_TRUE(PlotLimitEdits(TraceKind::Other).empty());
}

TEST(KeptTraces, NeighboursGoRoundTheRingAndSkipEmptyGroups) {
    TraceTableModel table(TraceKind::Torque);
    // In an empty table no group holds a trace, so the neighbour is 0.
    EXPECT_EQ(NeighbourGroup(table, 0, 1), 0);
    const std::vector<std::uint16_t> one{1};
    // Each write fills the next group, so three writes fill groups 1 to 3.
    for (int i = 0; i < 3; ++i) table.Write(Trace(TraceKind::Torque, one));  // groups 1..3
    EXPECT_EQ(NeighbourGroup(table, 0, -1), 3);  // the newest
    // Forward from the last used group wraps round to 1.
    EXPECT_EQ(NeighbourGroup(table, 3, 1), 1);
    EXPECT_EQ(NeighbourGroup(table, 1, -1), 3);
    EXPECT_EQ(NeighbourGroup(table, 2, -1), 1);
    // Every pair of groups up to kGroups gets distinct overlay colours.
    for (int group = 2; group <= TraceTableModel::kGroups; ++group)
        for (int other = 1; other < group; ++other) EXPECT_NE(OverlayColour(group), OverlayColour(other));
}

}  // namespace
}  // namespace vantrel::testing
