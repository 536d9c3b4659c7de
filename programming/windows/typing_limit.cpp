/*
 * Implements the typing limit by comparing lengths only.
 */
#include "programming/windows/typing_limit.h"

#include <algorithm>

namespace vantrel::programming {

TypingLimitValidator::TypingLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

QValidator::State TypingLimitValidator::validate(QString& input, int&) const {
    // Limit 5 with 8 characters held: lengths up to 8 pass, 9 fails.
    return input.size() <= std::max(limit_, currentLength_) ? Acceptable : Invalid;
}

}  // namespace vantrel::programming
