#pragma once
// Command error (MID 0004): the error texts and the reactions besides the text.
#include <string_view>

namespace vantrel {

// Text of a command error code; "CMD ERR: Unknown error" for codes outside the table.
std::string_view CommandErrorText(int code);

// Reactions to a command error, carried out in the order of the members.
struct CommandErrorReactions {
    bool applicationRetry = false;   // 27, 28: the failed MID goes to the application retry
    bool greyIoIndicators = false;   // 52, 53: the I/O window's sixteen indicators turn grey
    bool showInPairingWindow = false;  // 61..68, and 99 on MID 0047/0048
    bool revisionFallback = false;   // 97: communication start with a lower revision
    bool dropConnection = false;     // 16, 35
};

CommandErrorReactions ReactionsFor(int code, int failedMid);

}  // namespace vantrel
