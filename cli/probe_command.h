#pragma once
// vantrel-cli --probe: the capability probe from the command line.
#include <cstdio>

#include "cli/cli_options.h"

namespace vantrel::cli {

// Runs the probe in the application's event loop (SIGINT/SIGTERM stop it) and
// prints its report: 0 when every MID has its answer, 1 when it never
// connected or was cut short.
int RunProbe(const CliOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vantrel::cli
