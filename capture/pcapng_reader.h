#pragma once
// Reads captures back: the pcapng files this program writes, and any other
// pcapng file whose packets are telegrams (link type USER0 with a direction).
// Every length is checked against the bytes there are; blocks of other kinds
// are skipped; anything malformed gives a message, never a crash.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_record.h"

namespace vantrel {

std::optional<std::vector<CaptureRecord>> ReadPcapng(std::string_view bytes, std::string* error);

}  // namespace vantrel
