#pragma once
// The local link parameters of the session window, read from their edits. Pure.
#include <string_view>

namespace vantrel {

enum class LocalParameter { KeepAliveTime, LinkTimeout, Retransmissions };

struct LocalParameterChange {
    int value = 0;  // the edit read as a decimal integer; a text that is no number reads as 0
    bool valid = false;
};

LocalParameterChange ReadLocalParameter(LocalParameter parameter, std::string_view text);

}  // namespace vantrel
