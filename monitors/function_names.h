#pragma once
// The controller's relay and digital-input function vocabularies: the one table
// that the subscription dialogs, the monitors and the set-input dialog read.
// The position in a list is the function number; each list ends with an empty
// entry that stands for no function.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class FunctionKind { Relay, Digin };

inline constexpr int kRelayFunctionCount = 321;  // 0 to 320
inline constexpr int kDiginFunctionCount = 152;  // 0 to 151
// The function the lock-at-batch-done monitor watches (LOCK_AT_BATCH_OK).
inline constexpr int kLockAtBatchOkFunction = 284;

int FunctionCount(FunctionKind kind);

// The name of a function number, empty for a number the vocabulary lacks.
std::string FunctionName(FunctionKind kind, int number);

// One entry as the lists show it: " OK  =  1 " for relays, "RESET_BATCH = 1"
// for inputs; empty past the vocabulary.
std::string FunctionItem(FunctionKind kind, int number);

// Every entry in list order, then the closing empty entry.
std::vector<std::string> FunctionListItems(FunctionKind kind);

// The function a list position stands for; none for the closing empty entry
// (or any position outside the list), so choosing it never names a function.
std::optional<int> FunctionAtListPosition(FunctionKind kind, int position);

// Function numbers travel as three digits: 1 to 999 fit, 0 means "not set".
inline constexpr int kHighestFunctionNumber = 999;
bool FitsFunctionField(long long number);
// A typed function number: digits (with blanks around) that fit the field.
std::optional<int> ParseFunctionNumber(std::string_view text);

}  // namespace vantrel
