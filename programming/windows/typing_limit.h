#pragma once
// A limit on what the user may type into an edit field, never on what the
// program puts in: QLineEdit::setMaxLength would cut a value set by code (a
// speed loaded in rpm into a field made for percent). The field refuses a
// keystroke or paste that makes its text longer than the limit, or longer than
// the text already there when that is longer, so that a long value put in by
// the program can still be shortened.
#include <QValidator>

namespace vantrel::programming {

class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(int limit, QObject* parent);

    void SetLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }
    // The length of the text the field holds now (set by the field's owner
    // whenever the text changes).
    void SetCurrentLength(int length) { currentLength_ = length; }

    State validate(QString& input, int& position) const override;

private:
    int limit_;
    int currentLength_ = 0;
};

}  // namespace vantrel::programming
