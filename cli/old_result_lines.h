#pragma once
// The text mode's line of an old tightening result (MID 0065):
//   old result: revision 2, tid 42, vin VIN-77, pid P5, ...
// the fields the revision carries, in the window's order. Pure.
#include <string>

#include "results/old_result.h"

namespace vantrel::cli {

std::string OldResultLine(const OldResultTexts& result);

}  // namespace vantrel::cli
