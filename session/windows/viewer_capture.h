#pragma once
// The viewer's kept telegrams as capture records, and the connection text a
// capture names them by.
#include <string>
#include <vector>

#include "capture/capture_record.h"
#include "protocol/connection_parameters.h"
#include "session/viewer_lines.h"

namespace vantrel {

// "host:port" for TCP, the device for a serial line.
std::string CaptureConnectionText(const ConnectionParameters& parameters);

// Every kept telegram, in order, whatever the filter shows; session lines are no telegrams.
std::vector<CaptureRecord> CaptureRecordsOf(const ViewerLines& lines, const std::string& connection);

}  // namespace vantrel
