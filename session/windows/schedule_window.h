#pragma once
// TSeqScheduleForm, "MID Sequence Schedule": the grid of recorded telegrams
// the engine plays back. Row 0 holds the headers, every further row one
// telegram, and the grid always ends with one empty row. Every change of the
// grid is published to the schedule the engine reads, so the engine never
// touches the widget.
#include <QStringList>
#include <QWidget>
#include <vector>

#include "protocol/schedule.h"

class QMenu;
class QTableWidget;
class QTableWidgetItem;

namespace vantrel {

class UserPrompts;

// The number a MID, revision or reply cell stands for: leading decimal digits
// after optional blanks and sign ("0043" is 43); a text that is no number is 0.
int CellNumber(const QString& text);
// One telegram row of the grid (columns 0 to 4) as the engine plays it, and back.
PlaybackRow PlaybackRowOf(const QStringList& cells);
QStringList CellsOf(const PlaybackRow& row);

class TSeqScheduleForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    static constexpr int kRowColumns = 5;  // MID, revision, data, pause, reply

    TSeqScheduleForm(UserPrompts& prompts, ScheduleSnapshot& schedule, QWidget* parent = nullptr);

    // A recorded telegram: written into the empty last row, then a new empty row.
    void AddRow(int mid, int revision, const QString& data, const QString& pause, int expectedReply);
    // Grid rows, the header and the empty last row included.
    int rowCount() const;
    QString cell(int row, int column) const;
    // The telegram rows as the engine gets them.
    std::vector<PlaybackRow> rows() const;
    QTableWidget* grid() const { return grid_; }
    QMenu* popupMenu() const { return popup_; }
    // Hands the telegram rows to the engine's schedule.
    void Publish();

    void FormActivate();
    void Clear1Click();
    void Modifydata1Click();
    void Save1Click();
    void Load1Click();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void WriteHeaders();
    void ShowPopup(const QPoint& at);
    void StringGrid1SetEditText(QTableWidgetItem* item);
    // Replaces every telegram row, keeping the header and the empty last row.
    void SetRows(const std::vector<PlaybackRow>& rows);
    void SetCell(int row, int column, const QString& text);
    bool RowEmpty(int row) const;
    void FitToGrid();

    UserPrompts& prompts_;
    ScheduleSnapshot& schedule_;
    QTableWidget* grid_ = nullptr;
    QMenu* popup_ = nullptr;
};

}  // namespace vantrel
