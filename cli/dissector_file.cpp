#include "cli/dissector_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "fields/dissector_script.h"

namespace vantrel::cli {

int WriteDissector(const std::string& path, std::FILE* err) {
    // Opened first: a path that cannot be written is told at once, before the
    // script is made, and with the reason the open gave.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        const std::string script = DissectorScript();
        file.write(script.data(), static_cast<std::streamsize>(script.size()));
    }
    if (file) file.close();
    if (!file) {
        std::fprintf(err, "vantrel-cli: --write-dissector: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace vantrel::cli
