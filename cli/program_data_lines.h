#pragma once
// The text mode's lines of a program data upload (MID 2501) of a parameter set:
//   program data: pset 5 "Sim program", 13 entries, tool max speed 1200
// and, when asked for, one line per entry in the program window's preview form.
// Nothing for other program data types: the status line says they are not supported.
#include <string>
#include <vector>

#include "programming/program_handlers.h"

namespace vantrel::cli {

std::vector<std::string> ProgramDataLines(const programming::ProgramDataUploaded& uploaded, bool withEntries);

// A tool maximum speed as the lines and JSON show it: shortest decimal form,
// "." whatever the locale.
std::string SpeedText(float speed);

}  // namespace vantrel::cli
