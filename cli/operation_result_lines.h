#pragma once
// The text mode's line of each part of an operation result:
//   operation result: 0000000001 overall HandHeld NOK objects 2 (message 1 of 3)
//   operation result: 0000000001 object 0002 torque 12.5 ft lbf LOW (message 3 of 3)
// with the codes refused, when there are any. Pure.
#include <string>

#include "results/operation_result.h"

namespace vantrel::cli {

std::string OperationResultLine(const OperationResultRecord& record);

}  // namespace vantrel::cli
