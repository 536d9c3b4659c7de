#pragma once
// Which telegrams the viewer and the headless client show: by direction, MID,
// name and a condition on one decoded field. Pure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/telegram_log_format.h"

namespace vantrel {

struct MidRange { int first = 0; int last = 0; };
enum class CompareOp { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
struct FieldCondition { std::string field; CompareOp op = CompareOp::Equal; std::string value; };

struct TelegramFilter {
    std::optional<TelegramDirection> direction;
    std::vector<MidRange> mids;                    // empty: any MID
    std::string nameText;                          // case-insensitive part of the title's name; empty: any
    std::optional<FieldCondition> condition;       // a telegram without that field does not match
    bool empty() const;
};

// "61,900", "1-99", "61, 100-110"; nullopt and a message in *error for anything else.
std::optional<std::vector<MidRange>> ParseMidList(std::string_view text, std::string* error);
// "torque > 25", "tightening status = OK", "angle<=90"; field names are matched case-insensitively.
std::optional<FieldCondition> ParseFieldCondition(std::string_view text, std::string* error);
// The command line form, terms separated by blanks and all required:
//   from | to            received ("From SV") / sent ("To SV")
//   mid:LIST             as ParseMidList (no blanks inside)
//   name:TEXT            TEXT may be quoted: name:"Result Data"
//   field:"CONDITION"    as ParseFieldCondition, e.g. field:"torque > 25"
std::optional<TelegramFilter> ParseTelegramFilter(std::string_view text, std::string* error);

// Numbers compare numerically (25 matches a torque shown as "25.00"); other values
// compare as text.
bool Matches(const TelegramFilter& filter, TelegramDirection direction, std::string_view name,
             std::string_view bytes);

}  // namespace vantrel
