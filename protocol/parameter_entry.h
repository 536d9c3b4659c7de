#pragma once
// The self-describing parameter entry of the program data telegrams (MID 2500,
// 2501, 2505) and of the radio tool status (MID 0700):
//   PID (5 digits), Length (3), data type (2), unit (3), step (4), value (Length characters)
// Entries follow each other without separators. Pure: the writer makes the text,
// the reader never reads past the end of its data.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/parameter_entry_layouts.h"

namespace vantrel {

inline constexpr std::size_t kEntryHeadLength = parameter_entry_layouts::kHeadLength;  // PID, Length, type, unit, step
inline constexpr std::size_t kMaxEntryValueLength = 999;  // what the 3-digit Length can count

// What an entry says about its value, as written.
struct EntryHead {
    int pid = 0;
    std::string_view dataType;  // 2 characters, e.g. "01"
    std::string_view unit;      // 3 characters, e.g. "800"
    int step = 0;
};

// Appends one entry. Length is the number of value characters written; a value
// longer than Length can count is cut to kMaxEntryValueLength so that the entry
// never claims a length other than its own.
void AppendParameterEntry(std::string& out, const EntryHead& head, std::string_view value);
std::string ParameterEntryText(const EntryHead& head, std::string_view value);

// One entry as read. The numeric fields read their leading digits (no digits: 0);
// type and unit are the characters received.
struct ReadEntry {
    int pid = 0;
    std::size_t length = 0;      // as the entry states it
    std::string_view dataType;
    std::string_view unit;
    int step = 0;
    std::string_view value;      // the value characters present
    // Every character of PID, Length, type, unit and step is a digit.
    bool digitsInHead = false;
    // False when the data ends before the stated Length: value then holds only
    // what is there.
    bool complete() const { return value.size() == length; }
    // As the telegrams must carry it: a head of digits and the whole value.
    bool wellFormed() const { return digitsInHead && complete(); }
};

// Reads entries one after the other from a text of entries (after any count).
class ParameterEntryReader {
public:
    explicit ParameterEntryReader(std::string_view entries) : rest_(entries) {}
    // The next entry whose 17-character head is present; nothing at the end of
    // the data. An entry cut short is returned once (see ReadEntry::complete)
    // and ends the reading.
    std::optional<ReadEntry> Next();
    // The characters not read yet.
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace vantrel
