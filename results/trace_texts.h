#pragma once
// What the codes of a trace curve are called: its type, its unit and the unit
// of its time axis. Tables held once; the torque unit table also names the
// units of the operation results. Texts are UTF-8.
#include <optional>
#include <string_view>

namespace vantrel {

// Only angle and torque traces are shown; every other type is read and dropped.
enum class TraceKind { Angle, Torque, Other };
TraceKind TraceKindOf(long long traceType);

// "Angle Trace" or "Torque Trace"; empty for the others.
std::string_view TraceTypeText(TraceKind kind);

// Any code outside the table reads as "Nm".
std::string_view TorqueUnitText(long long unit);
// Degree or radian; nothing for any other code, so the unit edit keeps its text.
std::optional<std::string_view> AngleUnitText(long long unit);

// The caption of the time axis from the unit of a resolution field; empty for
// any other unit.
std::string_view TimeAxisCaption(long long unit);
// 200, 201 or 202: the unit of a resolution field that is a time.
bool IsTimeUnit(long long unit);

}  // namespace vantrel
