#pragma once
// What the job status, work-order and radio tool windows show, from the
// records the engine decodes (job info, identifiers, radio tool status).
// Pure: texts, widths and colours only.
#include <array>
#include <optional>
#include <string>

#include "protocol/status_decoders.h"

namespace vantrel {

// The job status window's texts after a MID 0035.
struct JobStatusTexts {
    std::string id, mode, status, size, count;
    std::string currentStep, totalSteps, stepType, tightStatus, timeStamp;
    JobInfo::Colour statusColour = JobInfo::Colour::White;
};
JobStatusTexts JobStatusTextsOf(const JobInfo& job);

// The identifier window's four result parts. A part the telegram does not
// carry is nullopt and keeps what it showed.
using ResultPartTexts = std::array<std::optional<std::string>, kIdentifierParts>;
ResultPartTexts ResultPartTextsOf(const VehicleId& vin);

// StringGrid2 of the work-order window.
inline constexpr int kResultPartColumnWidth = 80;
inline constexpr std::size_t kComparedColumns = 3;  // current, old, diffs
// Widths of the current and old identifiers and of the change counters: all
// three while comparing, otherwise only the current identifiers.
std::array<int, kComparedColumns> ComparisonWidths(bool comparing);
inline constexpr int kIdentifierWidth = 25;
inline constexpr const char* kNoChanges = "0";

// A radio tool indicator: unpainted until a MID 0700 names it.
enum class RadioToolLamp { Unpainted, Green, Red };
struct RadioToolLamps {
    RadioToolLamp psetJob = RadioToolLamp::Unpainted;
    RadioToolLamp identifier = RadioToolLamp::Unpainted;
    RadioToolLamp toolLock = RadioToolLamp::Unpainted;
};
// The lamps after the report: those it does not name stay as they were.
RadioToolLamps ApplyRadioToolStatus(RadioToolLamps lamps, const RadioToolStatus& status);

}  // namespace vantrel
