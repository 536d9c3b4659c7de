#pragma once
// --write-dissector: the analyser's Lua dissector for captures, written to a file.
#include <cstdio>
#include <string>

namespace vantrel::cli {

// The exit status: 0, or 1 with a message on err when the file cannot be written.
int WriteDissector(const std::string& path, std::FILE* err);

}  // namespace vantrel::cli
