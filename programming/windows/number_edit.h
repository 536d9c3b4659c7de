#pragma once
// An edit for a whole number with spin buttons beside it. Unlike QSpinBox it
// keeps whatever the user types, a number out of range or no number at all,
// so that the window can show the text in red and refuse it at OK. The
// buttons, arrow keys and wheel step within the range; a step from a text
// that is no number goes to the minimum, from one out of range to the nearer end.
#include <QAbstractSpinBox>

namespace vantrel::programming {

class NumberEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    NumberEdit(int minimum, int maximum, int typingLimit, QWidget* parent);

    // Put in by the program: no textChanged for a text already there.
    void SetText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

signals:
    // Typed, stepped or set.
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_;
    int maximum_;
};

}  // namespace vantrel::programming
