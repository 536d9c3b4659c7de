#pragma once
// The chart of a trace window: one curve drawn at x = sample number, other
// kept traces laid over it, the plot limits as dashed lines across it. The
// user zooms with the wheel around the cursor (the time axis; with Ctrl both
// axes), pans by dragging, returns to the whole trace by a double click or
// Home, and asks for the previous or next kept trace with Page Up and Page
// Down. The axes never take a range that is not finite or is empty.
#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <span>
#include <vector>

#include "results/trace_plot.h"
#include "results/windows/trace_limit_lines.h"

class QLineSeries;
class QValueAxis;

namespace vantrel {

class TraceChartView : public QChartView {
    Q_OBJECT
public:
    explicit TraceChartView(QWidget* parent = nullptr);

    QLineSeries& series() { return *series_; }
    QValueAxis& bottomAxis() { return *bottom_; }
    QValueAxis& leftAxis() { return *left_; }

    // The curve: value k at x = k, filled in one call.
    void SetValues(std::span<const float> values);

    struct Overlay {
        QString name;
        QColor colour;
        std::vector<float> values;
    };
    // Replaces the curves laid over the main one.
    void SetOverlays(const std::vector<Overlay>& overlays);
    void SetLimitLines(const std::vector<LimitLine>& lines);

    // The ranges a reset returns to; the view shows them at once.
    void SetHomeRanges(AxisRange bottom, AxisRange left);
    void ResetZoom();
    AxisRange bottomRange() const;
    AxisRange leftRange() const;

    // factor < 1 zooms in around the value point (in axis values).
    void ZoomAround(QPointF value, double factor, bool bothAxes);
    // Moves the view by shares of its width and height.
    void Pan(double shareOfWidth, double shareOfHeight);

signals:
    // -1 for the previous kept trace, +1 for the next.
    void pageRequested(int step);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowRanges(AxisRange bottom, AxisRange left);
    void StretchLimitLines();
    void UpdateLegend();
    QLineSeries* AddSeries(const QString& name, const QPen& pen);
    // The axis values under a point of the viewport.
    QPointF ValueAt(QPointF viewportPoint) const;

    QLineSeries* series_ = nullptr;
    QValueAxis* bottom_ = nullptr;
    QValueAxis* left_ = nullptr;
    std::vector<QLineSeries*> overlays_;
    std::vector<QLineSeries*> limitLines_;
    std::vector<double> limitLevels_;
    AxisRange homeBottom_;
    AxisRange homeLeft_;
    bool dragging_ = false;
    QPointF dragFrom_;
};

}  // namespace vantrel
