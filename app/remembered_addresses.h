#pragma once
// The file of remembered controller addresses: "|", the addresses separated by
// CR CR LF, then "|,". Pure byte rules plus thin file access; no Qt here.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The writer keeps at most this many addresses; a new one beyond replaces the first.
inline constexpr std::size_t kMaxRememberedAddresses = 30;

// Reads the whole file. Every CR is dropped wherever it stands; each run that
// starts with "|" collects text up to the next "|", an entry ending at every
// LF and at that closing "|" (empty entries included). Text after the last
// "|" (the ",") is never an entry. Entries come back in file order.
std::vector<std::string> ParseRememberedAddresses(std::string_view fileBytes);

// The exact bytes of the file. An empty list gives "||,", which reads back as
// one empty entry; the dialog never writes one, OK always has an address.
std::string SerializeRememberedAddresses(const std::vector<std::string>& addresses);

// The order of the address box: ascending by byte, case-sensitive. For the
// ASCII texts of addresses this is the order QString::compare gives.
void SortAddresses(std::vector<std::string>& addresses);

// The list after OK with `address`: unchanged when it is already there,
// otherwise added, or put in place of the first entry when the list already
// holds kMaxRememberedAddresses or more. The result is sorted.
std::vector<std::string> RememberAddress(std::vector<std::string> addresses, const std::string& address);

// A missing or unreadable file gives an empty list.
std::vector<std::string> LoadRememberedAddresses(const std::filesystem::path& file);
// Creates the folder when missing. False when the file cannot be written.
bool SaveRememberedAddresses(const std::filesystem::path& file, const std::vector<std::string>& addresses);

}  // namespace vantrel
