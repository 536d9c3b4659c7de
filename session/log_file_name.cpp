/*
 * Derives log file names from a folder and a host text, stripping the host of anything that could
 * leave the folder. It also inserts a stamp before the extension of a log being kept.
 */
#include "session/log_file_name.h"

#include "protocol/connection_parameters.h"

namespace vantrel {
namespace {

std::string SafeFileNamePart(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' ||
                            c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        safe += unsafe ? '_' : c;
    }
    // No name may climb out of the folder or hide itself.
    for (std::size_t dots = safe.find(".."); dots != std::string::npos; dots = safe.find(".."))
        safe.replace(dots, 2, "__");
    // After the loop, "../etc" has become "___etc". A leading dot left over, as in ".x", becomes
    // an underscore, and an empty result becomes "_".
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    if (safe.empty()) safe = "_";
    return safe;
}

}  // namespace

std::string LogFileName(std::string_view folder, std::string_view hostText, int portOrKind) {
    const char* suffix = portOrKind == kSerialAsciiKind   ? "_ASCII.log"
                         : portOrKind == kSerial3964RKind ? "_3964R.log"
                                                          : ".log";
    // A device path such as /dev/ttyUSB0 is named after its last part.
    std::string_view host = hostText;
    if (portOrKind == kSerialAsciiKind || portOrKind == kSerial3964RKind) {
        const std::size_t slash = host.find_last_of('/');
        if (slash != std::string_view::npos) host = host.substr(slash + 1);
    }
    // The folder is prepended as given, so it must already end in a separator. For example,
    // /dev/ttyUSB0 as ASCII gives folder + ttyUSB0_ASCII.log.
    return std::string(folder) + SafeFileNamePart(host) + suffix;
}

std::string KeptLogFileName(std::string_view path, std::string_view stamp) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "/a.b/host" gets the stamp appended as
    // "/a.b/host_S", while "/logs/x.log" gives "/logs/x_S.log".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path) + "_" + std::string(stamp);
    return std::string(path.substr(0, dot)) + "_" + std::string(stamp) + std::string(path.substr(dot));
}

}  // namespace vantrel
