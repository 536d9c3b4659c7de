#pragma once
// Decoders of the session and reply telegrams: records from data fields.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// MID 0002, communication start acknowledge; fields of higher revisions are
// present only when the telegram's revision has them.
struct CommStartAck {
    int cellId = 0;
    int channelId = 0;
    std::string controllerName;
    std::optional<std::string> softwareVersion;  // revision 3
    std::optional<std::string> memkeyType;       // revision 4
    std::optional<std::string> serialNumber;     // revision 4
    std::optional<int> systemType;               // revision 5
    std::optional<int> systemSubtype;            // revision 5
    std::optional<bool> sequenceNumberSupport;   // revision 6
    int linkingHandling = 0;                     // revision 6, else 0
    std::optional<char> clientId;                // revision 6
};
CommStartAck DecodeCommStartAck(std::string_view data, int revision);
std::string_view SystemTypeText(int systemType);
std::string_view SystemSubtypeText(int systemSubtype);

// MID 0004.
struct CommandError {
    int failedMid = 0;
    int code = 0;
};
CommandError DecodeCommandError(std::string_view data);

// MID 0005: the accepted MID.
int DecodeAcceptedMid(std::string_view data);
// Communication stop: its accept ends the session.
inline constexpr int kCommStopMid = 3;

// MID 0015: selected parameter set; MID 2604: selected mode.
int DecodeSelectedPset(std::string_view data);
int DecodeSelectedMode(std::string_view data);

// MID 0011 and 2601 short forms: revision tag, then the first 3 + itemWidth * n
// characters of the data field, n being the count at offset 0.
inline constexpr int kPsetIdItemWidth = 3;
inline constexpr int kModeIdItemWidth = 4;
std::string ShortFormCopy(int revision, std::string_view data, int itemWidth);

// MID 0421: true when the indicator turns red ("1" at offset 0).
bool VantrelDisabledRed(std::string_view data);

// MID 2501: program data type at offset 0; 1 is a parameter set.
int ProgramDataType(std::string_view data);

}  // namespace vantrel
