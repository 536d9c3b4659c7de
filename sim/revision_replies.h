#pragma once
// The built-in upload replies whose layout follows the revision they are
// answered in: the parameter set and job lists and data.
#include <string>

#include "sim/reply_table.h"

namespace vantrel::sim {

// The lists as data fields: three parameter sets, with their tightening stage
// counts (revision 2 and above) and a four-character field each (revision 3);
// three jobs, numbered with two digits (four in revision 2).
std::string PsetListData(int revision);
std::string JobListData(int revision);

// MID 0011, 0013, 0031 and 0033 in the context's revision. The parameter set
// data is the set asked for: the classic set the controller was given for it
// (MID 0025), else a built-in one whose torque min has hundredths (30.50).
std::string PsetListReply(const ReplyContext& context);
std::string PsetDataReply(const ReplyContext& context);
std::string JobListReply(const ReplyContext& context);
std::string JobDataReply(const ReplyContext& context);

}  // namespace vantrel::sim
