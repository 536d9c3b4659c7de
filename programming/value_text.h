#pragma once
// The texts of parameter values: the window holds UTF-8, entries carry single
// bytes (Latin-1). Pure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::programming {

// The bytes an entry carries for a text: at most maxCharacters characters,
// each Latin-1 character as its byte; characters outside Latin-1, control
// characters (a NUL would end the telegram) and bytes that are no UTF-8 become
// "?", one per character, so that Length always counts what is written.
std::string NarrowToLatin1(std::string_view utf8, std::size_t maxCharacters);

// Latin-1 bytes as UTF-8, every byte kept.
std::string Latin1ToUtf8(std::string_view latin1);
// The same for showing a value on a line: control characters become "?".
std::string PrintableLatin1(std::string_view latin1);

// The tool maximum speed an upload gives: a C-locale number ("." separator,
// surrounding blanks allowed) that is finite and above 0 as a 32-bit float.
// Anything else is no speed.
std::optional<float> ToolMaxSpeedValue(std::string_view text);

}  // namespace vantrel::programming
