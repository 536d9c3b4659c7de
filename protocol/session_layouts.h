#pragma once
// Layouts of the session replies the engine decodes itself: the communication
// start acknowledge, command error and accept, selected parameter set and mode,
// short-form id lists, the disabled flag, the program data head and the replies
// it reads nothing of.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::session_layouts {

using K = FieldKind;

// Communication start acknowledge; the first three values follow their parameter ids.
inline constexpr LayoutField kCellId{"cell id", 2, 4, K::Number, 1, 1};
inline constexpr LayoutField kChannelId{"channel id", 8, 2, K::Number, 1, 2};
inline constexpr LayoutField kControllerName{"controller name", 12, 25, K::Text, 1, 3};
inline constexpr LayoutField kSoftwareVersion{"software version", 65, 19, K::Text, 3, 0};
inline constexpr LayoutField kMemkeyType{"memkey type", 107, 24, K::Text, 4, 0};
inline constexpr LayoutField kSerialNumber{"serial number", 133, 10, K::Text, 4, 0};
inline constexpr LayoutField kSystemType{"system type", 145, 3, K::Number, 5, 0};
inline constexpr LayoutField kSystemSubtype{"system subtype", 150, 3, K::Number, 5, 0};
inline constexpr LayoutField kSequenceSupport{"sequence number support", 155, 1, K::Flag, 6, 0};
inline constexpr LayoutField kLinkingHandling{"linking handling", 158, 1, K::Flag, 6, 0};
inline constexpr LayoutField kClientId{"client id", 200, 1, K::Text, 6, 0};
inline constexpr std::array kCommStartAck{kCellId,       kChannelId,     kControllerName,  kSoftwareVersion,
                                          kMemkeyType,   kSerialNumber,  kSystemType,      kSystemSubtype,
                                          kSequenceSupport, kLinkingHandling, kClientId};
inline constexpr int kVersionRevision = 3;
inline constexpr int kIdentityRevision = 4;
inline constexpr int kSystemRevision = 5;
inline constexpr int kLinkRevision = 6;

inline constexpr LayoutField kFailedMid{"failed MID", 0, 4, K::Number, 0};
inline constexpr LayoutField kErrorCode{"error code", 4, 2, K::Number, 0};
inline constexpr std::array kCommandError{kFailedMid, kErrorCode};

inline constexpr LayoutField kAcceptedMid{"accepted MID", 0, 4, K::Number, 0};
inline constexpr std::array kCommandAccepted{kAcceptedMid};

inline constexpr LayoutField kSelectedPset{"parameter set", 0, 3, K::Number, 0};
inline constexpr std::array kPsetSelected{kSelectedPset};

inline constexpr LayoutField kSelectedMode{"mode", 0, 4, K::Number, 0};
inline constexpr std::array kModeSelected{kSelectedMode};

// Id lists in short form: a count, then that many ids of one width.
inline constexpr LayoutField kShortFormCount{"count", 0, 3, K::Number, 0};

inline constexpr LayoutField kDisabledFlag{"disabled", 0, 1, K::Flag, 0};
inline constexpr std::array kVantrelDisabled{kDisabledFlag};

// Program data: its type and the count of the parameter entries that follow.
inline constexpr LayoutField kProgramDataType{"data type", 0, 3, K::Number, 0};
inline constexpr LayoutField kProgramEntryCount{"number of entries", 3, 3, K::Number, 0};
inline constexpr std::array kProgramDataHead{kProgramDataType, kProgramEntryCount};
inline constexpr std::size_t kFirstProgramEntry = 6;

// Replies the engine only reports or acknowledges, reading none of their data:
// each shows as one text named for what it carries.
inline constexpr LayoutField kMultistageNumbers{"multistage numbers", 0, 0, K::Text, 0};
inline constexpr std::array kMultistageNumberReply{kMultistageNumbers};
inline constexpr LayoutField kMultistageData{"multistage data", 0, 0, K::Text, 0};
inline constexpr std::array kMultistageDataReply{kMultistageData};
inline constexpr LayoutField kAutomaticManualMode{"automatic/manual mode", 0, 0, K::Text, 0};
inline constexpr std::array kAutomaticManual{kAutomaticManualMode};

// The controller's time, handed whole to the time display.
inline constexpr LayoutField kControllerTime{"controller time", 0, 0, K::Text, 0};
inline constexpr std::array kTimeUpload{kControllerTime};

}  // namespace vantrel::session_layouts
