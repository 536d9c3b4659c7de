/*
 * Draws a float curve against its sample numbers in a QChart with two value axes, and can add
 * overlay curves and dashed horizontal limit lines. It turns wheel, drag, double-click and key
 * input into zoom, pan, reset and page requests. Every range change goes through ShowRanges, which
 * passes both ranges through SafeAxisRange, sets the axes and then re-stretches the limit lines to
 * the new width. The home ranges from SetHomeRanges are what ResetZoom restores, and they also set
 * the narrowest width a zoom may reach. A drag keeps its state in dragging_ and dragFrom_ from
 * press through move to release.
 */
#include "results/windows/trace_chart_view.h"

#include <QChart>
#include <QImage>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "results/windows/trace_chart_math.h"

namespace vantrel {
namespace {

// One wheel notch (120 units of angleDelta) scales the shown width by 0.8, so two notches give
// 0.64 and one notch back gives 1.25; the + and - keys use the same step.
constexpr double kWheelZoomPerNotch = 0.8;
// The arrow keys move the time axis by a tenth of its current width, so 1 unit on a range of
// 0..10.
constexpr double kKeyPanShare = 0.1;
// Zooming stops where single-precision samples would no longer tell points apart.
constexpr double kNarrowestShareOfHome = 1e-4;
// Limit lines reach a view's width beyond either side of it, so a drag never shows their ends; no
// further, or the dashes would be too many to draw and the pen falls back to a solid line.
constexpr double kLimitLineReach = 1;
// The marker image and the series' marker size both use this value, so the square matches the
// marker slot.
constexpr int kMarkerSize = 3;
const QColor kCurveColour(0x1f, 0x4e, 0x9c);
const QColor kLimitColour(0xc0, 0x30, 0x30);

// The "rectangle pointers" of the curve: one small filled square per sample.
QImage SquareMarker(const QColor& colour) {
    QImage marker(kMarkerSize, kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    marker.fill(colour);
    return marker;
}

QList<QPointF> PointsOf(std::span<const float> values) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(values.size()));
    // x is the sample index and y the value widened to double, so {2.5, 3.0} becomes (0, 2.5) and
    // (1, 3.0).
    for (std::size_t k = 0; k < values.size(); ++k) points.append(QPointF(static_cast<double>(k), values[k]));
    return points;
}

// This is the range the axis shows now, not the home range.
AxisRange RangeOf(const QValueAxis& axis) { return {axis.min(), axis.max()}; }

}  // namespace

// The view owns the chart it is made with.
TraceChartView::TraceChartView(QWidget* parent) : QChartView(new QChart, parent) {
    // Animation is off so each wheel step or drag move shows at once. The rubber band and drag
    // mode are off because this class does its own panning. StrongFocus lets the key handling
    // below receive keys.
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setFocusPolicy(Qt::StrongFocus);
    setDragMode(QGraphicsView::NoDrag);

    // The axes must exist before AddSeries runs, because it attaches every series to both of them.
    bottom_ = new QValueAxis(chart);
    left_ = new QValueAxis(chart);
    bottom_->setObjectName("BottomAxis");
    left_->setObjectName("LeftAxis");
    chart->addAxis(bottom_, Qt::AlignBottom);
    chart->addAxis(left_, Qt::AlignLeft);

    series_ = AddSeries(QString(), QPen(kCurveColour, 1.5));
    series_->setObjectName("Series1");
    series_->setPointsVisible(true);
    series_->setMarkerSize(kMarkerSize);
    // The light marker draws the square image in place of the default point marker.
    series_->setLightMarker(SquareMarker(kCurveColour));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // These defaults stay until the caller sets its own home ranges. SetHomeRanges also shows them
    // at once.
    SetHomeRanges(SafeAxisRange(0, 10), SafeAxisRange(0, 1));
    // With no overlays or limit lines yet, the legend starts hidden.
    UpdateLegend();
}

QLineSeries* TraceChartView::AddSeries(const QString& name, const QPen& pen) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    chart()->addSeries(series);  // the chart owns it from here
    series->attachAxis(bottom_);
    series->attachAxis(left_);
    return series;
}

// The whole point list is swapped in one call. The axis ranges are left as they are.
void TraceChartView::SetValues(std::span<const float> values) { series_->replace(PointsOf(values)); }

void TraceChartView::SetOverlays(const std::vector<Overlay>& overlays) {
    // removeSeries hands the series back to the caller, so each one is deleted later from the
    // event loop.
    for (QLineSeries* series : overlays_) {
        chart()->removeSeries(series);
        series->deleteLater();
    }
    overlays_.clear();
    for (const Overlay& overlay : overlays) {
        QLineSeries* series = AddSeries(overlay.name, QPen(overlay.colour, 1.5));
        series->replace(PointsOf(overlay.values));
        overlays_.push_back(series);
    }
    UpdateLegend();
}

void TraceChartView::SetLimitLines(const std::vector<LimitLine>& lines) {
    // The lines are compared pairwise in order, and levels by exact equality. The same lines given
    // in another order count as a change.
    const auto unchanged = [&] {
        if (lines.size() != limitLines_.size()) return false;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (limitLines_[i]->name() != QString::fromStdString(lines[i].name) || limitLevels_[i] != lines[i].level)
                return false;
        return true;
    };
    // When the lines are unchanged, the series stay as they are and are not removed and re-added.
    if (unchanged()) return;
    for (QLineSeries* series : limitLines_) {
        chart()->removeSeries(series);
        series->deleteLater();
    }
    limitLines_.clear();
    limitLevels_.clear();
    for (const LimitLine& line : lines) {
        QPen pen(kLimitColour, 1.2, Qt::DashLine);
        limitLines_.push_back(AddSeries(QString::fromStdString(line.name), pen));
        limitLevels_.push_back(line.level);
    }
    // The new series have no points until they are stretched over the current view.
    StretchLimitLines();
    UpdateLegend();
}

void TraceChartView::StretchLimitLines() {
    const AxisRange shown = bottomRange();
    // For a shown range of 0..10, reach is 10, so each line runs from x = -10 to x = 20 at its
    // level.
    const double reach = (shown.max - shown.min) * kLimitLineReach;
    for (std::size_t i = 0; i < limitLines_.size(); ++i) {
        const double level = limitLevels_[i];
        limitLines_[i]->replace(QList<QPointF>{{shown.min - reach, level}, {shown.max + reach, level}});
    }
}

// The legend names the curves only when there is more than the one curve.
void TraceChartView::UpdateLegend() { chart()->legend()->setVisible(!overlays_.empty() || !limitLines_.empty()); }

void TraceChartView::SetHomeRanges(AxisRange bottom, AxisRange left) {
    // The ranges are made safe here so that the zoom limit in ZoomAround is worked out from a
    // valid width.
    homeBottom_ = SafeAxisRange(bottom.min, bottom.max);
    homeLeft_ = SafeAxisRange(left.min, left.max);
    ResetZoom();
}

void TraceChartView::ResetZoom() { ShowRanges(homeBottom_, homeLeft_); }

void TraceChartView::ShowRanges(AxisRange bottom, AxisRange left) {
    // Zoom and pan results are normalised again here, so the axes only get ranges that
    // SafeAxisRange accepts.
    bottom = SafeAxisRange(bottom.min, bottom.max);
    left = SafeAxisRange(left.min, left.max);
    bottom_->setRange(bottom.min, bottom.max);
    left_->setRange(left.min, left.max);
    StretchLimitLines();
}

AxisRange TraceChartView::bottomRange() const { return RangeOf(*bottom_); }
AxisRange TraceChartView::leftRange() const { return RangeOf(*left_); }

void TraceChartView::ZoomAround(QPointF value, double factor, bool bothAxes) {
    // The narrowest allowed width is a 1e-4 share of the home width, so 0.001 for a home range of
    // 0..10. Without bothAxes the vertical range stays as it is.
    const AxisRange bottom = ZoomedAround(bottomRange(), value.x(), factor,
                                          (homeBottom_.max - homeBottom_.min) * kNarrowestShareOfHome);
    const AxisRange left = bothAxes ? ZoomedAround(leftRange(), value.y(), factor,
                                                   (homeLeft_.max - homeLeft_.min) * kNarrowestShareOfHome)
                                    : leftRange();
    ShowRanges(bottom, left);
}

void TraceChartView::Pan(double shareOfWidth, double shareOfHeight) {
    ShowRanges(Panned(bottomRange(), shareOfWidth), Panned(leftRange(), shareOfHeight));
}

QPointF TraceChartView::ValueAt(QPointF viewportPoint) const {
    // The point goes from viewport to scene, then to chart item coordinates, then to axis values
    // through series_, which is attached to both axes.
    const QPointF inChart = chart()->mapFromScene(mapToScene(viewportPoint.toPoint()));
    return chart()->mapToValue(inChart, series_);
}

void TraceChartView::wheelEvent(QWheelEvent* event) {
    // Fractional deltas give fractional notches: 60 units is half a notch, giving a factor of
    // sqrt(0.8), about 0.894. A delta of zero, such as a purely horizontal scroll, is ignored so
    // the event can pass on.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    const bool bothAxes = event->modifiers() & Qt::ControlModifier;
    ZoomAround(ValueAt(event->position()), std::pow(kWheelZoomPerNotch, notches), bothAxes);
    event->accept();
}

void TraceChartView::mousePressEvent(QMouseEvent* event) {
    // Buttons other than the left one keep the base class behaviour.
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

// Horizontal panning; with Ctrl held the value axis follows as well.
void TraceChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    // Both points are mapped with the ranges as they are before this step's pan. dragFrom_ then
    // moves on, so each move event pans only by its own increment.
    const QPointF from = ValueAt(dragFrom_);
    const QPointF to = ValueAt(event->position());
    dragFrom_ = event->position();
    const AxisRange bottom = bottomRange();
    const AxisRange left = leftRange();
    // This is the drag as a share of the visible width. It is negative when the cursor moves
    // toward larger x.
    const double shareX = (from.x() - to.x()) / (bottom.max - bottom.min);
    const double shareY = event->modifiers() & Qt::ControlModifier ? (from.y() - to.y()) / (left.max - left.min) : 0;
    // Results that are not finite, such as those from a division by a zero width, skip the pan.
    if (std::isfinite(shareX) && std::isfinite(shareY)) Pan(shareX, shareY);
    event->accept();
}

void TraceChartView::mouseReleaseEvent(QMouseEvent* event) {
    // A release that does not end a left-button drag goes to the base class.
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    unsetCursor();
    event->accept();
}

// A double click with any button returns to the home ranges.
void TraceChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    ResetZoom();
    event->accept();
}

void TraceChartView::keyPressEvent(QKeyEvent* event) {
    // The centre is in axis values, so + and - zoom around the middle of the current view.
    const QPointF centre((bottomRange().min + bottomRange().max) / 2, (leftRange().min + leftRange().max) / 2);
    switch (event->key()) {
        case Qt::Key_PageUp: emit pageRequested(-1); break;
        case Qt::Key_PageDown: emit pageRequested(+1); break;
        case Qt::Key_Home: ResetZoom(); break;
        case Qt::Key_Plus: ZoomAround(centre, kWheelZoomPerNotch, event->modifiers() & Qt::ControlModifier); break;
        case Qt::Key_Minus: ZoomAround(centre, 1 / kWheelZoomPerNotch, event->modifiers() & Qt::ControlModifier); break;
        case Qt::Key_Left: Pan(-kKeyPanShare, 0); break;
        case Qt::Key_Right: Pan(kKeyPanShare, 0); break;
        // Keys not handled here go to the base class and return without the accept below.
        default: QChartView::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace vantrel
