#pragma once
// TAngleTrace and TTorqueTrace: the trace chart of one kind, the plot
// parameters of MID 0901 below it, a list of the kept traces to lay over the
// curve, stepping through them, and export of the shown trace as CSV or PNG.
// One class for both kinds, configured by a table. It renders the session's
// trace store; it holds no trace of its own.
#include <QWidget>
#include <set>

#include "results/trace_texts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vantrel {

class TraceChartView;
class TraceSession;
class UserPrompts;

class TraceWindow : public QWidget {
    Q_OBJECT
public:
    TraceWindow(TraceKind kind, TraceSession& store, UserPrompts& prompts, QWidget* parent = nullptr);

    TraceKind kind() const { return kind_; }
    TraceChartView& chartView() { return *chart_; }

    // Everything from the store: curve, overlays, limits and the list of kept traces.
    void Render();

    // Checks or unchecks a kept trace in the overlay list.
    void SetOverlaid(int group, bool overlaid);

    void SaveCsvClick();
    void SavePngClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildLimitGroup();
    QWidget* BuildOverlayColumn();
    void RenderCurve();
    void RenderOverlayList();
    void RenderOverlays();
    void FitHomeRanges();
    void OnOverlayItemChanged(QListWidgetItem* item);
    void WriteFile(const QString& file, const QByteArray& bytes);

    TraceKind kind_;
    TraceSession& store_;
    UserPrompts& prompts_;
    TraceChartView* chart_ = nullptr;
    QLabel* shownTrace_ = nullptr;
    QListWidget* overlayList_ = nullptr;
    std::set<int> overlaid_;  // the checked groups
};

}  // namespace vantrel
