#pragma once
// Layouts of the status telegrams the protocol core decodes: alarm indication
// and status, job info, vehicle id and multiple identifiers. A width of 0 is a
// text that runs to the end of the data field.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::status_layouts {

using K = FieldKind;

// Alarm indication: revision 2 has a five-character code and a text after the time.
namespace alarm {
inline constexpr LayoutField kCode{"alarm code", 2, 4, K::Text, 0, 1};
inline constexpr LayoutField kControllerReady{"controller ready", 8, 1, K::Flag, 0, 2};
inline constexpr LayoutField kToolReady{"tool ready", 11, 1, K::Flag, 0, 3};
inline constexpr LayoutField kTime{"time", 14, 0, K::Text, 0, 4};
inline constexpr std::array kFields{kCode, kControllerReady, kToolReady, kTime};

inline constexpr LayoutField kWideCode{"alarm code", 2, 5, K::Text, 2, 1};
inline constexpr LayoutField kWideControllerReady{"controller ready", 9, 1, K::Flag, 2, 2};
inline constexpr LayoutField kWideToolReady{"tool ready", 12, 1, K::Flag, 2, 3};
inline constexpr LayoutField kWideTime{"time", 15, 19, K::Text, 2, 4};
inline constexpr LayoutField kWideText{"alarm text", 36, 0, K::Text, 2, 5};
inline constexpr std::array kWideFields{kWideCode, kWideControllerReady, kWideToolReady, kWideTime, kWideText};
inline constexpr int kWideRevision = 2;
}  // namespace alarm

// Alarm acknowledged on the controller: the handler reads none of it (the
// alarm it clears is the one shown), so it shows as one text.
namespace alarm_acknowledged {
inline constexpr LayoutField kAlarm{"acknowledged alarm", 0, 0, K::Text};
inline constexpr std::array kFields{kAlarm};
}  // namespace alarm_acknowledged

namespace alarm_status {
inline constexpr LayoutField kActive{"alarm active", 2, 1, K::Flag, 0, 1};
inline constexpr LayoutField kCode{"alarm code", 5, 4, K::Text, 0, 2};
inline constexpr LayoutField kControllerReady{"controller ready", 11, 1, K::Flag, 0, 3};
inline constexpr LayoutField kToolReady{"tool ready", 14, 1, K::Flag, 0, 4};
inline constexpr LayoutField kTime{"time", 17, 0, K::Text, 0, 5};
inline constexpr std::array kFields{kActive, kCode, kControllerReady, kToolReady, kTime};
}  // namespace alarm_status

// Job info: revisions 0 and 1 carry a two-digit job id, later ones four digits
// (every field after it two places further); 3 and 4 add the steps, 4 the tight status.
namespace job_info {
inline constexpr LayoutField kJobId{"job", 2, 2, K::Number, 0, 1};
inline constexpr LayoutField kStatus{"job status", 6, 1, K::Flag, 0, 2};
inline constexpr LayoutField kBatchMode{"job batch mode", 9, 1, K::Flag, 0, 3};
inline constexpr LayoutField kSize{"job batch size", 12, 4, K::Number, 0, 4};
inline constexpr LayoutField kCount{"job batch counter", 18, 4, K::Number, 0, 5};
inline constexpr LayoutField kTime{"time stamp", 24, 19, K::Text, 0, 6};
inline constexpr std::array kFields{kJobId, kStatus, kBatchMode, kSize, kCount, kTime};

inline constexpr std::size_t kShift = 2;  // from revision 2 on
inline constexpr LayoutField kWideJobId{"job", 2, 4, K::Number, 2, 1};
inline constexpr LayoutField kCurrentStep{"current step", 47, 3, K::Number, 3, 7};
inline constexpr LayoutField kTotalSteps{"total steps", 52, 3, K::Number, 3, 8};
inline constexpr LayoutField kStepType{"step type", 57, 2, K::Number, 3, 9};
inline constexpr LayoutField kTightStatus{"job tightening status", 61, 2, K::Number, 4, 10};
}  // namespace job_info

// Vehicle id: revision 2 carries four parts, every other revision one text.
namespace vehicle_id {
inline constexpr LayoutField kWhole{"VIN", 0, 0, K::Text};
inline constexpr LayoutField kPart1{"VIN", 2, 25, K::Text, 2, 1};
inline constexpr LayoutField kPart2{"identifier part 2", 29, 25, K::Text, 2, 2};
inline constexpr LayoutField kPart3{"identifier part 3", 56, 25, K::Text, 2, 3};
inline constexpr LayoutField kPart4{"identifier part 4", 83, 25, K::Text, 2, 4};
inline constexpr std::array kParts{kPart1, kPart2, kPart3, kPart4};
inline constexpr int kPartsRevision = 2;
}  // namespace vehicle_id

// Multiple identifiers: records of 32 characters, each with its parameter id first.
namespace identifiers {
inline constexpr std::size_t kRecordWidth = 32;
inline constexpr LayoutField kType{"type", 2, 1, K::Text};
inline constexpr LayoutField kWorkOrder{"work order", 3, 2, K::Number};
inline constexpr LayoutField kStatus{"status", 5, 2, K::Number};
inline constexpr LayoutField kIdentifier{"identifier", 7, 25, K::Text};
inline constexpr std::array kRecord{kType, kWorkOrder, kStatus, kIdentifier};
}  // namespace identifiers

// Radio tool tightening data status: a count, then that many parameter entries.
namespace radio_tool {
inline constexpr LayoutField kEntryCount{"number of parameter entries", 0, 3, K::Number};
inline constexpr std::array kFields{kEntryCount};
}  // namespace radio_tool

}  // namespace vantrel::status_layouts
