#pragma once
// TAngleCurveTable "Trace Table Angle" and TTorqueCurveTable "Trace Table
// Torque": a view of the trace table of one kind. Above the grid the edits of
// the newest trace, below it "Reset Table". Choosing row 1 of a group's first
// column re-plots that group with its own samples and coefficients; a table
// cell typed into that is no whole number refuses the re-plot with an error box.
//
// The table belongs to the session; the window only shows it. Showing the
// window changes nothing of the table, so the next trace goes into the group
// it would have gone into anyway.
#include <QString>
#include <QWidget>
#include <bitset>
#include <chrono>
#include <map>
#include <string>

#include "results/trace_groups.h"
#include "results/windows/trace_plot_metatype.h"
#include "session/windows/paced_refresh.h"

class QLineEdit;
class QModelIndex;

namespace vantrel {

class CellChoosingView;
class TraceTableModelAdapter;
class UserPrompts;

class TraceTableWindow : public QWidget {
    Q_OBJECT
public:
    // The kind of the table decides the window: angle or torque.
    TraceTableWindow(TraceTableModel& model, UserPrompts& prompts, QWidget* parent = nullptr);

    // After the session wrote a trace into the table (TraceTableModel::Write).
    // A shown table redraws a stream of traces a few times a second.
    void GroupWritten(int group);

    // Empties every cell below the headers; the next trace goes into group 1.
    void BResetTableClick();
    // The user chose a cell, in table coordinates (row 0 the headers, column 0 the labels).
    void ValuesSelectCell(int row, int column);

    TraceTableModelAdapter& adapter() const { return *adapter_; }
    CellChoosingView& values() const { return *values_; }
    QString editText(const QString& name) const;

signals:
    // A group re-plotted: the trace window of the kind draws it and shows itself.
    void replotRequested(const vantrel::TracePlot& plot);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildEdits();
    void ShowEdits();
    void ShowWrittenGroups();
    void ChooseCell(const QModelIndex& index);

    TraceTableModel& model_;
    UserPrompts& prompts_;
    TraceTableModelAdapter* adapter_;
    CellChoosingView* values_;
    std::map<std::string, QLineEdit*, std::less<>> edits_;
    static constexpr std::chrono::milliseconds kRefreshInterval{250};
    std::bitset<TraceTableModel::kGroups + 1> written_;  // by group number, not shown yet
    PacedRefresh refresh_;
};

}  // namespace vantrel
