// A pair of 2000-sample trace curves (angle and torque) through the session's
// trace store with both chart windows on screen: decoded, written into the two
// trace tables and plotted, as one unit of the user-interface thread. The pair
// must fit one 20 ms slice of it. Also the repaint of both charts that
// follows, and the cost with the windows closed.
#include <QApplication>
#include <QLineSeries>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_report.h"
#include "bench/no_prompts.h"
#include "results/trace_decoder.h"
#include "results/windows/trace_chart_view.h"
#include "results/windows/trace_session.h"
#include "results/windows/trace_window.h"
#include "sim/trace_data.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSamples = 2000;
constexpr int kRuns = 60;
constexpr double kSliceMs = 20;

struct Pair {
    sim::TraceCurveData angle;
    sim::TraceCurveData torque;
};

Pair PairOf(long long resultId) {
    sim::TraceRequest request;
    request.resultId = resultId;
    request.samples = kSamples;
    return {sim::TraceCurve(sim::kAngleTraceType, request), sim::TraceCurve(sim::kTorqueTraceType, request)};
}

// Median milliseconds of one pair decoded and received by the store.
double ReceivePairs(TraceSession& traces, const std::vector<Pair>& pairs) {
    std::vector<double> samples;
    for (const Pair& pair : pairs) {
        const auto start = Clock::now();
        traces.Receive(DecodeTrace(pair.angle.text, pair.angle.samples));
        traces.Receive(DecodeTrace(pair.torque.text, pair.torque.samples));
        samples.push_back(Seconds(Clock::now() - start) * 1e3);
        QApplication::processEvents();
    }
    return Median(samples);
}

double RepaintBoth(TraceSession& traces, const std::vector<Pair>& pairs) {
    std::vector<double> samples;
    for (const Pair& pair : pairs) {
        traces.Receive(DecodeTrace(pair.angle.text, pair.angle.samples));
        traces.Receive(DecodeTrace(pair.torque.text, pair.torque.samples));
        const auto start = Clock::now();
        for (const TraceKind kind : {TraceKind::Angle, TraceKind::Torque})
            traces.window(kind).chartView().viewport()->repaint();
        samples.push_back(Seconds(Clock::now() - start) * 1e3);
    }
    return Median(samples);
}

int Run() {
    NoPrompts prompts;
    QWidget sessionWindow;
    TraceSession traces(prompts, sessionWindow);
    std::vector<Pair> pairs;
    for (int run = 0; run < kRuns; ++run) pairs.push_back(PairOf(run + 1));
    if (DecodeTrace(pairs[0].torque.text, pairs[0].torque.samples).rawValues.size() != kSamples) {
        std::fprintf(stderr, "trace chart: the torque curve does not hold %d samples\n", kSamples);
        return 1;
    }

    const double closed = ReceivePairs(traces, pairs);
    traces.ShowWindow(TraceKind::Angle);
    traces.ShowWindow(TraceKind::Torque);
    QApplication::processEvents();
    const double shown = ReceivePairs(traces, pairs);
    if (traces.window(TraceKind::Torque).chartView().series().count() != kSamples) {
        std::fprintf(stderr, "trace chart: the torque chart does not show the trace\n");
        return 1;
    }
    const double repaint = RepaintBoth(traces, pairs);

    Report("trace pair of 2000 samples: decode, tabulate and plot, both charts shown", shown, "ms", kSliceMs, "<1");
    Report("trace pair of 2000 samples: decode and tabulate, charts closed", closed, "ms", 0, "info");
    Report("trace pair of 2000 samples: repaint of both charts", repaint, "ms", 0, "info");
    return 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return vantrel::bench::Run();
}
