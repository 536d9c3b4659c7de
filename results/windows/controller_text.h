#pragma once
// Controller text is bytes: each one stays one character, whatever it is.
#include <QString>
#include <string_view>

namespace vantrel {

inline QString ControllerText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vantrel
