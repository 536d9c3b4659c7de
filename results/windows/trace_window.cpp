/*
 * Builds the curve window for one trace kind: a TraceChartView with its pager, a checkable list of
 * the kept traces, and read-only limit edits with plot buttons. Render pulls everything from the
 * TraceSession: limit texts, the shown trace's curve and title, and the overlays. The overlays are
 * the checked groups, replotted from the table, plus the limit lines, and the chart's home ranges
 * are widened to include them. The pager and the chart's paging keys call the session's Page, and
 * list checks change overlaid_ and redraw only the overlays. The shown trace can be saved as CSV
 * text and the chart as a PNG image, and write failures appear in an error box.
 */
#include "results/trace_csv.h"
#include "results/windows/trace_window.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

#include "results/windows/kept_traces.h"
#include "results/windows/trace_chart_math.h"
#include "results/windows/trace_chart_view.h"
#include "results/windows/trace_limit_lines.h"
#include "results/windows/trace_session.h"
#include "session/windows/screen_fit.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

// Object name and caption of one plot button.
struct PlotButton {
    const char* name;
    const char* caption;
};

// What tells the two windows apart.
struct TraceWindowTexts {
    TraceKind kind;
    const char* name;
    const char* caption;
    const char* chartName;
    const char* chartTitle;
    const char* leftTitle;
    const char* bottomTitle;  // until the first plot brings its own
    const char* seriesName;
    std::array<PlotButton, 4> plotButtons;
};

// Angle texts first and torque texts second, the order TextsOf relies on.
constexpr std::array kWindows{
    TraceWindowTexts{TraceKind::Angle, "TAngleTrace", "Trace Curve Angle", "AngleTraceTimeChart",
                     "Angle Trace over time", "Angle value", "Time", "AngleSeries",
                     {{{"BPlotAngle", "Plot Angle"},
                       {"BPlotPostView", "Plot Post View"},
                       {"BPlotSelfTapIntv", "Plot Self Tap Intv"},
                       {"BPlotPrevail", "Plot Prevail"}}}},
    TraceWindowTexts{TraceKind::Torque, "TTorqueTrace", "Trace Curve Torque", "TorqueTraceTimeChart",
                     "Torque Trace over time", "Torque value", "Time in mS", "TorqueSeries",
                     {{{"BPlotTqOnCurve", "Plot Tq  on curve"},
                       {"BPlotSelfTap", "Plot Self Tap"},
                       {"BPlotPrevail", "Plot Prevail"},
                       {"BPlotPostView", "Plot Post View"}}}},
};

// Any kind other than Angle gets the torque texts.
const TraceWindowTexts& TextsOf(TraceKind kind) { return kind == TraceKind::Angle ? kWindows[0] : kWindows[1]; }

constexpr int kLimitColumns = 4;  // label and edit pairs a row
constexpr int kOverlayListWidth = 250;
constexpr int kOverlayListMargin = 60;  // check box, frame and scroll bar
// A sample entry, measured in the list's font, that sets the overlay column's width.
const char* const kWidestKeptTrace = "T13 0000000000 0000-00-00:00:00:00";
constexpr int kChartMinimumWidth = 560;
constexpr int kChartMinimumHeight = 300;
constexpr int kOpeningWidth = 1040;
constexpr int kOpeningHeight = 680;
// Each list item keeps its group number under this role, which ties a check to a group.
constexpr int kGroupRole = Qt::UserRole;
const char* const kCsvFilter = "CSV files (*.csv);;All files (*)";
const char* const kPngFilter = "PNG images (*.png);;All files (*)";

// Converts std::string with fromStdString, which reads it as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }
// A string_view need not end in a null byte, so its size is passed explicitly.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TraceWindow::TraceWindow(TraceKind kind, TraceSession& store, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), kind_(kind), store_(store), prompts_(prompts) {
    const TraceWindowTexts& texts = TextsOf(kind);
    setObjectName(texts.name);
    setWindowTitle(texts.caption);

    chart_ = new TraceChartView(this);
    chart_->setObjectName(texts.chartName);
    chart_->setMinimumSize(kChartMinimumWidth, kChartMinimumHeight);
    chart_->chart()->setTitle(texts.chartTitle);
    chart_->leftAxis().setTitleText(texts.leftTitle);
    chart_->bottomAxis().setTitleText(texts.bottomTitle);
    chart_->series().setName(texts.seriesName);
    chart_->setAccessibleName(texts.chartTitle);
    chart_->setToolTip("Wheel: zoom the time axis (Ctrl: both axes). Drag: pan. Double click or Home: whole trace. "
                       "Page Up/Page Down: previous/next kept trace");
    // The chart's paging keys move through the kept traces in the session, like the pager buttons.
    connect(chart_, &TraceChartView::pageRequested, this, [this](int step) { store_.Page(kind_, step); });

    auto* pager = new QWidget(this);
    auto* pagerRow = new QHBoxLayout(pager);
    pagerRow->setContentsMargins(0, 0, 0, 0);
    auto* previous = Button("PreviousTrace", "< Previous trace", pager);
    auto* next = Button("NextTrace", "Next trace >", pager);
    shownTrace_ = new QLabel(pager);
    shownTrace_->setObjectName("ShownTrace");
    auto* resetZoom = Button("ResetZoom", "Reset zoom", pager);
    auto* saveCsv = Button("SaveCsv", "Save CSV...", pager);
    auto* savePng = Button("SavePng", "Save PNG...", pager);
    // The casts give the initializer list one element type, QWidget*.
    for (QWidget* widget : {static_cast<QWidget*>(previous), static_cast<QWidget*>(next),
                            static_cast<QWidget*>(shownTrace_)})
        pagerRow->addWidget(widget);
    pagerRow->addStretch();
    for (QPushButton* button : {resetZoom, saveCsv, savePng}) pagerRow->addWidget(button);
    // Previous pages by -1 and next by +1 through the same session call the chart uses.
    connect(previous, &QPushButton::clicked, this, [this] { store_.Page(kind_, -1); });
    connect(next, &QPushButton::clicked, this, [this] { store_.Page(kind_, +1); });
    // Reset zoom acts on the chart alone, without the session.
    connect(resetZoom, &QPushButton::clicked, chart_, &TraceChartView::ResetZoom);
    connect(saveCsv, &QPushButton::clicked, this, &TraceWindow::SaveCsvClick);
    connect(savePng, &QPushButton::clicked, this, &TraceWindow::SavePngClick);

    // All of it scrolls on a screen too small for it (a scale factor of 2).
    auto* content = new QWidget;
    auto* top = new QHBoxLayout;
    // The chart takes the spare width, since the overlay column has a fixed width.
    top->addWidget(chart_, 1);
    top->addWidget(BuildOverlayColumn());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    layout->addWidget(pager);
    layout->addWidget(BuildLimitGroup());
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new FittingScrollArea(content, "Trace window", this));
    NameControls(this);
    resize(kOpeningWidth, kOpeningHeight);
}

QWidget* TraceWindow::BuildOverlayColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel("Overlay kept traces:", column);
    overlayList_ = new QListWidget(column);
    overlayList_->setObjectName("TraceOverlay");
    overlayList_->setToolTip("Check a kept trace to draw it over the curve in its own colour");
    caption->setBuddy(overlayList_);
    layout->addWidget(caption);
    layout->addWidget(overlayList_, 1);
    // Wide enough for the longest entry beside its check box.
    const int entryWidth = overlayList_->fontMetrics().horizontalAdvance(kWidestKeptTrace);
    // An entry 220 pixels wide gives 220 + 60 = 280, which beats the 250 floor, so the column is
    // 280 pixels wide.
    column->setFixedWidth(std::max(kOverlayListWidth, entryWidth + kOverlayListMargin));
    // itemChanged also fires for text, data and colour changes, so RenderOverlayList blocks the
    // list's signals while it edits items.
    connect(overlayList_, &QListWidget::itemChanged, this, &TraceWindow::OnOverlayItemChanged);
    return column;
}

QWidget* TraceWindow::BuildLimitGroup() {
    auto* group = new QGroupBox("Plot parameters", this);
    auto* grid = new QGridLayout(group);
    int at = 0;
    for (const PlotLimitEdit& limit : PlotLimitEdits(kind_)) {
        auto* caption = new QLabel(Text(limit.caption), group);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(Text(limit.edit));
        edit->setReadOnly(true);
        caption->setBuddy(edit);
        // Limit number 5 goes to row 1, with its caption in grid column 2 and its edit in column
        // 3.
        const int row = at / kLimitColumns;
        const int column = at % kLimitColumns * 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1);
        ++at;
    }
    // The original draws nothing with these; the limits are drawn as they arrive.
    const int buttonRow = (at + kLimitColumns - 1) / kLimitColumns;
    int column = 0;
    for (const PlotButton& plot : TextsOf(kind_).plotButtons)
        grid->addWidget(Button(plot.name, plot.caption, group), buttonRow, column++ * 2, 1, 2);
    return group;
}

void TraceWindow::showEvent(QShowEvent* event) {
    // Rendered before the base show handling, so the window's first appearance shows current data.
    Render();
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

void TraceWindow::Render() {
    RenderOverlayList();
    // Edits are found by object name, and a limit with no edit is skipped.
    for (const PlotLimitEdit& limit : PlotLimitEdits(kind_))
        if (auto* edit = findChild<QLineEdit*>(Text(limit.edit)))
            edit->setText(Text(store_.LimitText(limit.edit).value_or(std::string())));
    RenderCurve();
}

void TraceWindow::RenderCurve() {
    const ShownTrace& shown = store_.shown(kind_);
    chart_->SetValues(shown.plot.values);
    // When nothing is plotted, the bottom axis keeps whatever title it has.
    if (shown.plotted) chart_->bottomAxis().setTitleText(Text(shown.plot.bottomCaption));
    shownTrace_->setText(Text(shown.title));
    RenderOverlays();
}

// The kept traces checked, each in its group's colour, and the limit lines;
// the home ranges take in all of them.
void TraceWindow::RenderOverlays() {
    const TraceTableModel& table = store_.table(kind_);
    const ShownTrace& shown = store_.shown(kind_);
    std::vector<TraceChartView::Overlay> overlays;
    std::vector<double> bottomLevels;
    std::vector<double> leftLevels;
    for (const int group : overlaid_) {
        TraceTableModel::Replot replot = table.ReplotGroup(group);
        // A group that cannot be replotted is left out of the drawing but stays checked in
        // overlaid_.
        if (replot.outcome != TraceTableModel::Replot::Outcome::Plotted) continue;
        // From the overlays, the time axis collects only their end, and the value axis collects
        // both their lowest and highest values.
        bottomLevels.push_back(replot.plot.bottom.max);
        leftLevels.push_back(replot.plot.left.min);
        leftLevels.push_back(replot.plot.left.max);
        overlays.push_back({Text(KeptTraceText(table, group)), QColor::fromRgb(OverlayColour(group)),
                            std::move(replot.plot.values)});
    }
    const std::vector<LimitLine> lines =
        LimitLines(kind_, [this](std::string_view edit) { return store_.LimitText(edit); });
    // Limit levels join the value axis levels, so the home view shows every limit line.
    for (const LimitLine& line : lines) leftLevels.push_back(line.level);
    chart_->SetOverlays(overlays);
    chart_->SetLimitLines(lines);
    chart_->SetHomeRanges(Covering(shown.plot.bottom, bottomLevels), Covering(shown.plot.left, leftLevels));
}

// The entries are changed in place: a stream of traces changes one or two of
// them each time, and only those are drawn again.
void TraceWindow::RenderOverlayList() {
    // Without the blocker, setCheckState on a new item would reach OnOverlayItemChanged mid-update
    // and redraw the overlays for each entry.
    const QSignalBlocker quiet(overlayList_);
    const std::vector<KeptTrace> kept = KeptTraces(store_.table(kind_));
    // Surplus entries are taken from the end. takeItem hands the item over, and unique_ptr deletes
    // it.
    while (overlayList_->count() > static_cast<int>(kept.size())) {
        const std::unique_ptr<QListWidgetItem> taken(overlayList_->takeItem(overlayList_->count() - 1));
    }
    for (std::size_t row = 0; row < kept.size(); ++row) {
        QListWidgetItem* item = overlayList_->item(static_cast<int>(row));
        const bool fresh = !item;
        if (fresh) {
            item = new QListWidgetItem(overlayList_);
            // A new entry can be checked by the user, and its check box appears once setCheckState
            // runs below.
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        const int group = kept[row].group;
        const QString text = Text(kept[row].text);
        // Check state follows overlaid_ by group, so a group keeps its check when its entry moves
        // to another row.
        const Qt::CheckState check = overlaid_.count(group) ? Qt::Checked : Qt::Unchecked;
        const QColor colour = QColor::fromRgb(OverlayColour(group));
        if (item->text() != text) item->setText(text);
        // Each property is set only when it differs, so entries that did not change are not
        // redrawn.
        if (item->data(kGroupRole) != QVariant(group)) item->setData(kGroupRole, group);
        if (fresh || item->checkState() != check) item->setCheckState(check);  // a new one gets its box
        if (item->foreground().color() != colour) item->setForeground(colour);
    }
}

void TraceWindow::OnOverlayItemChanged(QListWidgetItem* item) {
    const int group = item->data(kGroupRole).toInt();
    // Keeps overlaid_ in step with the list, keyed by the group stored in the item, not by its
    // row.
    if (item->checkState() == Qt::Checked) overlaid_.insert(group);
    else overlaid_.erase(group);
    // Only overlays and home ranges are redrawn. The shown curve stays as it is.
    RenderOverlays();
}

void TraceWindow::SetOverlaid(int group, bool overlaid) {
    for (int row = 0; row < overlayList_->count(); ++row) {
        QListWidgetItem* item = overlayList_->item(row);
        // The list's signals are not blocked here, so a check that changes reaches
        // OnOverlayItemChanged, which updates overlaid_ and redraws. A group with no entry changes
        // nothing.
        if (item->data(kGroupRole).toInt() == group) item->setCheckState(overlaid ? Qt::Checked : Qt::Unchecked);
    }
}

void TraceWindow::WriteFile(const QString& file, const QByteArray& bytes) {
    QString error;
    // Any write error is shown with the file name and the reason WriteWholeFile reports.
    if (!WriteWholeFile(file, bytes, &error))
        prompts_.ErrorBox(this, QString("Unable to save the trace to %1:\n%2").arg(file, error));
}

void TraceWindow::SaveCsvClick() {
    const ShownTrace& shown = store_.shown(kind_);
    // Nothing plotted means nothing to save, so no file dialog opens.
    if (shown.plot.values.empty()) {
        prompts_.ErrorBox(this, "No trace to save");
        return;
    }
    const QString file = prompts_.SaveFileName(this, "Save trace as CSV", QString(), kCsvFilter, "csv");
    // An empty file name means the dialog was cancelled.
    if (file.isEmpty()) return;
    // The CSV text is built from the raw values, the plotted values and the time step of the shown
    // trace.
    WriteFile(file, QByteArray::fromStdString(TraceCsvText(shown.rawValues, shown.plot.values, shown.timeStep)));
}

void TraceWindow::SavePngClick() {
    const QString file = prompts_.SaveFileName(this, "Save chart as PNG", QString(), kPngFilter, "png");
    if (file.isEmpty()) return;
    QByteArray bytes;
    // The image is encoded into memory first, so a failed encoding is reported before any file is
    // touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Grabs the chart as it is drawn now, with its zoom and overlays.
    if (!chart_->grab().toImage().save(&buffer, "PNG")) {
        prompts_.ErrorBox(this, QString("Unable to save the trace to %1:\nthe chart could not be drawn").arg(file));
        return;
    }
    WriteFile(file, bytes);
}

}  // namespace vantrel
