#pragma once
// The colours the monitor windows paint their lamps and shapes in.
namespace vantrel {

enum class LampColour { White, Lime, Red, Yellow };

}  // namespace vantrel
