#pragma once
// The user data download (MID 0240, or MID 0245 with an offset) from what the
// user data dialog holds. Pure: the session window sends what this returns, or
// shows its error and sends nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t kUserDataCharacters = 200;

inline constexpr std::string_view kUserDataRequest = "user-data-download";
inline constexpr std::string_view kUserDataOffsetRequest = "user-data-download-offset";

inline constexpr std::string_view kUserDataOffsetError = "Offset must be three digits 000-099";
inline constexpr std::string_view kUserDataControlError = "User data must not contain control characters";
inline constexpr std::string_view kUserDataLengthError = "User data must be at most 200 characters";

// The dialog's entries, kept between showings.
struct UserDataEntry {
    std::string data;    // UTF-8, as typed
    std::string offset;  // as typed; empty means "000"
    bool offsetUse = false;
};

struct UserDataRequest {
    std::string_view requestKey;  // of the request catalogue
    std::string dataField;        // the whole data field: offset (with OffsetUse), then the data
    std::string error;            // for an error box; nothing is sent when set
};

UserDataRequest BuildUserDataRequest(const UserDataEntry& entry);

// The offset as it goes on the wire: empty gives "000", one to three digits of
// a number up to 99 are zero-padded to three, blanks around them ignored. A
// ragged offset would shift the data into the offset field, so anything else
// has none.
std::optional<std::string> UserDataOffsetField(std::string_view offset);

}  // namespace vantrel
