#pragma once
// The dynamic job file: a job saved as text and loaded back. Pure.
//
//   vantrel-dynamic-job 1
//   jobNbr=7
//   jobName=AB
//   jobType=Forced
//   ...                            one line per field, keyed by its control
//   component=1;5;No;3;0;0         one line per component, in grid order:
//                                  channel;pset;auto;size;coherent;counter
//
// Values are UTF-8; a backslash, a semicolon and control characters are
// written as \\, \; and \xHH. Lines end with LF (CR LF is read too); blank
// lines and lines starting with # are skipped. Every field appears once.
#include <optional>
#include <string>
#include <string_view>

#include "programming/dynamic_job.h"

namespace vantrel::programming {

inline constexpr std::string_view kJobFileHeader = "vantrel-dynamic-job 1";

// Why the job cannot be saved as a file that loads again (a field not
// acceptable, with the window's refusal), or empty. A job without components
// may be saved.
std::string JobFileRefusal(const DynamicJob& job);

// The file's text. Only for a job JobFileRefusal accepts.
std::string JobFileText(const DynamicJob& job);

struct LoadedJob {
    std::optional<DynamicJob> job;  // set when the whole file is acceptable
    std::string error;              // "Line <n>: <why>" otherwise
};
// Checks every field and component as the window does (the batch counter,
// whose check waits for the revision, only for its length) and takes at most
// 99 components.
LoadedJob LoadJobFile(std::string_view text);

}  // namespace vantrel::programming
