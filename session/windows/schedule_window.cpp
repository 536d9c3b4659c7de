/*
 * Keeps a grid of telegram rows: row 0 holds bold, non-editable headers, every further row one
 * telegram, and the last row stays empty to type into. Each change ends in Publish: user edits,
 * AddRow, Clear and Load all do, and SetRows leaves it to its caller. Publish turns the rows
 * between the header and the empty last row into PlaybackRow values and hands them to the
 * ScheduleSnapshot the engine reads. Grid changes made in code run under a QSignalBlocker, so
 * itemChanged reaches StringGrid1SetEditText only for user edits. Editing starts switched off and
 * is switched on by a click, a mouse press or "Modify data". Save and Load go through the schedule
 * serializer, the whole-file helpers and UserPrompts.
 */
#include "session/windows/schedule_window.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "session/schedule_file.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

// Headers exist only for the five telegram columns; WriteHeaders leaves the header cells of the
// two further columns of kColumns empty.
constexpr std::array<const char*, TSeqScheduleForm::kRowColumns> kHeaders = {"MID no", "Rev", "Data", "TimeToNextMID",
                                                                            "Response MID"};
// Pixel widths for all seven columns. FitToGrid adds them up to size the window, so a change here
// changes the window width.
constexpr std::array<int, TSeqScheduleForm::kColumns> kColumnWidths = {60, 40, 260, 120, 110, 40, 40};
// FitToGrid makes the window tall enough for this many rows of the grid's default row height, the
// header row included.
constexpr int kVisibleRows = 12;
constexpr const char* kFileFilter = "Schedule files (*.sched);;All files (*)";

// One popup action: its object name, its caption, the member of this window it calls, whether a
// separator goes before it, and a standard key, where UnknownKey means none.
struct MenuEntry {
    const char* name;
    const char* caption;
    void (TSeqScheduleForm::*handler)();
    bool separatorBefore;
    QKeySequence::StandardKey key;
};
// Only Save and Load get standard keys; Clear and Modify data are reached through the popup alone.
constexpr MenuEntry kMenu[] = {
    {"Clear1", "Clear", &TSeqScheduleForm::Clear1Click, false, QKeySequence::UnknownKey},
    {"Modifydata1", "Modify data", &TSeqScheduleForm::Modifydata1Click, false, QKeySequence::UnknownKey},
    {"Save1", "Save", &TSeqScheduleForm::Save1Click, true, QKeySequence::Save},
    {"Load1", "Load", &TSeqScheduleForm::Load1Click, false, QKeySequence::Open},
};

// Once switched on, these triggers also let any key typed into a selected cell start the editor,
// not only a double click.
constexpr QAbstractItemView::EditTriggers kEditing = QAbstractItemView::DoubleClicked |
                                                     QAbstractItemView::SelectedClicked |
                                                     QAbstractItemView::EditKeyPressed |
                                                     QAbstractItemView::AnyKeyPressed;

}  // namespace

// The whole trimmed text must be a base-10 integer that fits an int, or the result is 0. For
// example " 43 " gives 43, "0043" gives 43, and "4x" or "0x10" give 0.
int CellNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

PlaybackRow PlaybackRowOf(const QStringList& cells) {
    // A missing column reads as an empty text, so a short cell list yields zeros and empty fields
    // rather than an out-of-range access.
    auto at = [&](int column) { return column < cells.size() ? cells[column] : QString(); };
    PlaybackRow row;
    row.mid = CellNumber(at(0));
    row.revision = CellNumber(at(1));
    row.data = at(2).toStdString();
    // The pause stays text here; it is not read as a number.
    row.pause = at(3).toStdString();
    row.expectedReply = CellNumber(at(4));
    return row;
}

// The reverse of PlaybackRowOf over the five telegram columns. Numbers come back without padding,
// so a loaded "0043" shows as "43".
QStringList CellsOf(const PlaybackRow& row) {
    return {QString::number(row.mid), QString::number(row.revision), QString::fromStdString(row.data),
            QString::fromStdString(row.pause), QString::number(row.expectedReply)};
}

TSeqScheduleForm::TSeqScheduleForm(UserPrompts& prompts, ScheduleSnapshot& schedule, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), schedule_(schedule) {
    setObjectName("TSeqScheduleForm");
    setWindowTitle("MID Sequence Schedule");

    // Two rows to start with: the header row and the empty last row. rows() therefore yields
    // nothing until a telegram is added.
    grid_ = new QTableWidget(2, kColumns, this);
    grid_->setObjectName("StringGrid1");
    grid_->setAccessibleName("Schedule rows");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The cell editor comes on with "Modify data" or a click on the grid or window.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths come from kColumnWidths, whose size is kColumns, so the loop covers every entry.
    for (int column = 0; column < kColumns; ++column) grid_->setColumnWidth(column, kColumnWidths[column]);
    WriteHeaders();

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    for (const MenuEntry& entry : kMenu) {
        if (entry.separatorBefore) popup_->addSeparator();
        QAction* action = popup_->addAction(entry.caption, this, entry.handler);
        action->setObjectName(entry.name);
        // An entry without a standard key gets no shortcut and stays a menu item only.
        if (entry.key == QKeySequence::UnknownKey) continue;
        // The keys work without the menu open; the menu shows them.
        action->setShortcut(entry.key);
        addAction(action);
    }
    // With a custom policy, a right click emits customContextMenuRequested with a viewport
    // position, which ShowPopup maps to the screen.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &TSeqScheduleForm::ShowPopup);
    // The first click on a cell switches editing on for the rest of the window's life; nothing
    // switches it off again.
    connect(grid_, &QTableWidget::cellClicked, this, [this] { grid_->setEditTriggers(kEditing); });
    // itemChanged fires per edited cell. Updates made in code are hidden from it by the signal
    // blockers, so only user typing reaches StringGrid1SetEditText.
    connect(grid_, &QTableWidget::itemChanged, this, &TSeqScheduleForm::StringGrid1SetEditText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    // Sizing needs the column widths set above, so it runs after them.
    FitToGrid();
    // Publishing at once gives the engine an empty schedule matching the empty grid, instead of
    // whatever the snapshot held before.
    Publish();
}

void TSeqScheduleForm::FitToGrid() {
    // Width = both frame sides + one vertical scroll bar + 4 spare pixels + every column. With the
    // widths above the columns sum to 670, so a 1 px frame and a 16 px scroll bar give 692.
    int width = 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int column = 0; column < kColumns; ++column) width += grid_->columnWidth(column);
    // The height has no scroll bar or header allowance, since both headers are hidden and row 0 is
    // a grid row itself.
    const int height = 2 * grid_->frameWidth() + kVisibleRows * grid_->verticalHeader()->defaultSectionSize();
    resize(width, height);
    // Without a primary screen the window keeps its position and only the size is set.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Rewrites row 0 from scratch whenever the window is activated or the popup opens, so header cells
// always show the fixed texts. The blocker keeps this from publishing.
void TSeqScheduleForm::WriteHeaders() {
    const QSignalBlocker quiet(grid_);
    for (int column = 0; column < kColumns; ++column) {
        auto* item = new QTableWidgetItem(column < kRowColumns ? QString(kHeaders[column]) : QString());
        // The flags leave out ItemIsEditable, so the header row cannot be edited even after
        // editing has been switched on.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        grid_->setItem(0, column, item);
    }
}

// This count includes the header row and the empty last row, so a grid holding n telegrams reports
// n + 2.
int TSeqScheduleForm::rowCount() const { return grid_->rowCount(); }

QString TSeqScheduleForm::cell(int row, int column) const {
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

// Text in any of the seven columns counts, also in the two beyond the telegram columns.
bool TSeqScheduleForm::RowEmpty(int row) const {
    for (int column = 0; column < kColumns; ++column)
        if (!cell(row, column).isEmpty()) return false;
    return true;
}

// An existing item is reused and a missing one is created, so cells that have never been written
// can be filled too.
void TSeqScheduleForm::SetCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid_->item(row, column)) item->setText(text);
    else grid_->setItem(row, column, new QTableWidgetItem(text));
}

std::vector<PlaybackRow> TSeqScheduleForm::rows() const {
    std::vector<PlaybackRow> result;
    // Starting at 1 and stopping before rowCount - 1 skips the header and the empty last row. With
    // rowCount 2 the loop never runs and the result is empty.
    for (int row = 1; row < grid_->rowCount() - 1; ++row) {
        QStringList cells;
        for (int column = 0; column < kRowColumns; ++column) cells << cell(row, column);
        result.push_back(PlaybackRowOf(cells));
    }
    return result;
}

void TSeqScheduleForm::Publish() { schedule_.Publish(rows()); }

// Writes the telegram into the current empty last row, then adds a row so there is a new empty
// one. For example, rowCount 3 (header, one telegram, empty) fills row 2 and becomes 4.
void TSeqScheduleForm::AddRow(int mid, int revision, const QString& data, const QString& pause, int expectedReply) {
    {
        const QSignalBlocker quiet(grid_);
        // The last index is taken before the row count grows; the new row appended after it
        // becomes the empty row.
        const int last = grid_->rowCount() - 1;
        const QStringList cells = {QString::number(mid), QString::number(revision), data, pause,
                                   QString::number(expectedReply)};
        for (int column = 0; column < kRowColumns; ++column) SetCell(last, column, cells[column]);
        grid_->setRowCount(last + 2);
    }
    // With signals blocked the view is not told about the new texts, so it is repainted here
    // before publishing.
    grid_->viewport()->update();
    Publish();
}

// Does not publish; Load1Click publishes after calling it.
void TSeqScheduleForm::SetRows(const std::vector<PlaybackRow>& rows) {
    {
        const QSignalBlocker quiet(grid_);
        // Shrinking to the header row first deletes every old row with its items, so no old text
        // survives in any column, the two extra columns included.
        grid_->setRowCount(1);
        // n telegrams need n + 2 rows: header, telegrams, empty last row. Three loaded rows give
        // rowCount 5, with rows 1 to 3 filled and row 4 empty.
        grid_->setRowCount(static_cast<int>(rows.size()) + 2);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const QStringList cells = CellsOf(rows[row]);
            for (int column = 0; column < kRowColumns; ++column) SetCell(row + 1, column, cells[column]);
        }
    }
    grid_->viewport()->update();
}

void TSeqScheduleForm::StringGrid1SetEditText(QTableWidgetItem* item) {
    // Typing into the empty last row makes it a telegram row: keep one empty row after it.
    if (item->row() == grid_->rowCount() - 1 && !RowEmpty(item->row())) {
        const QSignalBlocker quiet(grid_);
        grid_->setRowCount(grid_->rowCount() + 1);
    }
    // Runs for every edited cell, in the middle rows as well, so the engine always has the grid as
    // shown.
    Publish();
}

void TSeqScheduleForm::FormActivate() { WriteHeaders(); }

// The position arrives in viewport coordinates, as customContextMenuRequested reports it, and is
// mapped to global coordinates for the menu.
void TSeqScheduleForm::ShowPopup(const QPoint& at) {
    WriteHeaders();
    popup_->popup(grid_->viewport()->mapToGlobal(at));
}

// Leaves the header and one empty row, then publishes an empty schedule.
void TSeqScheduleForm::Clear1Click() {
    {
        const QSignalBlocker quiet(grid_);
        // Shrinking to two rows deletes rows 2 and up but keeps the items of row 1, which becomes
        // the empty last row.
        grid_->setRowCount(2);
        // takeItem hands each item's ownership to the caller, so it is deleted here; this empties
        // the five telegram cells of row 1.
        for (int column = 0; column < kRowColumns; ++column) delete grid_->takeItem(1, column);
    }
    grid_->viewport()->update();
    Publish();
}

// Switches editing on and opens an editor at once, without needing a click.
void TSeqScheduleForm::Modifydata1Click() {
    grid_->setEditTriggers(kEditing);
    QModelIndex current = grid_->currentIndex();
    // With no current cell, or the header as current cell, the editor opens in the first cell of
    // row 1. In an empty schedule that is the empty last row, so typing there starts a telegram.
    if (!current.isValid() || current.row() == 0) current = grid_->model()->index(1, 0);
    grid_->setCurrentIndex(current);
    grid_->setFocus();
    grid_->edit(current);
}

// Saves what the grid shows now, through rows(), which matches what was last published.
void TSeqScheduleForm::Save1Click() {
    const QString file = prompts_.SaveFileName(this, "Save Schedule", QString(), kFileFilter, "sched");
    // An empty name means the dialog was cancelled; nothing is written.
    if (file.isEmpty()) return;
    QString error;
    if (!WriteWholeFile(file, QByteArray::fromStdString(SerializeSchedule(rows())), &error))
        prompts_.ErrorBox(this, QString("Unable to save the schedule to %1:\n%2").arg(file, error));
}

// Any failure, whether no file chosen, unreadable or unparsable, leaves the grid and the published
// schedule untouched.
void TSeqScheduleForm::Load1Click() {
    const QString file = prompts_.OpenFileName(this, "Load Schedule", QString(), kFileFilter);
    if (file.isEmpty()) return;
    QString readError;
    // An empty optional means the read failed; readError then holds the reason for the box.
    const std::optional<QByteArray> bytes = ReadWholeFile(file, &readError);
    if (!bytes) {
        prompts_.ErrorBox(this, QString("Unable to load the schedule %1:\n%2").arg(file, readError));
        return;
    }
    std::string error;
    // The view points into bytes, which lives until the end of this method, past the parse.
    const auto rows =
        ParseSchedule(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), &error);
    if (!rows) {
        prompts_.ErrorBox(this,
                          QString("Unable to load the schedule %1:\n%2").arg(file, QString::fromStdString(error)));
        return;
    }
    // SetRows does not publish, so the Publish below hands the loaded rows to the engine.
    SetRows(*rows);
    Publish();
}

// Each activation of the window rewrites the headers, then the event goes on to QWidget's own
// handling.
bool TSeqScheduleForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

// A press on the window's own area also switches editing on; presses inside the grid are handled
// by the grid itself.
void TSeqScheduleForm::mousePressEvent(QMouseEvent* event) {
    grid_->setEditTriggers(kEditing);
    QWidget::mousePressEvent(event);
}

}  // namespace vantrel
