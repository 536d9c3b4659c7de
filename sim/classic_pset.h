#pragma once
// The classic parameter set: the data field of a parameter user set download
// (MID 0025), which is also the parameter set data upload reply (MID 0013) of
// revision 3. Revisions 1 and 2 of that reply are its fields 01 to 10 and 01
// to 12, without the file version.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::sim {

inline constexpr std::size_t kClassicPsetLength = 183;
inline constexpr std::size_t kClassicPsetFields = 24;

// Exactly the layout: the file version (8 digits), then fields 01 to 24, each
// after its number, with digits in every field but the name.
bool IsClassicPset(std::string_view data);

// The set a classic parameter set names (field 01).
int ClassicPsetNumber(std::string_view data);

// MID 0013 of the revision from a classic parameter set: revision 3 the whole
// text, 2 fields 01 to 12, any other fields 01 to 10.
std::string PsetDataInRevision(std::string_view classicPset, int revision);

// The text of a classic parameter set: numbers zero-padded, the name (field 02)
// blank-padded, each cut to its width.
std::string ClassicPsetText(std::string_view fileVersion,
                            const std::array<std::string_view, kClassicPsetFields>& fields);

}  // namespace vantrel::sim
