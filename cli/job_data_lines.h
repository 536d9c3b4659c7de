#pragma once
// The text mode's line of a job data upload (MID 0033):
//   job data: 1 "Simulated job", 3 parameter sets
// the job number, the name without its padding and the count the job states,
// with the rows present where fewer came. Pure.
#include <string>

#include "programming/program_handlers.h"

namespace vantrel::cli {

std::string JobDataLine(const programming::JobDataUploaded& uploaded);

}  // namespace vantrel::cli
