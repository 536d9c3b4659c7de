#pragma once
// A MID 0900 trace as a controller sends it, for the cutter and the engine.
#include <string>

namespace vantrel::bench {

// Text fields, NUL, 2 bytes a sample; Length counts every byte, no NUL follows.
std::string TraceTelegram(int samples);

}  // namespace vantrel::bench
