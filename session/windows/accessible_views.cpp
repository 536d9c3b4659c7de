/*
 * Supplies Qt with accessible interfaces for three custom-painted widget types through a single
 * factory. Qt asks ViewInterface about each object; it tries the telegram text view, then the
 * history list view, then the indicator, and returns a new interface for the first match or null
 * so Qt uses its default. The two line-based interfaces only answer how many lines there are, what
 * each one says and which are in view, and the LineViewAccessible base works from those answers
 * with the container and line roles given to it.
 */
#include "session/windows/accessible_views.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <climits>

#include "lists/windows/event_lists.h"
#include "session/windows/indicator.h"
#include "session/windows/line_view_accessible.h"
#include "session/windows/telegram_text_view.h"

namespace vantrel {
namespace {

class TelegramTextAccessible : public LineViewAccessible {
public:
    explicit TelegramTextAccessible(TelegramTextView* view)
        : LineViewAccessible(view, QAccessible::Document, QAccessible::Paragraph) {}

    // Clamped to INT_MAX because Qt's accessibility counts in int while the view counts in size_t,
    // so a larger text reports only its first INT_MAX lines.
    int lineCount() const override {
        return static_cast<int>(std::min<std::size_t>(textView()->lines().size(), INT_MAX));
    }
    QString lineText(int index) const override {
        // The line is read as Latin-1, so each byte becomes exactly one character with no UTF-8
        // decoding.
        const std::string text = textView()->lines().Line(static_cast<std::size_t>(index)).text;
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    // Clamped the same way as lineCount, so the first line in view never reads as a negative int.
    int firstLineInView() const override {
        return static_cast<int>(std::min<std::size_t>(textView()->topIndex(), INT_MAX));
    }
    int linesInView() const override { return textView()->visibleRows(); }
    int lineHeight() const override { return textView()->lineHeight(); }
    // Adds readOnly and multiLine to the base's state, so a reader treats the text as a document
    // it can read but not edit.
    QAccessible::State state() const override {
        QAccessible::State state = LineViewAccessible::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

private:
    const TelegramTextView* textView() const { return static_cast<const TelegramTextView*>(widget()); }
};

class HistoryListAccessible : public LineViewAccessible {
public:
    explicit HistoryListAccessible(HistoryListView* view)
        : LineViewAccessible(view, QAccessible::List, QAccessible::ListItem) {}

    // The list counts in qsizetype, so it is clamped to int just like the text view.
    int lineCount() const override {
        return static_cast<int>(std::min<qsizetype>(listView()->lines().size(), INT_MAX));
    }
    QString lineText(int index) const override { return listView()->lines().at(index); }
    int firstLineInView() const override { return listView()->topRow(); }
    int linesInView() const override { return listView()->visibleRows(); }
    int lineHeight() const override { return listView()->rowHeight(); }
    // Only the history list reports a current line; the text view keeps whatever the base answers.
    int currentLine() const override { return listView()->currentRow(); }

private:
    const HistoryListView* listView() const { return static_cast<const HistoryListView*>(widget()); }
};

// The circle's colour is its value; the description says it too, before the
// hint, since not every screen reader reads a value of something not numeric.
class IndicatorAccessible : public QAccessibleWidget {
public:
    explicit IndicatorAccessible(Indicator* indicator) : QAccessibleWidget(indicator, QAccessible::Indicator) {}

    // Value is the state name alone. Description puts it in front of the widget's own description,
    // so state S with hint H reads "S. H", and with no hint it reads just "S". Every other text
    // passes through unchanged.
    QString text(QAccessible::Text t) const override {
        const QString state = static_cast<const Indicator*>(widget())->stateName();
        if (t == QAccessible::Value) return state;
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Description) return text.isEmpty() ? state : state + QStringLiteral(". ") + text;
        return text;
    }
};

// The key string is ignored, and qobject_cast also matches subclasses. The returned interface is
// handed over to Qt's accessibility.
QAccessibleInterface* ViewInterface(const QString&, QObject* object) {
    if (auto* view = qobject_cast<TelegramTextView*>(object)) return new TelegramTextAccessible(view);
    if (auto* view = qobject_cast<HistoryListView*>(object)) return new HistoryListAccessible(view);
    if (auto* indicator = qobject_cast<Indicator*>(object)) return new IndicatorAccessible(indicator);
    return nullptr;
}

}  // namespace

void InstallAccessibleViews() {
    // Removing the factory before installing it stops a repeated call from registering it twice.
    QAccessible::removeFactory(ViewInterface);
    QAccessible::installFactory(ViewInterface);
}

}  // namespace vantrel
