// The trace table window with a trace of 2000 samples: what writing it into
// the table and showing it costs the user-interface thread. Shown: the write,
// the refresh of the view and the repaint; closed: the write and the refresh
// alone. Then what scrolling the whole trace through the view costs a step.
// A trace pair is to be decoded, tabulated and plotted within one 20 ms slice,
// so the table's share of it must stay well below.
#include <QApplication>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "bench/no_prompts.h"
#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"
#include "results/trace_decoder.h"
#include "results/trace_groups.h"
#include "results/windows/cell_choosing_view.h"
#include "results/windows/trace_table_window.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSamples = 2000;
constexpr int kRuns = 60;

// A torque trace of 2000 samples, a rise with some noise, scaled by 0.01.
TraceRecord LongTrace(int number) {
    std::string text = ZeroPadded(number, 10) + "2026-05-06:07:08:09" "000" "02" "01" "001" "001";
    text += ParameterEntryText({kCoefficientMultiplierPid, "02", "000", 0}, "0.01");
    text += "000" + ZeroPadded(kSamples, 5);
    std::string bytes;
    for (int i = 0; i < kSamples; ++i) {
        const int reading = i * 3 + (i * 7919) % 13;
        bytes += static_cast<char>((reading >> 8) & 0xff);
        bytes += static_cast<char>(reading & 0xff);
    }
    return DecodeTrace(text, bytes);
}

// Median milliseconds of one trace written into the table and taken in by the window.
double WriteAndShow(TraceTableModel& model, TraceTableWindow& window, const std::vector<TraceRecord>& traces,
                    bool shown) {
    std::vector<double> samples;
    for (int run = 0; run < kRuns; ++run) {
        const TraceRecord& trace = traces[static_cast<std::size_t>(run) % traces.size()];
        const auto start = Clock::now();
        window.GroupWritten(model.Write(trace));
        if (shown) window.values().viewport()->repaint();
        samples.push_back(Seconds(Clock::now() - start) * 1e3);
        QApplication::processEvents();
    }
    return Median(samples);
}

// Median milliseconds of one page of the trace scrolled into view and painted.
double ScrollStep(TraceTableWindow& window) {
    QScrollBar* bar = window.values().verticalScrollBar();
    bar->setValue(0);
    std::vector<double> samples;
    while (bar->value() < bar->maximum()) {
        const auto start = Clock::now();
        bar->setValue(bar->value() + bar->pageStep());
        window.values().viewport()->repaint();
        samples.push_back(Seconds(Clock::now() - start) * 1e3);
    }
    return Median(samples);
}

int Run() {
    NoPrompts prompts;
    TraceTableModel model(TraceKind::Torque);
    std::vector<TraceRecord> traces;
    for (int n = 1; n <= TraceTableModel::kGroups; ++n) traces.push_back(LongTrace(n));
    if (traces.front().rawValues.size() != kSamples) {
        std::fprintf(stderr, "trace table: the trace holds %zu samples\n", traces.front().rawValues.size());
        return 1;
    }
    TraceTableWindow window(model, prompts, nullptr);
    window.show();
    QApplication::processEvents();

    const double shown = WriteAndShow(model, window, traces, true);
    const double scroll = ScrollStep(window);
    window.hide();
    QApplication::processEvents();
    const double closed = WriteAndShow(model, window, traces, false);
    std::fprintf(stderr, "trace table: %d rows, %d traces written\n", model.rowCount(), 2 * kRuns);

    Report("trace table: 2000-sample trace written and shown (write, refresh, repaint)", shown, "ms", 5, "<1");
    Report("trace table: 2000-sample trace written, window closed", closed, "ms", 0, "info");
    Report("trace table: one page of a 2000-sample trace scrolled and painted", scroll, "ms", 16, "<1");
    return 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) { return vantrel::bench::WidgetBenchMain(argc, argv, vantrel::bench::Run); }
