#pragma once
// The telegram viewer's text area: a read-only, fixed-pitch view of the
// viewer's lines that lays out and paints only the lines in view, so that a
// viewer holding a hundred thousand lines, or taking thousands a second, costs
// the window no more than the screenful it shows. The user selects with the
// mouse (and Ctrl+A) and copies with Ctrl+C; the view follows the end unless
// the user scrolled back, and keeps the lines being read in view when the row
// limit drops old ones. A click selects the telegram under it (up and down go
// from telegram to telegram); the bytes of one of its fields can be marked.
#include <QAbstractScrollArea>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "session/viewer_lines.h"

class QPainter;

namespace vantrel {

class TelegramTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The lines are kept elsewhere (by the session window) and outlive the view.
    explicit TelegramTextView(ViewerLines& lines, QWidget* parent = nullptr);

    ViewerLines& lines() { return lines_; }
    const ViewerLines& lines() const { return lines_; }

    // Takes in what was appended or dropped since the last call: scroll range,
    // position (following the end or staying on the same lines) and a repaint.
    struct Refreshed {
        std::size_t newLines = 0;  // shown lines appended since the last refresh
        bool followsEnd = false;   // the view shows the last line
    };
    Refreshed Refresh();

    // Index of the line at the top of the view.
    std::size_t topIndex() const;

    QString selectedText() const;
    void SelectAll();
    void ClearSelection();
    void Copy() const;

    // The selected entry (numbered as ViewerLines numbers them), shown in a
    // tint; scrollTo brings its title into view.
    void SelectEntry(std::optional<std::uint64_t> entry, bool scrollTo);
    std::optional<std::uint64_t> selectedEntry() const { return selectedEntry_; }
    // Bytes of the selected telegram drawn marked in both dump columns.
    void MarkBytes(std::size_t from, std::size_t count);
    // Selects columns [from, to) of a shown line and scrolls it into view.
    void SelectText(std::size_t index, std::size_t from, std::size_t to);
    // Where the text selection ends (or begins) or, without one, the top line: shown index, column.
    std::pair<std::size_t, std::size_t> cursorPlace(bool end) const;
    // After the filter changed: the old line numbers mean nothing any more.
    void FilterChanged();

    int lineHeight() const;
    int charWidth() const;
    // Whole lines the view has room for.
    int visibleRows() const;

signals:
    // The user selected an entry by clicking on one of its lines or with up and down.
    void entrySelected(quint64 entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A place in the text: a line counted from the first line ever appended, a column.
    struct Position {
        std::uint64_t line = 0;
        std::size_t column = 0;
        auto operator<=>(const Position&) const = default;
    };

    void UpdateRange(bool followEnd, std::uint64_t top);
    void ScrollToIndex(std::size_t index);
    void PaintMarks(QPainter& painter, std::size_t index, int left, int y) const;
    std::uint64_t topNumber() const;
    Position PositionAt(const QPoint& point) const;
    bool hasSelection() const { return anchor_ != cursor_; }

    // The glyph of every Latin-1 character of one font: lines are drawn glyph
    // by glyph on the column grid, without laying out text for every paint.
    struct Glyphs {
        QRawFont font;
        std::array<quint32, 256> index{};
    };
    static Glyphs GlyphsOf(const QFont& font);
    void DrawText(QPainter& painter, QPoint at, std::string_view text, bool bold) const;

    ViewerLines& lines_;
    QFont regular_;
    QFont bold_;
    Glyphs regularGlyphs_;
    Glyphs boldGlyphs_;
    // The first kept line when the scroll bar's range was last set: the bar's
    // value counts from here until the next refresh.
    std::uint64_t shownFirst_ = 0;
    // One past the last shown line's number at the last refresh.
    std::uint64_t refreshedEnd_ = 0;
    Position anchor_;
    Position cursor_;
    std::optional<std::uint64_t> selectedEntry_;
    std::size_t markFrom_ = 0;
    std::size_t markCount_ = 0;
};

}  // namespace vantrel
