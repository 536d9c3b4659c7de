/*
 * A spin box with no value of its own: the text in its line edit is its only state, and any text
 * is allowed to stand. Only stepping and the arrow buttons use the range. stepBy parses the text
 * and clamps the result, and stepEnabled works from the same parse. textChanged is passed on from
 * the line edit, so every edit, whether typed or stepped, reaches the listeners.
 */
#include "programming/windows/number_edit.h"

#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "protocol/request_format.h"

namespace vantrel::programming {
namespace {

std::optional<int> NumberIn(const QString& text) { return ParseInteger(text.toStdString()); }

}  // namespace

NumberEdit::NumberEdit(int minimum, int maximum, int typingLimit, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    // Caps how many characters can be typed, whatever the range.
    lineEdit()->setMaxLength(typingLimit);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEdit::textChanged);
    // Room for the longest text the field takes, beside the buttons.
    const int digits = fontMetrics().horizontalAdvance(QString(typingLimit + 1, QLatin1Char('0')));
    // Room for typingLimit + 1 zeros, plus two line heights for the spin buttons.
    setMinimumWidth(digits + 2 * fontMetrics().height());
}

void NumberEdit::SetText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void NumberEdit::stepBy(int steps) {
    // For example, with range 1..10: "12" steps to 10, "5" stepped up once gives 6, and "abc"
    // gives 1. The sum is done in long long, so a value near the int limit plus the step cannot
    // overflow.
    const std::optional<int> value = NumberIn(text());
    int stepped = minimum_;  // from a text that is no number
    if (value && (*value < minimum_ || *value > maximum_))
        stepped = std::clamp(*value, minimum_, maximum_);  // back into the range first
    else if (value)
        stepped = static_cast<int>(std::clamp<long long>(static_cast<long long>(*value) + steps, minimum_, maximum_));
    SetText(QString::number(stepped));
    // Selecting all means the next digit typed replaces the stepped value.
    selectAll();
}

// Never rejects or corrects a keystroke, so text outside the range, or text that is no number at
// all, stays as typed.
QValidator::State NumberEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

QAbstractSpinBox::StepEnabled NumberEdit::stepEnabled() const {
    const std::optional<int> value = NumberIn(text());
    // Text that is no number enables both arrows, and stepBy then starts from the minimum. For a
    // number, an arrow is enabled only while there is room in its direction: at the maximum, only
    // down works.
    if (!value) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*value < maximum_) enabled |= StepUpEnabled;
    if (*value > minimum_) enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace vantrel::programming
