/*
 * Gives a self-painted line view an accessible tree: LineViewAccessible stands for the view and
 * makes one LineAccessible per line index on demand, registering each with QAccessible and keeping
 * its id so an index yields the same interface again. The lines hold no widget and ask the view's
 * interface for names, rectangles and state; the subclass supplies counts, texts and scroll
 * position.
 */
#include "session/windows/line_view_accessible.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace vantrel {
namespace {

// One line of the view: no widget of its own, it asks the view for everything.
class LineAccessible : public QAccessibleInterface {
public:
    // The view is held in a QPointer, so a line reports itself invalid once the view is deleted.
    LineAccessible(const LineViewAccessible& view, int index) : view_(view.view()), list_(view), index_(index) {}

    // Also false once the list shrinks below this index, since handed-out lines are kept.
    bool isValid() const override { return view_ && index_ < list_.lineCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_.window(); }
    QAccessibleInterface* parent() const override { return const_cast<LineViewAccessible*>(&list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_.lineText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? list_.lineRect(index_) : QRect(); }
    QAccessible::Role role() const override { return list_.lineRole(); }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // Only ListItem lines are selectable; selection follows currentLine, and focus also needs
        // the view to hold keyboard focus.
        state.selectable = list_.lineRole() == QAccessible::ListItem;
        const bool current = isValid() && index_ == list_.currentLine();
        state.selected = current;
        state.focused = current && view_ && view_->hasFocus();
        const int first = list_.firstLineInView();
        if (index_ < first || index_ >= first + list_.linesInView()) state.invisible = state.offscreen = true;
        return state;
    }

private:
    QPointer<QWidget> view_;
    const LineViewAccessible& list_;
    int index_;
};

QWidget* LineArea(QWidget* view) {
    auto* area = qobject_cast<QAbstractScrollArea*>(view);
    // Lines are measured from a scroll area's viewport, else from the view itself.
    return area ? area->viewport() : view;
}

}  // namespace

LineViewAccessible::LineViewAccessible(QWidget* view, QAccessible::Role role, QAccessible::Role lineRole)
    : QAccessibleWidget(view, role), lineRole_(lineRole) {}

LineViewAccessible::~LineViewAccessible() {
    // The registered line interfaces are owned here and deleted with the view's interface.
    for (const auto& [index, id] : lines_) QAccessible::deleteAccessibleInterface(id);
}

QRect LineViewAccessible::lineRect(int index) const {
    const int row = index - firstLineInView();
    if (row < 0 || row >= linesInView()) return {};
    QWidget* area = LineArea(widget());
    const QPoint topLeft = area->mapToGlobal(QPoint(0, row * lineHeight()));
    return {topLeft, QSize(area->width(), lineHeight())};
}

int LineViewAccessible::childCount() const { return lineCount(); }

QAccessibleInterface* LineViewAccessible::child(int index) const {
    if (index < 0 || index >= lineCount()) return nullptr;
    if (const auto found = lines_.find(index); found != lines_.end())
        return QAccessible::accessibleInterface(found->second);
    // Registered on first request; later calls get the same object back through the stored id.
    auto* line = new LineAccessible(*this, index);
    lines_[index] = QAccessible::registerAccessibleInterface(line);
    return line;
}

int LineViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [index, id] : lines_)
        if (QAccessible::accessibleInterface(id) == child) return index;
    return -1;
}

QAccessibleInterface* LineViewAccessible::childAt(int x, int y) const {
    const QWidget* area = LineArea(widget());
    const QPoint at = area->mapFromGlobal(QPoint(x, y));
    if (!area->rect().contains(at)) return nullptr;
    return child(firstLineInView() + at.y() / std::max(1, lineHeight()));
}

QAccessibleInterface* LineViewAccessible::focusChild() const {
    const int current = currentLine();
    return widget()->hasFocus() && current >= 0 ? child(current) : nullptr;
}

QString LineViewAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        QStringList shown;
        const int end = std::min(lineCount(), firstLineInView() + linesInView());
        for (int index = std::max(0, firstLineInView()); index < end; ++index) shown << lineText(index);
        return shown.join(QLatin1Char('\n'));
    }
    const QString text = QAccessibleWidget::text(t);
    // Only when the widget has no description of its own: 1 gives "1 line", 3 gives "3 lines".
    if (t == QAccessible::Description && text.isEmpty())
        return lineCount() == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lineCount());
    return text;
}

}  // namespace vantrel
