// The histogram window: nine distinct bars where whole numbers would stack
// them on one spot, the caption by type, the tolerance band of the set when
// the session kept its data, and the "View" beside "Histogram" against the
// simulator.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSet>

#include "results/windows/histogram_window.h"
#include "session/windows/app_dialogs.h"
#include "sim/histogram_data.h"
#include "support/scripted_prompts.h"
#include "support/tab_fixture.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// What the window shows, read from its widgets and its chart.
struct Shown {
    QString title, sigma, xbar, limits;
    QList<qreal> bars;
    QStringList classLabels;
    std::optional<qreal> lowLine, highLine;  // where a visible limit line stands
};

// Returns the x of the first point of the first visible, non-empty line series with that name; a
// hidden line or one with no points counts as absent, so nullopt means no limit line is drawn.
std::optional<qreal> LinePlace(QChart& chart, const QString& name) {
    for (QAbstractSeries* series : chart.series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        if (!line || line->name() != name || !line->isVisible() || line->count() == 0) continue;
        return line->at(0).x();
    }
    return std::nullopt;
}

// Reads the labels by object name and the bars of the series named Series1, checking on the way
// that the series holds exactly one set and that it is red.
Shown Read(QDialog& window) {
    Shown shown;
    shown.title = window.windowTitle();
    shown.sigma = Child<QLabel>(&window, "Sigma")->text();
    shown.xbar = Child<QLabel>(&window, "Xbar")->text();
    shown.limits = Child<QLabel>(&window, "Limits")->text();
    QChart& chart = *Child<QChartView>(&window, "Chart1")->chart();
    for (QAbstractSeries* series : chart.series()) {
        auto* bars = qobject_cast<QBarSeries*>(series);
        if (!bars || bars->objectName() != "Series1") continue;
        EXPECT_EQ(bars->count(), 1);
        QBarSet* set = bars->barSets().value(0);
        // A series with no set yields no bars, and the size comparison in the tests then fails.
        for (int k = 0; set && k < set->count(); ++k) shown.bars << set->at(k);
        if (set) {
            EXPECT_EQ(set->color(), QColor(Qt::red));
        }
    }
    // When several horizontal category axes exist, the labels of the last one found are kept.
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal))
        if (auto* classes = qobject_cast<QCategoryAxis*>(axis)) shown.classLabels = classes->categoriesLabels();
    shown.lowLine = LinePlace(chart, "LowLimit");
    shown.highLine = LinePlace(chart, "HighLimit");
    return shown;
}

// The nine frequencies the default histogram data carries, rising to 20 in the middle class and
// falling again symmetrically.
const QList<qreal> kSimulatorBars{1, 3, 7, 12, 20, 12, 7, 3, 1};

// Members are built in declaration order: dialogs needs prompts and owner, and form is taken from
// dialogs, which owns it.
class HistogramWindow : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    QWidget owner;
    AppDialogs dialogs{prompts, &owner};
    ThistogramForm& form = dialogs.Get<ThistogramForm>();
};

// Default data: the labels step by 0.50 from 7.84, so the nine classes stay apart where whole
// numbers would put them all on one spot.
TEST_F(HistogramWindow, NarrowClassesStandApartWithTheirPositions) {
    EXPECT_EQ(form.windowTitle(), "Histogram");
    form.Fill(sim::HistogramData({}), std::nullopt);
    const Shown shown = Read(form);
    EXPECT_EQ(shown.title, "Angle Histogram");
    EXPECT_EQ(shown.sigma, "1.50");
    EXPECT_EQ(shown.xbar, "12.34");
    EXPECT_EQ(shown.bars, kSimulatorBars);
    EXPECT_EQ(shown.classLabels,
              QStringList({"7.84", "8.34", "8.84", "9.34", "9.84", "10.34", "10.84", "11.34", "11.84"}));
    EXPECT_FALSE(shown.lowLine);
    EXPECT_FALSE(shown.highLine);
    EXPECT_EQ(shown.limits, "No tolerance limits known");
    // Only once shown does the frame have its real size; it must fit a 1366 by 768 screen.
    form.show();
    EXPECT_LE(form.frameGeometry().width(), 1366);
    EXPECT_LE(form.frameGeometry().height(), 768);
}

TEST_F(HistogramWindow, ARefillReplacesEverythingAndAnUnknownTypeKeepsTheCaption) {
    sim::HistogramValues torque;
    torque.type = 0;
    // Filled first with a band, so the refill below has a limit line to remove.
    form.Fill(sim::HistogramData(torque), HistogramBand{{900, 1100}, "Pset 1 torque limits"});
    ASSERT_TRUE(Read(form).lowLine);
    sim::HistogramValues other;
    // Type 0 gave the torque caption; type 9 is not known, so that caption is left in place.
    other.type = 9;
    other.classWidthHundredths = 0;
    other.frequencies = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    form.Fill(sim::HistogramData(other), std::nullopt);
    const Shown shown = Read(form);
    EXPECT_EQ(shown.title, "Torque Histogram");
    EXPECT_EQ(shown.bars, QList<qreal>(9, 2));
    // No width: one spot for all, so the classes are named by number.
    EXPECT_EQ(shown.classLabels.size(), 9);
    // Nine distinct members in the set prove that no two labels repeat.
    EXPECT_EQ(QSet<QString>(shown.classLabels.begin(), shown.classLabels.end()).size(), 9);
    EXPECT_FALSE(shown.lowLine);
    EXPECT_FALSE(shown.highLine);
}

TEST_F(HistogramWindow, TheBandIsDrawnOnTheClassScaleWhenItIsNearTheClasses) {
    // Worked example for "inside": 809 hundredths is 8.09, which is 0.25 above the first label
    // 7.84, half of the 0.50 step, so the line stands at 0.5; 1134 gives (11.34 - 7.84) / 0.5 =
    // 7.0. In the same way 334 and 1634 give -9.0 and 17.0, while 5000 would stand at 84.32 and is
    // left undrawn.
    const struct {
        const char* name;
        ToleranceLimits limits;
        std::optional<qreal> low, high;
        bool told;  // the text says a limit is not drawn
    } cases[] = {
        {"inside", {809, 1134}, 0.5, 7.0, false},
        {"beyond the bars, within reach", {334, 1634}, -9.0, 17.0, false},
        {"one far off", {809, 5000}, 0.5, std::nullopt, true},
    };
    for (const auto& c : cases) {
        form.Fill(sim::HistogramData({}), HistogramBand{c.limits, "Pset 1 angle limits"});
        const Shown shown = Read(form);
        EXPECT_EQ(shown.lowLine, c.low) << c.name;
        EXPECT_EQ(shown.highLine, c.high) << c.name;
        EXPECT_TRUE(shown.limits.startsWith("Pset 1 angle limits: ")) << c.name;
        // The text owns up to an undrawn limit only in the far-off case.
        EXPECT_EQ(shown.limits.contains("not all"), c.told) << shown.limits.toStdString();
    }
}

class HistogramView : public TabFixture {
protected:
    QPushButton* View() { return Child<QPushButton>(window.get(), "hview"); }

    // Runs "View" and notes what the modal window showed.
    std::optional<Shown> ClickView() {
        std::optional<Shown> shown;
        answers["ThistogramForm"] = [&](QDialog* dialog) {
            shown = Read(*dialog);
            return int(QDialog::Accepted);
        };
        View()->click();
        return shown;
    }
};

TEST_F(HistogramView, BeforeAnyReplyTheViewIsOffAndOnlyTellsThatNothingCame) {
    Connect();
    ASSERT_FALSE(View()->isEnabled());
    EXPECT_EQ(View()->text(), "View");
    EXPECT_EQ(View()->accessibleName(), "Histogram: View");
    // As a button left enabled would run it: no copy, no window.
    View()->setEnabled(true);
    EXPECT_FALSE(ClickView());
    EXPECT_EQ(prompts.errors, QStringList{"Histogram not available"});
}

TEST_F(HistogramView, TheSimulatorsReplyShowsNineDistinctBarsOfTheSetAndTypeAskedFor) {
    Connect();
    // Asks for a set and a type, and waits until the reply turns "View" on.
    window->Send("histogram-upload", {"3", "5"});
    ASSERT_TRUE(WaitUntil([&] { return View()->isEnabled(); }));
    const std::optional<Shown> shown = ClickView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Rundown Histogram");
    EXPECT_EQ(shown->sigma, "1.50");
    EXPECT_EQ(shown->xbar, "12.34");
    EXPECT_EQ(shown->bars, kSimulatorBars);
    // Only distinctness is checked here; the label values depend on the reply.
    EXPECT_EQ(QSet<QString>(shown->classLabels.begin(), shown->classLabels.end()).size(), 9);
    EXPECT_EQ(shown->limits, "No tolerance limits known");
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// The simulator's set 1 limits angles to 10..360 degrees: the low limit is
// near the classes (at 4.32 on their scale), the high one far off.
TEST_F(HistogramView, TheKeptDataOfTheSameSetGivesTheBand) {
    Connect();
    window->Send("pset-data-upload", {"1"});
    // The pset data must be kept before the histogram arrives, or there would be no band to find.
    ASSERT_TRUE(WaitUntil([&] { return Kept(KeptKind::PsetData).has_value(); }));
    window->Send("histogram-upload", {"2", "1"});
    ASSERT_TRUE(WaitUntil([&] { return View()->isEnabled(); }));
    std::optional<Shown> shown = ClickView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->limits, "No tolerance limits known");  // another set's data

    window->Send("histogram-upload", {"1", "1"});
    // Waits for the second histogram reply and for the kept data to carry the set asked for, so
    // the window shows the reply of set 1 and not the earlier one.
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(300) == 2 && Kept(KeptKind::HistogramData) &&
                                       Kept(KeptKind::HistogramData)->substr(2, 3) == "001"; }));
    shown = ClickView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->limits, "Pset 1 angle limits: 10.00 to 360.00 (not all of them near the classes shown)");
    ASSERT_TRUE(shown->lowLine);
    // Worked: 10.00 degrees is 2.16 above the first label 7.84, which is 4.32 steps of 0.50;
    // 360.00 lies far beyond the classes, so only the low line is drawn.
    EXPECT_NEAR(*shown->lowLine, 4.32, 1e-9);
    EXPECT_FALSE(shown->highLine);
}

}  // namespace
}  // namespace vantrel::testing
