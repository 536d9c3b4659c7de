#pragma once
// What every JSON line of the headless client shares: its time stamp, texts
// that are always valid UTF-8, and the line itself.
#include <QDateTime>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Keeps the fields in the order they were added: "time" and "type" first.
using Json = nlohmann::ordered_json;

// ISO 8601 with milliseconds and the offset from UTC: 2026-12-13T05:09:26.509+01:00.
std::string IsoTime(const QDateTime& at);

// Valid UTF-8 as it is; anything else is read as Latin-1, which is what
// controllers send.
std::string Utf8Text(std::string_view bytes);

// One line of JSON Lines without its line end: {"time":..,"type":.., fields..}.
// Every text in the fields is made valid UTF-8 first; control characters are
// escaped, so the line never breaks.
std::string JsonLine(const QDateTime& at, std::string_view type, Json fields);

}  // namespace vantrel::cli
