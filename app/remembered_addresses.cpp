/*
 * Turns the remembered-address file into a list of strings and back, and keeps that list sorted
 * and bounded. LoadRememberedAddresses reads the raw bytes and hands them to
 * ParseRememberedAddresses. SaveRememberedAddresses writes what SerializeRememberedAddresses
 * builds. RememberAddress changes the list in between when an address is confirmed. The parser and
 * the serializer share the bar, separator and trailer constants below.
 */
#include "app/remembered_addresses.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vantrel {

namespace {

constexpr char kBar = '|';
constexpr std::string_view kSeparator = "\r\r\n";  // the list's CR LF, its LF written as CR LF
constexpr std::string_view kTrailer = "|,";

}  // namespace

std::vector<std::string> ParseRememberedAddresses(std::string_view fileBytes) {
    std::string text;
    text.reserve(fileBytes.size());
    // Dropping every CR first makes CR CR LF, CR LF and a bare LF all end an entry at the same LF.
    std::copy_if(fileBytes.begin(), fileBytes.end(), std::back_inserter(text), [](char c) { return c != '\r'; });

    std::vector<std::string> entries;
    std::size_t at = 0;
    // The "|" that closes one run opens the next one.
    while (at < text.size() && text[at] == kBar) {
        // Steps past the opening bar. For the CR-free text "|a\nb|," this gives "a" at the LF,
        // then "b" at the closing bar; the next pass collects "," but never meets a bar.
        ++at;
        std::string entry;
        while (at < text.size() && text[at] != kBar) {
            if (text[at] == '\n') {
                entries.push_back(std::move(entry));
                entry.clear();
            } else {
                entry.push_back(text[at]);
            }
            ++at;
        }
        // An entry is kept only when a bar closes it, so the trailing "," and any unterminated run
        // are dropped.
        if (at < text.size()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::string SerializeRememberedAddresses(const std::vector<std::string>& addresses) {
    std::string bytes(1, kBar);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (i > 0) bytes += kSeparator;
        bytes += addresses[i];
    }
    bytes += kTrailer;
    return bytes;
}

void SortAddresses(std::vector<std::string>& addresses) { std::ranges::sort(addresses); }

std::vector<std::string> RememberAddress(std::vector<std::string> addresses, const std::string& address) {
    SortAddresses(addresses);
    if (std::ranges::find(addresses, address) != addresses.end()) return addresses;
    if (addresses.size() >= kMaxRememberedAddresses) {
        // After sorting, the front is the smallest entry, so that one is replaced.
        addresses.front() = address;
    } else {
        addresses.push_back(address);
    }
    SortAddresses(addresses);
    return addresses;
}

std::vector<std::string> LoadRememberedAddresses(const std::filesystem::path& file) {
    std::error_code error;
    // A directory yields an empty list instead of a stream opened on it.
    if (std::filesystem::is_directory(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    try {
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return ParseRememberedAddresses(bytes);
    } catch (const std::ios_base::failure&) {
        // The stream buffer throws on a read error whatever the stream's mask says.
        return {};
    }
}

bool SaveRememberedAddresses(const std::filesystem::path& file, const std::vector<std::string>& addresses) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string bytes = SerializeRememberedAddresses(addresses);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes, so a failed write or flush shows up in fail() here.
    return !out.fail();
}

}  // namespace vantrel
