#pragma once
// The accessible side of a view that paints its lines itself (the telegram
// viewer's text, the history lists): the lines are its children, each named by
// its text; the view's value is the text in view. A reader or a test robot reads
// the entries one by one and knows how many there are.
#include <QAccessibleWidget>
#include <map>

namespace vantrel {

class LineViewAccessible : public QAccessibleWidget {
public:
    LineViewAccessible(QWidget* view, QAccessible::Role role, QAccessible::Role lineRole);
    ~LineViewAccessible() override;
    LineViewAccessible(const LineViewAccessible&) = delete;
    LineViewAccessible& operator=(const LineViewAccessible&) = delete;

    // What the view tells of its lines.
    virtual int lineCount() const = 0;
    virtual QString lineText(int index) const = 0;
    virtual int firstLineInView() const = 0;
    virtual int linesInView() const = 0;
    virtual int lineHeight() const = 0;
    // The line the user selected, -1 for none.
    virtual int currentLine() const { return -1; }

    // The line's place on the screen; empty while it is out of view.
    QRect lineRect(int index) const;
    QAccessible::Role lineRole() const { return lineRole_; }
    QWidget* view() const { return widget(); }

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    // Value: the lines in view, one a line; Description: the hint, or the number of lines.
    QString text(QAccessible::Text t) const override;

private:
    QAccessible::Role lineRole_;
    // The line interfaces handed out, kept until the view goes.
    mutable std::map<int, QAccessible::Id> lines_;
};

}  // namespace vantrel
