/*
 * HistoryListView keeps its entries in a QStringList and paints only the rows that intersect the
 * paint rectangle. Its vertical scroll bar counts rows, and its horizontal bar counts pixels up to
 * the widest entry. Entries appended while the view is shown are taken in by a 200 ms single-shot
 * timer that calls Refresh. Refresh follows the end only when the view was already at the end.
 * HistoryListWindow stacks a latest-entry field, the list and load/save/reset buttons, and Add
 * feeds both the field and the list. The two subclasses differ only in their texts and in how an
 * entry line is formatted.
 */
#include "lists/windows/event_lists.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "session/list_file.h"
#include "session/local_time.h"
#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

// The same filter is used for the open and save prompts, and kSuffix is handed only to the save
// prompt.
const QString kFilter = QStringLiteral("\"Text files (*.txt)\" (*.txt)");
const QString kSuffix = QStringLiteral("txt");
// Only the alarm/event window applies this limit to its latest-entry field.
constexpr int kLatestEventLength = 200;
// All appends made within this interval of the first one share a single refresh.
constexpr int kRefreshIntervalMs = 200;
// Space left of the text, and between rows.
constexpr int kMargin = 4;
constexpr int kRowPadding = 2;

// Field order follows HistoryListTexts: title, latest field name, latest label, list name, list
// label, reset button name, reset caption. These strings are used as object names and captions
// exactly as written.
constexpr HistoryListTexts kAlarmEventTexts{
    "Alarm/Events", "ELatestEvent", "Latest event", "AlamEvents", "Event list", "ResetEventList", "Reset event list"};
constexpr HistoryListTexts kErrorCodeTexts{"Application Comand Error Code List",
                                           "ELatestError",
                                           "Latest error ",
                                           "ErrorCodeList",
                                           "Application error list",
                                           "ResetErrorCodeList",
                                           "Reset error list"};

// The button is created with the window as its parent, so Qt deletes it with the window; the
// layout only places it.
QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

}  // namespace

// A single step of 1 makes each scroll-arrow click move one row. UpdateRange(true) sets the
// initial ranges so the view starts at the end.
HistoryListView::HistoryListView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshIntervalMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &HistoryListView::Refresh);
    UpdateRange(true);
}

// The height is at least 1, because visibleRows, paintEvent and mousePressEvent all divide by it.
int HistoryListView::rowHeight() const { return std::max(1, fontMetrics().height() + kRowPadding); }

// Only whole rows count, with a minimum of 1: a 100-pixel viewport with 18-pixel rows gives 5.
int HistoryListView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

int HistoryListView::topRow() const { return verticalScrollBar()->value(); }

// An empty or short list has a maximum of 0, so it counts as being at the end.
bool HistoryListView::atEnd() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

// widest_ only ever grows here; just SetLines resets it before measuring again.
void HistoryListView::Measure(const QString& line) {
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(line));
}

// The line is measured at once so the horizontal range is correct by the time of the refresh. A
// running timer is not restarted, so a steady stream of appends still gets a refresh within 200
// ms.
void HistoryListView::Append(const QString& line) {
    lines_.append(line);
    Measure(line);
    // A hidden list does nothing more: showing it takes everything in at once.
    if (isVisible() && !refreshTimer_.isActive()) refreshTimer_.start();
}

// The selection is dropped, and any pending refresh is cancelled because UpdateRange(true) here
// already covers the new lines.
void HistoryListView::SetLines(const QStringList& lines) {
    lines_ = lines;
    widest_ = 0;
    for (const QString& line : lines_) Measure(line);
    current_ = -1;
    refreshTimer_.stop();
    UpdateRange(true);
    viewport()->update();
}

// atEnd is read while the range still reflects the old count. Example: 10 lines, 5 visible, top at
// 5 is the end; after 3 appends the maximum becomes 8 and the top moves to 8. A user scrolled back
// to row 2 stays at 2.
void HistoryListView::Refresh() {
    refreshTimer_.stop();
    UpdateRange(atEnd());
    viewport()->update();
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&changed);
}

// The vertical bar counts rows: its value is the row at the top.
void HistoryListView::UpdateRange(bool followEnd) {
    const int rows = visibleRows();
    // The count is capped at INT_MAX because scroll bar values are int.
    const int count = static_cast<int>(std::min<qsizetype>(lines_.size(), INT_MAX));
    // With 12 lines and 5 visible rows the maximum is 7, so the last page shows rows 7 to 11.
    const int maximum = std::max(0, count - rows);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(rows);
    vertical->setRange(0, maximum);
    if (followEnd) vertical->setValue(maximum);

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    // The horizontal range is in pixels: the widest entry plus a margin on each side, minus the
    // viewport width, and never below 0.
    horizontal->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
}

// Appends made while the view was hidden started no timer, so this refresh takes all of them in at
// once.
void HistoryListView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    Refresh();
}

void HistoryListView::resizeEvent(QResizeEvent* event) {
    // The end state is read before the base class and UpdateRange change the range, so a view at
    // the end stays at the end after a resize.
    const bool followEnd = atEnd();
    QAbstractScrollArea::resizeEvent(event);
    UpdateRange(followEnd);
}

// paintEvent reads both scroll bar values itself, so any scroll only needs a repaint.
void HistoryListView::scrollContentsBy(int, int) { viewport()->update(); }

void HistoryListView::paintEvent(QPaintEvent* event) {
    // The viewport fills its own background.
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const int height = rowHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const qsizetype top = verticalScrollBar()->value();
    // Row numbers here are relative to the top visible row. With 18-pixel rows, a paint rectangle
    // from y 0 to 99 covers rows 0 to 5. left becomes negative as the view scrolls right, which
    // moves the text left.
    for (int row = std::max(0, event->rect().top() / height); row <= event->rect().bottom() / height; ++row) {
        const qsizetype index = top + row;
        // Stops after the last entry; the rest of the viewport keeps its background.
        if (index >= lines_.size()) break;
        const QRect area(0, row * height, viewport()->width(), height);
        const bool selected = index == current_;
        if (selected) painter.fillRect(area, colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(area.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         lines_.at(index));
    }
}

// Scrolls by as little as possible. A row above the view becomes the top row. A row below the view
// becomes the bottom row: with 5 visible rows and top 10, row 17 sets the top to 13.
void HistoryListView::SetCurrent(int row) {
    current_ = row;
    QScrollBar* bar = verticalScrollBar();
    const int rows = visibleRows();
    if (row < bar->value()) {
        bar->setValue(row);
    } else if (row >= bar->value() + rows) {
        // The row may have arrived since the last refresh.
        if (row - rows + 1 > bar->maximum()) UpdateRange(false);
        bar->setValue(row - rows + 1);
    }
    viewport()->update();
    // Readers follow the selected entry.
    QAccessibleEvent selected(this, QAccessible::Selection);
    selected.setChild(row);
    QAccessible::updateAccessibility(&selected);
    // A focus event for the row is sent only while the list has keyboard focus; the selection
    // event above is always sent.
    if (hasFocus()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(row);
        QAccessible::updateAccessibility(&focused);
    }
}

void HistoryListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Integer division truncates toward zero, so a y just above the viewport would still give the
    // top row. The y >= 0 test below rejects that, and clicks past the last entry select nothing.
    const qsizetype row = verticalScrollBar()->value() + event->position().toPoint().y() / rowHeight();
    if (event->position().y() >= 0 && row < lines_.size()) SetCurrent(static_cast<int>(row));
}

void HistoryListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Ctrl+C copies only the selected entry and does nothing when there is no selection.
        if (current_ >= 0 && current_ < lines_.size()) QGuiApplication::clipboard()->setText(lines_.at(current_));
        return;
    }
    // last is -1 for an empty list, and the check at the end then keeps any key from selecting.
    const int last = static_cast<int>(std::min<qsizetype>(lines_.size(), INT_MAX)) - 1;
    // Without a selection the moves start from the top row in view.
    const int from = current_ >= 0 ? current_ : verticalScrollBar()->value();
    int row = -1;
    switch (event->key()) {
        // Without a selection, Up and Down first select the top row in view rather than moving
        // away from it.
        case Qt::Key_Up: row = current_ >= 0 ? from - 1 : from; break;
        case Qt::Key_Down: row = current_ >= 0 ? from + 1 : from; break;
        case Qt::Key_PageUp: row = from - visibleRows(); break;
        case Qt::Key_PageDown: row = from + visibleRows(); break;
        case Qt::Key_Home: row = 0; break;
        case Qt::Key_End: row = last; break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // Out-of-range targets are clamped: PageDown from row 98 with 5 visible rows in a 100-entry
    // list gives 103, which becomes 99.
    if (last >= 0) SetCurrent(std::clamp(row, 0, last));
}

// Qt::Window makes this a top-level window even though it has a parent. Each label's buddy is the
// control listed under it.
HistoryListWindow::HistoryListWindow(UserPrompts& prompts, const HistoryListTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts) {
    setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(this);
    auto* latestLabel = new QLabel(texts.latestLabel, this);
    layout->addWidget(latestLabel);
    latest_ = new QLineEdit(this);
    latest_->setObjectName(texts.latestName);
    latestLabel->setBuddy(latest_);
    layout->addWidget(latest_);
    auto* listLabel = new QLabel(texts.listLabel, this);
    layout->addWidget(listLabel);
    list_ = new HistoryListView(this);
    list_->setObjectName(texts.listName);
    listLabel->setBuddy(list_);
    // The list starts with these two entries until it is reset or loaded from a file.
    list_->SetLines({"No error", "TestError"});
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "LoadFromFile", "Load from file"), &QPushButton::clicked, this,
            &HistoryListWindow::LoadFromFileClick);
    connect(AddButton(this, buttons, "SaveToFile", "Save to file"), &QPushButton::clicked, this,
            &HistoryListWindow::SaveToFileClick);
    connect(AddButton(this, buttons, texts.resetName, texts.resetCaption), &QPushButton::clicked, this,
            &HistoryListWindow::ResetClick);
    layout->addLayout(buttons);
    resize(520, 360);
    NameControls(this);
}

QStringList HistoryListWindow::lines() const { return list_->lines(); }

QString HistoryListWindow::latest() const { return latest_->text(); }

void HistoryListWindow::Add(const QString& line) {
    latest_->setText(line);
    list_->Append(line);
}

// An empty file name writes nothing. Each entry is written as Latin-1, where QString::toLatin1
// turns characters it cannot encode into '?'. A write failure is reported with the file name and
// the error text.
void HistoryListWindow::SaveToFileClick() {
    const QString fileName = prompts_.SaveFileName(this, "Save As", QString(), kFilter, kSuffix);
    if (fileName.isEmpty()) return;
    std::vector<std::string> text;
    for (const QString& line : lines()) text.push_back(line.toLatin1().toStdString());
    QString error;
    if (!WriteWholeFile(fileName, QByteArray::fromStdString(FormatListFile(text)), &error))
        prompts_.ErrorBox(this, QString("Cannot write file \"%1\". %2").arg(fileName, error));
}

// A read failure reports the error and leaves the list untouched. A successful load replaces every
// entry but leaves the latest-entry field as it was.
void HistoryListWindow::LoadFromFileClick() {
    const QString fileName = prompts_.OpenFileName(this, "Open", QString(), kFilter);
    if (fileName.isEmpty()) return;
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName, &error);
    if (!bytes) {
        prompts_.ErrorBox(this, QString("Cannot read file \"%1\". %2").arg(fileName, error));
        return;
    }
    QStringList loaded;
    for (const std::string& line : ParseListFile(std::string_view(bytes->constData(), bytes->size())))
        loaded << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    list_->SetLines(loaded);
}

// Only the list is emptied; the latest-entry field keeps its text.
void HistoryListWindow::ResetClick() { list_->SetLines({}); }

TAlarmEventList::TAlarmEventList(UserPrompts& prompts, QWidget* parent)
    : HistoryListWindow(prompts, kAlarmEventTexts, parent) {
    // The latest-entry field is found by the object name the base constructor gave it.
    findChild<QLineEdit*>(kAlarmEventTexts.latestName)->setMaxLength(kLatestEventLength);
}

// For example, "Overheat" with event number "12" gives "Overheat EventNumber: 12".
QString AlarmEventLine(const QString& text, const QString& eventNumber) { return text + " EventNumber: " + eventNumber; }

// The formatted local timestamp is followed directly by the text; no separator is added here.
QString CommandErrorLine(const QDateTime& at, const QString& text) {
    return QString::fromStdString(FormatTimestamp(ToLocalTime(at))) + text;
}

void TAlarmEventList::AddEvent(const QString& text, const QString& eventNumber) {
    Add(AlarmEventLine(text, eventNumber));
}

TComndErrorCodeList::TComndErrorCodeList(UserPrompts& prompts, QWidget* parent)
    : HistoryListWindow(prompts, kErrorCodeTexts, parent) {}

void TComndErrorCodeList::AddCommandError(const QDateTime& at, const QString& text) {
    Add(CommandErrorLine(at, text));
}

}  // namespace vantrel
