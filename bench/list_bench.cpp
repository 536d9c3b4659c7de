// The alarm/event list of a session window with a long history: what one more
// entry costs the user-interface thread when the list already holds many.
// Shown: the entry, the refresh that takes it in and the repaint, as if every
// entry arrived on a refresh of its own. Closed: the entry alone. The cost
// after 100,000 entries is compared with the cost after 1,000: it must not
// grow with the length of the list.
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "bench/no_prompts.h"
#include "lists/windows/event_lists.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSamples = 300;

class AlarmFeed {
public:
    explicit AlarmFeed(TAlarmEventList& list) : list_(list) {}
    void Add() {
        list_.AddEvent(QString("Alarm Indication2026-12-12:10:00:%1 Tool overheated").arg(count_ % 60),
                       QString::number(1000 + count_ % 9000));
        ++count_;
    }
    int count() const { return count_; }

private:
    TAlarmEventList& list_;
    int count_ = 0;
};

// Fills the list up to entries, running the event loop now and then as a
// session would between telegrams.
void FillTo(AlarmFeed& feed, HistoryListView& view, int entries) {
    while (feed.count() < entries) {
        feed.Add();
        if (feed.count() % 1000 == 0) QApplication::processEvents();
    }
    view.Refresh();
    QApplication::processEvents();
}

// Median microseconds of one more entry; shown: with its refresh and repaint.
double OneMore(AlarmFeed& feed, HistoryListView& view, bool shown) {
    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) {
        const auto start = Clock::now();
        feed.Add();
        if (shown) {
            view.Refresh();
            view.viewport()->repaint();
        }
        samples.push_back(Seconds(Clock::now() - start) * 1e6);
    }
    QApplication::processEvents();
    return Median(samples);
}

int Run() {
    NoPrompts prompts;
    TAlarmEventList list(prompts, nullptr);
    auto* view = list.findChild<HistoryListView*>("AlamEvents");
    if (view == nullptr) {
        std::fprintf(stderr, "list: no event list\n");
        return 1;
    }
    AlarmFeed feed(list);
    list.show();
    QApplication::processEvents();

    FillTo(feed, *view, 1000);
    const double shownAfter1k = OneMore(feed, *view, true);
    const auto fillStart = Clock::now();
    FillTo(feed, *view, 100000);
    const double fillSeconds = Seconds(Clock::now() - fillStart);
    const double shownAfter100k = OneMore(feed, *view, true);
    QScrollBar* bar = view->verticalScrollBar();
    if (bar->value() != bar->maximum() || bar->maximum() + bar->pageStep() != view->lines().size()) {
        std::fprintf(stderr, "list: the view does not show the newest entry\n");
        return 1;
    }
    list.hide();
    const double closedAfter100k = OneMore(feed, *view, false);
    std::fprintf(stderr, "list: %d entries, 99,000 added in %.2f s\n", feed.count(), fillSeconds);

    // At a millisecond an entry, 19 sessions reporting 10 alarms a second each
    // would take a fifth of the user-interface thread even without batching.
    Report("event list: one more entry after 100,000 (shown, refresh and repaint)", shownAfter100k, "us", 1000, "<1");
    Report("event list: one more entry after 100,000 (window closed)", closedAfter100k, "us", 0, "info");
    Report("event list: one more entry after 1,000 (shown, refresh and repaint)", shownAfter1k, "us", 0, "info");
    // Constant cost: after 100,000 entries at most twice what it is after 1,000.
    Report("event list: cost after 100,000 entries over cost after 1,000", shownAfter100k / shownAfter1k, "x", 2,
           "<1");
    return 0;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) { return vantrel::bench::WidgetBenchMain(argc, argv, vantrel::bench::Run); }
