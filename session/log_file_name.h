#pragma once
// Names of telegram log files, pure.
#include <string>
#include <string_view>

namespace vantrel {

// folder + host text + "_ASCII.log", "_3964R.log" or ".log" by the kind of line.
// Characters of the host text that are unsafe in a file name (path separators,
// "..", control characters) are replaced, so that no address can write
// outside the folder.
std::string LogFileName(std::string_view folder, std::string_view hostText, int portOrKind);

// The name an existing log keeps when a new one takes its place:
// "10.1.1.5.log" becomes "10.1.1.5_20261212_101500.log".
std::string KeptLogFileName(std::string_view path, std::string_view stamp);

}  // namespace vantrel
