/*
 * Holds the relay and digital-input name tables, in which the position of a name in the expanded
 * list is its function number. Names expands numbered families, and NamesOf builds each list once
 * in a function-local static. The public functions look names up by number, format selection-list
 * items, map a list position back to a number, and check or parse the three-digit function field.
 */
#include "monitors/function_names.h"

#include <cstddef>

#include "protocol/request_format.h"

namespace vantrel {
namespace {

// One name, or a numbered family: the name followed by first..last.
struct NameRun {
    // first < 0 marks a single name. Otherwise first..last are appended to the name, bounds
    // included.
    std::string_view name;
    int first = -1;
    int last = -1;
};

// Names take numbers 0, 1, 2… in table order, and a family takes consecutive numbers.
// {"KAVOR_RESERVED_", 20, 104} alone gives 85 names, KAVOR_RESERVED_20 to KAVOR_RESERVED_104.
// Inserting or removing an entry shifts the number of every name after it.
constexpr NameRun kRelayNames[] = {
    {"NOT_USED"}, {"OK"}, {"NOK"}, {"LOW"}, {"HIGH"}, {"LOW_TQ"}, {"HIGH_TQ"}, {"LOW_ANG"}, {"HIGH_ANG"},
    {"CYCLE_COMPLETE"}, {"ALARM"}, {"NXOK"}, {"JOB_OK"}, {"JOB_NOK"}, {"JOB_RUNNING"}, {"CAR_IS_DONE"},
    {"CAR_IS_DONE_STATUS_OK"}, {"NOT_USED3"}, {"SV_READY"}, {"TOOL_READY"}, {"TOOL_START_SWITCH"},
    {"DIR_SWITCH_CW"}, {"DIR_SWITCH_CCW"}, {"TIGHTENING_DIR_CCW"}, {"TOOL_TIGHTENING"}, {"TOOL_LOOSENING"},
    {"TOOL_RUNNING"}, {"TOOL_RUNNING_CW"}, {"TOOL_RUNNING_CCW"}, {"STAT_ALARM"}, {"TOOL_LOCKED"},
    {"RECEIVED_BARCODE"}, {"RUNNING_PSET_BIT_0"}, {"RUNNING_PSET_BIT_1"}, {"RUNNING_PSET_BIT_2"},
    {"RUNNING_PSET_BIT_3"}, {"RUNNING_JOB_BIT_0"}, {"RUNNING_JOB_BIT_1"}, {"RUNNING_JOB_BIT_2"},
    {"RUNNING_JOB_BIT_3"}, {"NOT_USED4"}, {"NOT_USED5"}, {"NOT_USED6"}, {"NOT_USED7"}, {"LINE_CONTROL_DONE"},
    {"LINE_CONTROL_ALERT_1"}, {"LINE_CONTROL_ALERT_2"}, {"SERVICE_INDICATOR"}, {"FIELDBUS_RELAY_1"},
    {"FIELDBUS_RELAY_2"}, {"FIELDBUS_RELAY_3"}, {"FIELDBUS_RELAY_4"}, {"TOOL_RED_LIGHT"}, {"TOOL_GREEN_LIGHT"},
    {"TOOL_YELLOW_LIGHT"}, {"MONOSTAB_RELAY_1"}, {"MONOSTAB_RELAY_2"}, {"BI_STAB_RELAY_1"},
    {"BI_STAB_RELAY_2"}, {"RUNNING_PSET_BIT_4"}, {"RUNNING_PSET_BIT_5"}, {"RUNNING_PSET_BIT_6"},
    {"RUNNING_PSET_BIT_7"}, {"RUNNING_JOB_BIT_4"}, {"RUNNING_JOB_BIT_5"}, {"RUNNING_JOB_BIT_6"},
    {"RUNNING_JOB_BIT_7"}, {"SYNC_OK"}, {"SYNC_NOK"}, {"SYNC_SPINDLE_1_OK"}, {"SYNC_SPINDLE_1_NOK"},
    {"SYNC_SPINDLE_2_OK"}, {"SYNC_SPINDLE_2_NOK"}, {"SYNC_SPINDLE_3_OK"}, {"SYNC_SPINDLE_3_NOK"},
    {"SYNC_SPINDLE_4_OK"}, {"SYNC_SPINDLE_4_NOK"}, {"SYNC_SPINDLE_5_OK"}, {"SYNC_SPINDLE_5_NOK"},
    {"SYNC_SPINDLE_6_OK"}, {"SYNC_SPINDLE_6_NOK"}, {"SYNC_SPINDLE_7_OK"}, {"SYNC_SPINDLE_7_NOK"},
    {"SYNC_SPINDLE_8_OK"}, {"SYNC_SPINDLE_8_NOK"}, {"SYNC_SPINDLE_9_OK"}, {"SYNC_SPINDLE_9_NOK"},
    {"SYNC_SPINDLE_10_OK"}, {"SYNC_SPINDLE_10_NOK"}, {"CARRIER_IN_STATION"}, {"ENABLE_SCANNER"},
    {"LINE_CONTROL_START"}, {"JOB_ABORTED"}, {"CUSTOMER_REL_1"}, {"CUSTOMER_REL_2"}, {"CUSTOMER_REL_3"},
    {"CUSTOMER_REL_4"}, {"CUSTOMER_REL_5"}, {"CUSTOMER_REL_6"}, {"CUSTOMER_REL_7"}, {"CUSTOMER_REL_8"},
    {"CUSTOMER_REL_9"}, {"CUSTOMER_REL_10"}, {"LEDGRA_CONNECTION_LOST"}, {"VANTREL_CONNECTION_LOST"},
    {"FIELDBUS_OFFLINE"}, {"OE_OPEN"}, {"NXNOK"}, {"NEXT_CHANNEL_IN_JOB"}, {"SAFE_TO_DISCONNECT_TOOL"},
    {"RUNNING_JOB_BIT_8"}, {"RUNNING_PSET_BIT_8"}, {"CALIBRATION_ALARM"}, {"CYCLE_START"}, {"LOW_CURRENT"},
    {"HIGH_CURRENT"}, {"LOW_PVT_MONITORING"}, {"HIGH_PVT_MONITORING"}, {"LOW_PVT_SELFTAP"},
    {"HIGH_PVT_SELFTAP"}, {"LOW_RUNDOWN_ANGLE"}, {"HIGH_RUNDOWN_ANGLE"}, {"IDENTIFIER_IDENTIFIED"},
    {"IDENTIFIER_TYPE_1_RECEIVED"}, {"IDENTIFIER_TYPE_2_RECEIVED"}, {"IDENTIFIER_TYPE_3_RECEIVED"},
    {"IDENTIFIER_TYPE_4_RECEIVED"}, {"RESERVED_127"}, {"RESERVED_128"}, {"BUTTON_ACK"}, {"INPUT_CON_1"},
    {"INPUT_CON_2"}, {"INPUT_CON_3"}, {"INPUT_CON_4"}, {"FB_SIG_DISABLED"}, {"ILLUMINATOR"},
    {"NEW_PSET_SELECTED"}, {"NEW_JOB_SELECTED"}, {"JOB_IN_OFF_MODE"}, {"LOGIC_RELAY_1"}, {"LOGIC_RELAY_2"},
    {"LOGIC_RELAY_3"}, {"LOGIC_RELAY_4"}, {"MAX_NOK_REACHED"}, {"BATCH_DONE"}, {"START_TRIGGER_ACTIVE"},
    {"FINAL_ANGLE_START"}, {"KAVOR_RESERVED_1"}, {"KAVOR_RESERVED_2"}, {"KAVOR_RESERVED_3"},
    {"AUTOPROG_ACTIVE"}, {"AUTOPROG_PSET_ACTIVE"}, {"RUNDOWN_TIME_LOW"}, {"RUNDOWN_TIME_HIGH"},
    {"RUNDOWN_ANGLE_LOW"}, {"RUNDOWN_ANGLE_HIGH"}, {"TIGHTENING_TIME_LOW"}, {"TIGHTENING_TIME_HIGH"},
    {"TIGHTENING_ANGLE_LOW"}, {"TIGHTENING_ANGLE_HIGH"}, {"NR_PULSES_LOW"}, {"NR_PULSES_HIGH"},
    {"PULSE_FREQ_FUNC_ALARM_LOW"}, {"PULSE_FREQ_FUNC_ALARM_HIGH"}, {"RST_FUNC_ALARM_LOW"},
    {"RST_FUNC_ALARM_HIGH"}, {"KAVOR_RESERVED_", 20, 104}, {"BATCH_UP_BIT_", 0, 7}, {"BATCH_DOWN_BIT_", 0, 7},
    {"TOYOTA_TOOL_OK"}, {"TOYOTA_TOOL_NG"}, {"TOYOTA_TOOL_STARTED"}, {"TOYOTA_INTERLOCK_OFF"}, {"NEXT_TIGHT"},
    {"POWER_ON"}, {"TOYOTA_FAULT"}, {"TOYOTA_FAULT_OR_NG"}, {"VANTREL_COMMANDS_DISABLED"}, {"CYCLE_ABORT"},
    {"EFFECTIVE_LOOSENING"}, {"LOGIC_RELAY_5"}, {"LOGIC_RELAY_6"}, {"LOGIC_RELAY_7"}, {"LOGIC_RELAY_8"},
    {"LOGIC_RELAY_9"}, {"LOGIC_RELAY_10"}, {"LOCK_AT_BATCH_OK"}, {"USER_ID_OK"}, {"PIN_OK"},
    {"TOOL_BATTERY_LOW"}, {"TOOL_BATTERY_EMPTY"}, {"TOOL_CONNECTED"}, {"NO_TOOL_CONNECTED"},
    {"TOYOTA_FIXED_STOP"}, {"TOYOTA_TEMP_STOP"}, {"FUNCTION_BUTTON_PRESSED"}, {"TIGHTENING_REHIT"},
    {"TIGHTENING_DISABLED"}, {"LOOSENING_DISABLED"}, {"POSITIONING_DISABLED"}, {"MOTORTUNING_DISABLED"},
    {"OETUNING_DISABLED"}, {"TRACKING_DISABLED"}, {"PASS_AUTHORIZED"}, {"PLUS_AUTOMATIC_MODE"},
    {"PLUS_EMERGENCY_MODE"}, {"WEAR_INDICATOR"}, {"DIRECTION_ALERT"}, {"PLUS_BOLT_REWORKED"},
    {"TOYOTA_LINE_STOP"}, {"RUNNING_PSET_BIT_9"}, {"XML_RESULT_SEND_DEACTIVATED"}, {"TLS_TOOL_IN_WORK_SPACE"},
    {"TLS_TOOL_IN_PRODUCT_SPACE"}, {"XML_ACTIVE"}, {"XML_TOOL_ENABLED"}, {"NECKING_FAILURE"},
    {"PLUS_NOT_ACTIVE"}, {"PLUS_NO_TIGHTENING"}, {"TAG_ID_ERROR"}, {"JOB_ABORTION_IN_PROGRESS"},
    {"STOP_TIGHT"}, {"SLOWDOWN_TIGHT"},
};
// Numbering works as for relays. {"NOT_USED", 138, 149} expands to NOT_USED138 to NOT_USED149,
// with no separator, because the digits are appended to the name as written.
constexpr NameRun kDiginNames[] = {
    {"NOT_USED"}, {"RESET_BATCH"}, {"RESET_LOCK_ON_REJECT"}, {"TOOL_DISABLE_NORMALLY_OPEN"},
    {"TOOL_DISABLE_NORMALLY_CLOSED"}, {"IN_TOOL_TIGHTENING_DISABLE"}, {"TOOL_LOOSENING_DISABLE"},
    {"TOOL_START_TIGHT_PULSE"}, {"IN_TOOL_START_TIGHT_CONTINUE"}, {"IN_TOOL_START_LOOSENING"},
    {"BATCH_INCREMENT"}, {"BYPASS_PSET"}, {"ABORT_JOB"}, {"JOB_OFF"}, {"PSET_TOGGLE"}, {"RESET_RELAYS"},
    {"PSET_SELECT_BIT_0"}, {"PSET_SELECT_BIT_1"}, {"PSET_SELECT_BIT_2"}, {"PSET_SELECT_BIT_3"},
    {"IN_JOB_SELECT_BIT_0"}, {"IN_JOB_SELECT_BIT_1"}, {"IN_JOB_SELECT_BIT_2"}, {"JOB_SELECT_BIT_3"},
    {"TOOL_ON_LEFT_SIDE"}, {"TOOL_ON_RIGHT_SIDE"}, {"VEHICLE_IN_POSITION"}, {"EMERGENCY_MODE"},
    {"LINE_CONTROL_START"}, {"LINE_CONTROL_ALERT_1"}, {"LINE_CONTROL_ALERT_2"}, {"ACK_ERROR_MESSAGE"},
    {"FIELDBUS_DIGIN_1"}, {"FIELDBUS_DIGIN_2"}, {"FIELDBUS_DIGIN_3"}, {"FIELDBUS_DIGIN_4"},
    {"FLASH_GREEN_LIGHT"}, {"SET_MONO_RELAY_1"}, {"SET_MONO_RELAY_2"}, {"SET_BISTABLE_RELAY_1"},
    {"RESET_BISTABLE_RELAY_1"}, {"SET_BISTABLE_RELAY_2"}, {"RESET_BISTABLE_RELAY_2"}, {"MANUAL_MODE"},
    {"RESET_MODE"}, {"PSET_SELECT_BIT_4"}, {"PSET_SELECT_BIT_5"}, {"PSET_SELECT_BIT_6"},
    {"IN_PSET_SELECT_BIT_7"}, {"JOB_SELECT_BIT_4"}, {"JOB_SELECT_BIT_5"}, {"JOB_SELECT_BIT_6"},
    {"JOB_SELECT_BIT_7"}, {"BATCH_DECREMENT"}, {"RESTART_JOB"}, {"END_OF_CYCLE"}, {"TOOL_BACK_IN_POSITION"},
    {"RESET_TOOL_LOCKED"}, {"DC_SWITCH_IN_AND"}, {"DC_SWITCH_OUT_AND"}, {"DC_SWITCH_IN_OR"},
    {"DC_SWITCH_OUT_OR"}, {"CLICK_WRENCH1"}, {"CLICK_WRENCH2"}, {"CLICK_WRENCH3"}, {"CLICK_WRENCH4"},
    {"ID_CARD"}, {"PLUS_AUTOMATIC_MODE"}, {"CUSTOMER_INPUT_", 1, 8}, {"SELECT_NEXT_PSET"},
    {"SELECT_PREV_PSET"}, {"DISABLE_FB_JOB_STATUS"}, {"TIMER_ENABLE_TOOL"}, {"MASTER_UNLOCK_TOOL"},
    {"START_ST_SCAN"}, {"UNMOUNT_TOOL"}, {"JOB_SELECT_BIT_8"}, {"PSET_SELECT_BIT_8"}, {"REQUEST_ST_SCAN"},
    {"RESET_NOK_COUNTER"}, {"BYPASS_IDENTIFIER"}, {"RESET_LATEST_IDENTIFIER"}, {"RESET_ALL_IDENTIFIERS"},
    {"SET_HOME_POSITION"}, {"OUTPUT_MON_1"}, {"OUTPUT_MON_2"}, {"OUTPUT_MON_3"}, {"OUTPUT_MON_4"},
    {"DISABLE_ST_SCANNER"}, {"DISABLE_FIELDBUS_SIG"}, {"TOGGLE_CW_CCW"}, {"TOGGLE_CW_CCW_NEXT_RUN"},
    {"SET_CCW"}, {"PLUS_EMERGENCY_MODE"}, {"PASS"}, {"INTERLOCK_OFF"}, {"BACKUP_TOOL"},
    {"DISABLE_VANTREL_COMMANDS"}, {"LOGIC_", 1, 10}, {"START_TIMING"}, {"REQUEST_TIMING"}, {"JUDGMENT_TIMING"},
    {"STOP_TIMING"}, {"REQUEST_AND_START_TIMING"}, {"FORCED_CCW_ONCE"}, {"FORCED_CCW_TOGGLE"},
    {"FORCED_CW_ONCE"}, {"FORCED_CW_TOGGLE"}, {"POKA_YOKE_PASS"}, {"POKA_YOKE_BACKUP_TOOL"}, {"TOOL_BEHIND"},
    {"TOOL_IN_FRONT_OF"}, {"TOYOTA_TEST_MODE"}, {"PSET_SELECT_BIT_9"}, {"STORE_PROGRAM"},
    {"ACTIVE_XML_RESULT_SEND"}, {"TLS_TOOL_IN_WORK_SPACE"}, {"TLS_TOOL_IN_PRODUCT_SPACE"},
    {"FLASH_YELLOW_LIGHT"}, {"XML_EMERGENCY_MODE"}, {"MFU_TEST"}, {"TOOL_IN_ PARK_ POSITION"},
    {"NOT_USED", 138, 149}, {"KAVOR_TOOL_ENABLE"}, {"PERFORM_AIR_HOSE_TEST"},
};

// The names in number order, families spelled out.
template <std::size_t Count>
std::vector<std::string> Names(const NameRun (&runs)[Count]) {
    // A family whose first is above its last adds no names.
    std::vector<std::string> names;
    for (const NameRun& run : runs) {
        if (run.first < 0) names.emplace_back(run.name);
        else
            for (int number = run.first; number <= run.last; ++number)
                names.push_back(std::string(run.name) + std::to_string(number));
    }
    return names;
}

// Local statics are initialized once, even when first reached from several threads at once. Any
// kind other than Relay gets the digital-input names.
const std::vector<std::string>& NamesOf(FunctionKind kind) {
    // Built once per program; read-only afterwards, so safe from any thread.
    static const std::vector<std::string> relays = Names(kRelayNames);
    static const std::vector<std::string> digins = Names(kDiginNames);
    return kind == FunctionKind::Relay ? relays : digins;
}

}  // namespace

// The count comes from the constants, not from the table sizes. Positions past the end of a table
// get empty items from FunctionItem.
int FunctionCount(FunctionKind kind) {
    return kind == FunctionKind::Relay ? kRelayFunctionCount : kDiginFunctionCount;
}

// Out-of-range numbers give empty text, which is what WatchedFunction::name holds for a number
// with no name.
std::string FunctionName(FunctionKind kind, int number) {
    const std::vector<std::string>& names = NamesOf(kind);
    if (number < 0 || number >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(number)];
}

// Relay items are padded: relay 1 gives " OK  =  1 ", while digital input 1 gives "RESET_BATCH =
// 1". A number with no name gives an empty item.
std::string FunctionItem(FunctionKind kind, int number) {
    const std::string name = FunctionName(kind, number);
    if (name.empty()) return {};
    const std::string digits = std::to_string(number);
    return kind == FunctionKind::Relay ? " " + name + "  =  " + digits + " " : name + " = " + digits;
}

// Returns count + 1 items: one per number from 0, then a final empty item.
std::vector<std::string> FunctionListItems(FunctionKind kind) {
    std::vector<std::string> items;
    const int count = FunctionCount(kind);
    items.reserve(static_cast<std::size_t>(count) + 1);
    for (int number = 0; number < count; ++number) items.push_back(FunctionItem(kind, number));
    items.emplace_back();
    return items;
}

// A list position equals the function number. The trailing empty item, and anything beyond it,
// gives no function.
std::optional<int> FunctionAtListPosition(FunctionKind kind, int position) {
    if (position < 0 || position >= FunctionCount(kind)) return std::nullopt;
    return position;
}

// Only 1 to kHighestFunctionNumber fit, so 0 is rejected even though it has a name. Taking long
// long lets wider parsed values be checked without narrowing.
bool FitsFunctionField(long long number) { return number >= 1 && number <= kHighestFunctionNumber; }

std::optional<int> ParseFunctionNumber(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A sign is no part of a three-digit field.
    if (!text.empty() && (text.find_first_of("+-") != std::string_view::npos)) return std::nullopt;
    // Only trailing spaces were trimmed above; the rest of the text is left to ParseInteger. A "+"
    // or "-" anywhere has already been rejected, so "-5" and "5+" both give no number.
    const std::optional<int> number = ParseInteger(text);
    // A parsed value outside the field, such as "0", gives no number; "12  " gives 12.
    if (!number || !FitsFunctionField(*number)) return std::nullopt;
    return number;
}

}  // namespace vantrel
