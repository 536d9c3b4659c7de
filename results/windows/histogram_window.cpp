/*
 * The histogram dialog is built empty and filled by Fill, which decodes the kept histogram data,
 * asks LayOutHistogram for the axis spans and limit places, refills the single red bar set and the
 * category axis, and shows or hides the two dashed limit lines. Sigma and mean labels sit above
 * the chart and the limits text below it. Fill can run again on the same dialog, because bars,
 * axis labels and lines are cleared before they are refilled.
 */
#include "results/windows/histogram_window.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <utility>

#include "results/histogram.h"
#include "results/tightening_result.h"
#include "session/windows/accessible_names.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr int kChartMinimumWidth = 320;
constexpr int kChartMinimumHeight = 180;
constexpr int kPreferredWidth = 760;
constexpr int kPreferredHeight = 520;
constexpr int kValueCharacters = 12;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* ValueLabel(const char* name, QWidget* parent) {
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for twelve zeros, so the row does not shift as the values change length.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(kValueCharacters, QLatin1Char('0'))));
    return value;
}

QLineSeries* LimitLine(const char* name, QChart& chart) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setObjectName(name);
    QPen pen(Qt::blue);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    // Hidden until Fill gives it a place.
    line->setVisible(false);
    // Added now, so the axis loop in the constructor attaches it along with the bars.
    chart.addSeries(line);
    return line;
}

QString LimitsText(const std::optional<HistogramBand>& band, const HistogramAxes& axes) {
    if (!band) return "No tolerance limits known";
    QString text = QString("%1: %2 to %3")
                       .arg(Text(band->source), Text(FormatHundredths(band->limits.lowHundredths)),
                            Text(FormatHundredths(band->limits.highHundredths)));
    // Added when either limit has no place on the class scale within kLimitReach of the bars, and
    // so is not drawn.
    if (!axes.lowLine || !axes.highLine) text += " (not all of them near the classes shown)";
    return text;
}

}  // namespace

ThistogramForm::ThistogramForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("ThistogramForm");
    setWindowTitle("Histogram");

    auto* chart = new QChart;
    chart->legend()->hide();
    series_ = new QBarSeries;
    series_->setObjectName("Series1");
    series_->setLabelsVisible(false);
    bars_ = new QBarSet(QString());
    bars_->setColor(Qt::red);
    bars_->setBorderColor(Qt::red);
    series_->append(bars_);
    chart->addSeries(series_);
    lowLimit_ = LimitLine("LowLimit", *chart);
    highLimit_ = LimitLine("HighLimit", *chart);

    // Classes stand at 0 to 8 on this scale, labelled with their positions, so
    // the tolerance lines can stand between and beyond them.
    classAxis_ = new QCategoryAxis;
    classAxis_->setObjectName("ClassAxis");
    // Each label sits on its value, so the label of class k stands under its bar at k.
    classAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    countAxis_ = new QValueAxis;
    countAxis_->setObjectName("CountAxis");
    countAxis_->setLabelFormat("%d");
    chart->addAxis(classAxis_, Qt::AlignBottom);
    chart->addAxis(countAxis_, Qt::AlignLeft);
    // Every series must be added before this loop; one added later would have no axes.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(classAxis_);
        series->attachAxis(countAxis_);
    }

    chart_ = new QChartView(chart);
    chart_->setObjectName("Chart1");
    chart_->setAccessibleName("Histogram chart");
    chart_->setMinimumSize(kChartMinimumWidth, kChartMinimumHeight);
    chart_->setRenderHint(QPainter::Antialiasing);

    // The values above the chart, so that the chart alone gives way on a small
    // screen (a scale factor of 2) and nothing needs to scroll.
    auto* values = new QHBoxLayout;
    sigma_ = ValueLabel("Sigma", this);
    mean_ = ValueLabel("Xbar", this);
    // The buddy ties each caption to its value for keyboard and accessibility use.
    for (const auto& [caption, value] : {std::pair{"Sigma : ", sigma_}, std::pair{"X-bar :", mean_}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(value);
        values->addWidget(label);
        values->addWidget(value);
    }
    values->addStretch();
    limits_ = ValueLabel("Limits", this);
    // Wraps, so a long source text cannot widen the dialog.
    limits_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(chart_, 1);
    layout->addWidget(limits_);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(kPreferredWidth, kPreferredHeight);
    NameControls(this);
    // Set after NameControls, so this is the name that stays.
    limits_->setAccessibleName("Tolerance limits");
}

void ThistogramForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepOnScreen(*this);
}

void ThistogramForm::Fill(std::string_view keptData, const std::optional<HistogramBand>& band) {
    const Histogram histogram = DecodeHistogram(keptData);
    // An unknown type leaves the previous title in place.
    if (const auto caption = HistogramCaption(histogram.type)) setWindowTitle(Text(*caption));
    sigma_->setText(Text(HistogramSigmaText(histogram)));
    mean_->setText(Text(HistogramMeanText(histogram)));
    sigma_->setAccessibleDescription(sigma_->text());
    mean_->setAccessibleDescription(mean_->text());

    const HistogramAxes axes = LayOutHistogram(histogram, band ? std::optional(band->limits) : std::nullopt);
    QList<qreal> heights;
    for (const int frequency : histogram.frequencies) heights << frequency;
    // The old bars go first, because append alone would add to them.
    bars_->remove(0, bars_->count());
    bars_->append(heights);

    // The old labels go first; otherwise labels from an earlier fill would remain beside the new
    // ones.
    for (const QString& label : classAxis_->categoriesLabels()) classAxis_->remove(label);
    classAxis_->setRange(axes.classMin, axes.classMax);
    // The first category then starts at the left edge of the widened scale.
    classAxis_->setStartValue(axes.classMin);
    const auto labels = ClassLabels(histogram);
    for (std::size_t k = 0; k < labels.size(); ++k) classAxis_->append(Text(labels[k]), static_cast<qreal>(k));
    countAxis_->setRange(axes.countMin, axes.countMax);
    // Nice numbers can raise the axis top above countMax, which DrawLimit allows for.
    countAxis_->applyNiceNumbers();

    DrawLimit(*lowLimit_, axes.lowLine, axes);
    DrawLimit(*highLimit_, axes.highLine, axes);
    limits_->setText(LimitsText(band, axes));
    limits_->setAccessibleDescription(limits_->text());
}

void ThistogramForm::DrawLimit(QLineSeries& line, const std::optional<double>& place, const HistogramAxes& axes) {
    line.setVisible(place.has_value());
    if (!place) {
        // Cleared, so a line from an earlier fill does not remain in the series.
        line.clear();
        return;
    }
    // The line reaches the axis top even after nice numbers raised it: if countMax is 7 and the
    // axis was rounded up to 8, the line runs to 8.
    const double top = std::max(axes.countMax, countAxis_->max());
    line.replace(QList<QPointF>{{*place, axes.countMin}, {*place, top}});
}

}  // namespace vantrel
