/*
 * Paints a read-only, fixed-pitch view of a ViewerLines store, drawing only the rows inside the
 * paint rectangle and looking each row up by its absolute line number. The vertical bar's value
 * counts rows from shownFirst_, the first kept line when UpdateRange last ran. topNumber turns
 * that value into an absolute number, so Refresh and resizeEvent can re-base the range after old
 * lines were dropped and still keep either the end or the same top line in view. The text
 * selection is an anchor and a cursor in absolute positions, set by mouse and keys and read by
 * selectedText, cursorPlace and the painter. The selected entry and its marked bytes are tinted by
 * PaintMarks beneath the selection.
 */
#include "session/windows/telegram_text_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <climits>

#include "session/windows/fixed_pitch_font.h"

namespace vantrel {
namespace {

// Space between the frame and the text, as a text edit leaves it.
constexpr int kMargin = 4;

QString Latin1(std::string_view text) {
    // fromLatin1 maps every byte to the character of the same value, so column i of a line is
    // always byte i of its text.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TelegramTextView::TelegramTextView(ViewerLines& lines, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(lines) {
    // A fixed-pitch font keeps the hexadecimal and character columns aligned.
    regular_ = FixedPitchFont();
    bold_ = regular_;
    bold_.setBold(true);
    setFont(regular_);
    // Glyph tables are built once here, so painting only looks bytes up in an array.
    regularGlyphs_ = GlyphsOf(regular_);
    boldGlyphs_ = GlyphsOf(bold_);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    // Starts following the end, with a range computed from whatever the store already holds.
    UpdateRange(true, 0);
}

TelegramTextView::Glyphs TelegramTextView::GlyphsOf(const QFont& font) {
    // An invalid raw font leaves the index table empty; DrawText then falls back to ordinary text
    // drawing.
    Glyphs glyphs{QRawFont::fromFont(font, QFontDatabase::Latin), {}};
    if (!glyphs.font.isValid()) return glyphs;
    QString all;
    // All 256 codes in order, so the returned list lines up with byte values and index[b] is the
    // glyph for byte b.
    for (int code = 0; code < 256; ++code) all += QChar(code);
    const QList<quint32> indexes = glyphs.font.glyphIndexesForString(all);
    // Anything but one glyph a character: draw as text instead.
    if (indexes.size() != 256) return {};
    // Exactly 256 indexes are guaranteed here, so the copy fills the array without overrun.
    std::copy(indexes.begin(), indexes.end(), glyphs.index.begin());
    return glyphs;
}

void TelegramTextView::DrawText(QPainter& painter, QPoint at, std::string_view text, bool bold) const {
    const Glyphs& glyphs = bold ? boldGlyphs_ : regularGlyphs_;
    // Fallback path: Qt lays the text out itself, with the bold or regular font as asked.
    if (!glyphs.font.isValid()) {
        painter.setFont(bold ? bold_ : regular_);
        painter.drawText(at, Latin1(text));
        return;
    }
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(static_cast<qsizetype>(text.size()));
    positions.reserve(static_cast<qsizetype>(text.size()));
    const int width = charWidth();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Spaces need no glyph and are skipped. Later characters keep their places because the
        // position comes from i, not from the number of glyphs pushed.
        if (text[i] == ' ') continue;
        indexes.push_back(glyphs.index[static_cast<unsigned char>(text[i])]);
        // Every glyph is put at column i times the advance of '0'. For example, byte 3 of the text
        // lands 3 * width pixels right of at, whatever the glyph's own advance.
        positions.push_back(QPointF(static_cast<qreal>(i) * width, 0));
    }
    // A text of spaces only draws nothing.
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(glyphs.font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(at, run);
}

// Kept at least 1, because visibleRows, paintEvent and PositionAt divide by it.
int TelegramTextView::lineHeight() const { return std::max(1, QFontMetrics(regular_).lineSpacing()); }

int TelegramTextView::charWidth() const {
    // The advance of '0' stands for every column of the grid; it is at least 1 for the same reason
    // as the line height.
    return std::max(1, QFontMetrics(regular_).horizontalAdvance(QLatin1Char('0')));
}

// Counts whole rows only. A 95-pixel viewport with 20-pixel lines gives 4, and a viewport shorter
// than one line still gives 1.
int TelegramTextView::visibleRows() const { return std::max(1, viewport()->height() / lineHeight()); }

std::uint64_t TelegramTextView::topNumber() const {
    return shownFirst_ + static_cast<std::uint64_t>(verticalScrollBar()->value());
}

std::size_t TelegramTextView::topIndex() const {
    const std::uint64_t top = topNumber();
    // A top line the limit has already dropped maps to index 0.
    return top > lines_.shownFirstNumber() ? static_cast<std::size_t>(top - lines_.shownFirstNumber()) : 0;
}

TelegramTextView::Refreshed TelegramTextView::Refresh() {
    QScrollBar* bar = verticalScrollBar();
    // The end is followed only if the bar sat at its maximum before the new lines arrived.
    // Otherwise the current top line number is handed to UpdateRange, which keeps that line at the
    // top.
    const bool followEnd = bar->value() >= bar->maximum();
    UpdateRange(followEnd, topNumber());
    viewport()->update();
    // Tells assistive tools that the visible content changed, since no text widget reports it.
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&changed);
    // A filter numbers the shown lines anew, and Clear starts them again.
    const std::uint64_t end = lines_.shownFirstNumber() + lines_.shownSize();
    // When the end moved back, nothing counts as new. For example, an end of 1000 after 980
    // reports 20 new lines.
    const std::uint64_t newLines = end > refreshedEnd_ ? end - refreshedEnd_ : 0;
    refreshedEnd_ = end;
    return {static_cast<std::size_t>(newLines), followEnd};
}

void TelegramTextView::UpdateRange(bool followEnd, std::uint64_t top) {
    const int rows = visibleRows();
    // Capped at INT_MAX, because a QScrollBar range is an int.
    const auto count = static_cast<long long>(std::min<std::size_t>(lines_.shownSize(), INT_MAX));
    // The maximum leaves the last page full. 100 lines with 30 rows give 70, and fewer lines than
    // rows give 0.
    const int maximum = static_cast<int>(std::max(0LL, count - rows));
    const long long fromFirst = static_cast<long long>(top) - static_cast<long long>(lines_.shownFirstNumber());
    const int value = followEnd ? maximum : static_cast<int>(std::clamp<long long>(fromFirst, 0, maximum));
    // Set together with the bar's value below, so that topNumber reads the value against the same
    // base.
    shownFirst_ = lines_.shownFirstNumber();

    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(rows);
    vertical->setRange(0, maximum);
    vertical->setValue(value);

    QScrollBar* horizontal = horizontalScrollBar();
    // The widest line in columns is capped before the multiplication by the character width, which
    // keeps the pixel width within an int for character widths up to 64 pixels.
    const int width = static_cast<int>(std::min<std::size_t>(lines_.widest(), INT_MAX / 64)) * charWidth() + 2 * kMargin;
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(charWidth());
    // The horizontal range is the content width beyond the viewport, and 0 when everything fits.
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
}

void TelegramTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    QScrollBar* bar = verticalScrollBar();
    // A resize changes visibleRows and the page step. The range is recomputed, still following the
    // end if the bar was at its maximum.
    UpdateRange(bar->value() >= bar->maximum(), topNumber());
}

// paintEvent derives rows and the left edge from the bars on every paint, so scrolling only needs
// a repaint.
void TelegramTextView::scrollContentsBy(int, int) { viewport()->update(); }

void TelegramTextView::paintEvent(QPaintEvent* event) {
    // The viewport fills its own background.
    QPainter painter(viewport());
    const QPalette& colours = palette();
    // With nothing kept, only the viewport's own background shows.
    if (lines_.shownSize() == 0) return;

    const int height = lineHeight();
    const int width = charWidth();
    const int ascent = QFontMetrics(regular_).ascent();
    // Horizontal scrolling shifts every column left by the bar's value in pixels.
    const int left = kMargin - horizontalScrollBar()->value();
    const std::uint64_t first = lines_.shownFirstNumber();
    const std::uint64_t end = first + lines_.shownSize();
    const std::uint64_t top = topNumber();
    // Positions compare line first, then column, so min and max order the anchor and the cursor
    // whichever way the user dragged.
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    // Only rows meeting the damaged rectangle are painted. With 20-pixel lines, a rectangle from y
    // 45 to 84 gives rows 2 to 4.
    const int firstRow = std::max(0, event->rect().top() / height);
    const int lastRow = event->rect().bottom() / height;

    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint64_t number = top + static_cast<std::uint64_t>(row);
        // Rows before the first kept line are skipped, and the first row past the end stops the
        // loop.
        if (number < first) continue;
        if (number >= end) break;
        const ViewerLine line = lines_.ShownLine(static_cast<std::size_t>(number - first));
        const int y = row * height;

        // The selected columns of this line; a line the selection runs past
        // shows its end selected too.
        std::size_t selectedFrom = 0;
        std::size_t selectedTo = 0;
        if (hasSelection() && number >= from.line && number <= to.line) {
            selectedFrom = number == from.line ? from.column : 0;
            selectedTo = number == to.line ? to.column : line.text.size() + 1;
        }
        // The entry tint and the byte marks are painted first, so the selection and the text are
        // drawn over them.
        PaintMarks(painter, static_cast<std::size_t>(number - first), left, y);
        if (selectedTo > selectedFrom) {
            painter.fillRect(left + static_cast<int>(selectedFrom) * width, y,
                             static_cast<int>(selectedTo - selectedFrom) * width, height,
                             colours.color(QPalette::Highlight));
        }

        for (const ViewerRun& run : line.Runs()) {
            const std::size_t runEnd = run.column + run.text.size();
            // cut clamps a selection column into this run, which splits the run into before,
            // selected and after pieces. A run at columns 10 to 20 with a selection from 15 to 30
            // gives the bounds 10, 15, 20, 20.
            const auto cut = [&](std::size_t column) { return std::clamp(column, run.column, runEnd); };
            const std::array<std::size_t, 4> bounds{run.column, cut(selectedFrom), cut(selectedTo), runEnd};
            for (std::size_t piece = 0; piece < 3; ++piece) {
                // Empty pieces are skipped; with no selection, only the first piece is drawn.
                if (bounds[piece] >= bounds[piece + 1]) continue;
                const bool selected = piece == 1;
                // A hidden prefix in the background colour is only seen when selected.
                if (!selected && run.style == ViewerRunStyle::Hidden) continue;
                painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
                const std::string_view text =
                    run.text.substr(bounds[piece] - run.column, bounds[piece + 1] - bounds[piece]);
                DrawText(painter, QPoint(left + static_cast<int>(bounds[piece]) * width, y + ascent), text,
                         run.style != ViewerRunStyle::Regular);
            }
        }
    }
}

TelegramTextView::Position TelegramTextView::PositionAt(const QPoint& point) const {
    if (lines_.shownSize() == 0) return {lines_.shownFirstNumber(), 0};
    const int height = lineHeight();
    // Rows above the viewport round toward minus infinity, so y -1 gives row -1 rather than 0 and
    // a drag above the top reaches the line above.
    const int row = point.y() >= 0 ? point.y() / height : (point.y() - height + 1) / height;
    const long long wanted = static_cast<long long>(topNumber()) + row;
    const auto first = static_cast<long long>(lines_.shownFirstNumber());
    const long long last = first + static_cast<long long>(lines_.shownSize()) - 1;
    // The row is clamped to the kept lines, so a point below the last line gives the last line.
    const auto line = static_cast<std::uint64_t>(std::clamp(wanted, first, last));
    const std::size_t length = lines_.ShownLine(static_cast<std::size_t>(line - lines_.shownFirstNumber())).text.size();
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // Half a column is added so that a click on the right half of a character lands after it. x 25
    // with a width of 10 gives column 3.
    const int column = (x + charWidth() / 2) / charWidth();
    // The column is clamped to 0 through the line's length, so a position never points past the
    // text.
    return {line, std::min(length, static_cast<std::size_t>(std::max(0, column)))};
}

void TelegramTextView::PaintMarks(QPainter& painter, std::size_t index, int left, int y) const {
    if (!selectedEntry_) return;
    const ViewerLineOwner owner = lines_.ShownOwner(index);
    // Only lines belonging to the selected entry get a tint.
    if (owner.entry != *selectedEntry_) return;
    const int height = lineHeight();
    const int width = charWidth();
    QColor tint = palette().color(QPalette::Highlight);
    if (owner.within == 0) {
        tint.setAlpha(50);
        painter.fillRect(0, y, viewport()->width(), height, tint);
        return;
    }
    // With no field marked, the dump lines stay untinted.
    if (markCount_ == 0) return;
    // Dump line k holds bytes 16k to 16k+15.
    constexpr std::size_t kBytesPerLine = 16;
    const std::size_t lineFrom = (owner.within - 1) * kBytesPerLine;
    const std::size_t from = std::max(markFrom_, lineFrom);
    const std::size_t to = std::min(markFrom_ + markCount_, lineFrom + kBytesPerLine);
    tint.setAlpha(110);
    for (std::size_t byte = from; byte < to; ++byte) {
        const std::size_t position = byte - lineFrom;
        // Each byte is tinted over two columns in the hex part and one column in the character
        // part.
        painter.fillRect(left + static_cast<int>(DumpHexColumn(position)) * width, y, 2 * width, height, tint);
        painter.fillRect(left + static_cast<int>(DumpCharColumn(position)) * width, y, width, height, tint);
    }
}

void TelegramTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position at = PositionAt(event->position().toPoint());
    cursor_ = at;
    // Shift extends the selection from the old anchor; a plain click starts a new, empty selection
    // at the clicked place.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = at;
    viewport()->update();
    if (lines_.shownSize() == 0) return;
    const ViewerLineOwner owner = lines_.ShownOwner(static_cast<std::size_t>(at.line - lines_.shownFirstNumber()));
    // A click within the entry already selected keeps its marks and emits nothing.
    if (selectedEntry_ == owner.entry) return;
    SelectEntry(owner.entry, false);
    // The signal lets the window fill in the selected entry's fields.
    emit entrySelected(owner.entry);
}

void TelegramTextView::SelectEntry(std::optional<std::uint64_t> entry, bool scrollTo) {
    // Marks belong to one entry, so choosing another entry clears them, while reselecting the same
    // entry keeps them.
    if (selectedEntry_ != entry) markCount_ = 0;
    selectedEntry_ = entry;
    if (scrollTo && entry) {
        // An entry the filter hides has no shown index and is not scrolled to.
        if (const auto index = lines_.ShownIndexOf(*entry)) ScrollToIndex(*index);
    }
    viewport()->update();
}

void TelegramTextView::MarkBytes(std::size_t from, std::size_t count) {
    markFrom_ = from;
    markCount_ = count;
    viewport()->update();
}

void TelegramTextView::ScrollToIndex(std::size_t index) {
    QScrollBar* bar = verticalScrollBar();
    const int rows = visibleRows();
    const auto wanted = static_cast<long long>(index);
    // A telegram's title a little below the top shows the lines above it too.
    if (wanted < bar->value() || wanted >= bar->value() + rows)
        bar->setValue(static_cast<int>(std::clamp<long long>(wanted - rows / 4, 0, bar->maximum())));
}

void TelegramTextView::SelectText(std::size_t index, std::size_t from, std::size_t to) {
    const std::uint64_t number = lines_.shownFirstNumber() + index;
    anchor_ = {number, from};
    cursor_ = {number, to};
    ScrollToIndex(index);
    // The horizontal bar moves only if the first selected column is off screen; it then puts that
    // column at the middle of the viewport.
    const int x = static_cast<int>(from) * charWidth();
    QScrollBar* horizontal = horizontalScrollBar();
    if (x < horizontal->value() || x >= horizontal->value() + viewport()->width())
        horizontal->setValue(std::max(0, x - viewport()->width() / 2));
    viewport()->update();
}

std::pair<std::size_t, std::size_t> TelegramTextView::cursorPlace(bool end) const {
    const std::uint64_t first = lines_.shownFirstNumber();
    const Position place = end ? std::max(anchor_, cursor_) : std::min(anchor_, cursor_);
    // Without a selection, or with a selection on lines no longer shown, the place is column 0 of
    // the top line.
    if (!hasSelection() || place.line < first || place.line >= first + lines_.shownSize()) return {topIndex(), 0};
    return {static_cast<std::size_t>(place.line - first), place.column};
}

void TelegramTextView::FilterChanged() {
    // Equal anchor and cursor mean no selection; the old positions were numbered before the filter
    // changed.
    anchor_ = cursor_ = {};
    // The view jumps to the end, then back to the selected entry if it is still shown.
    UpdateRange(true, 0);
    if (selectedEntry_) {
        if (const auto index = lines_.ShownIndexOf(*selectedEntry_)) ScrollToIndex(*index);
    }
    viewport()->update();
}

void TelegramTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // Dragging past the edge scrolls on, a line at a time.
    const QPoint point = event->position().toPoint();
    // Each move beyond the viewport scrolls one line. The position is taken after scrolling, so
    // the cursor reaches the newly shown line.
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.y() >= viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    cursor_ = PositionAt(point);
    viewport()->update();
}

void TelegramTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lines_.shownSize() == 0) return;
    const Position at = PositionAt(event->position().toPoint());
    // A double click selects the whole line under the pointer, from column 0 to its length.
    anchor_ = {at.line, 0};
    cursor_ = {at.line, lines_.ShownLine(static_cast<std::size_t>(at.line - lines_.shownFirstNumber())).text.size()};
    viewport()->update();
}

void TelegramTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
        // When there is no telegram in that direction, nothing changes.
        if (const auto next = lines_.NextShownTelegram(selectedEntry_, event->key() == Qt::Key_Down)) {
            SelectEntry(*next, true);
            emit entrySelected(*next);
        }
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

QString TelegramTextView::selectedText() const {
    if (!hasSelection() || lines_.shownSize() == 0) return {};
    const std::uint64_t first = lines_.shownFirstNumber();
    const std::uint64_t last = first + lines_.shownSize() - 1;
    Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    // Lines the row limit dropped are no longer there to copy.
    if (from.line < first) from = {first, 0};
    QString text;
    // Copying stops at the last kept line, even if the cursor lies beyond it.
    for (std::uint64_t number = from.line; number <= std::min(to.line, last); ++number) {
        const std::string line = lines_.ShownLine(static_cast<std::size_t>(number - first)).text;
        const std::size_t begin = std::min(number == from.line ? from.column : 0, line.size());
        // Both columns are clamped to the line's length, so the extra selected column past a line
        // end adds nothing to the copy.
        const std::size_t end = std::min(number == to.line ? to.column : line.size(), line.size());
        // Lines are joined with '\n', with nothing after the last one.
        if (number != from.line) text += QLatin1Char('\n');
        if (end > begin) text += Latin1(std::string_view(line).substr(begin, end - begin));
    }
    return text;
}

void TelegramTextView::SelectAll() {
    if (lines_.shownSize() == 0) return;
    const std::uint64_t last = lines_.shownFirstNumber() + lines_.shownSize() - 1;
    anchor_ = {lines_.shownFirstNumber(), 0};
    // The cursor goes to the end of the last shown line, so its whole text is included.
    cursor_ = {last, lines_.ShownLine(lines_.shownSize() - 1).text.size()};
    viewport()->update();
}

void TelegramTextView::ClearSelection() {
    // Collapsing the anchor onto the cursor empties the selection but keeps the place where a
    // shift-click would extend from.
    anchor_ = cursor_;
    viewport()->update();
}

void TelegramTextView::Copy() const {
    // With nothing selected, the clipboard is left as it is.
    if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

}  // namespace vantrel
