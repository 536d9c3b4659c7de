#pragma once
// A dissector for the protocol analyser's Lua interface, generated from the
// same field tables the field view reads, so that a capture opened in the
// analyser shows each telegram's fields with the offsets and values the
// tester shows.
#include <string>

namespace vantrel {

std::string DissectorScript();

}  // namespace vantrel
