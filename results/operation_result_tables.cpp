// The tables of the operation results: lists, parameter entries, error bits
// and the result list's headers.
#include <array>

#include "results/operation_result.h"

namespace vantrel {
namespace {

using P = OperationPage;
using R = OperationRule;
using namespace std::string_view_literals;

// In each list, a number n chooses the entry at index n minus the list's offset. The order also
// matters to ReadOverallFields, which marks the overall status green only at entry 1, "OK".
constexpr std::array kStatusEntries{"NOK"sv, "OK"sv};
// Operation type numbers 0 to 4 choose these entries in order.
constexpr std::array kTypeEntries{"HandHeld"sv, "Syncronized"sv, "Pressing"sv, "Drilling"sv, "Pulse"sv};
// Batch status (PID 102): 0 is NOK, 1 is OK, 2 is NO BATCH.
constexpr std::array kBatchStatusEntries{"NOK"sv, "OK"sv, "NO BATCH"sv};
// Batch count (PID 103) takes numbers 0 to 3. Its value lands in column 5, headed "Batch used".
constexpr std::array kBatchCountEntries{"Off"sv, "Pset"sv, "Fieldbus"sv, "Ethernet/Serial"sv};
// Used by lock at batch done (PID 2058); kOffOnEntries below serves position adjust limit (PID
// 2150).
constexpr std::array kNoYesEntries{"No"sv, "Yes"sv};
constexpr std::array kOffOnEntries{"Off"sv, "On"sv};
// Shared by the torque, angle, rundown angle, current, self-tap, prevail and prevail comp.
// statuses and by both multistage statuses: 0 is LOW, 1 is OK, 2 is HIGH, and 3 or more is refused
// and listed in refusedPids.
constexpr std::array kLimitEntries{"LOW"sv, "OK"sv, "HIGH"sv};
// Tightening strategy (PID 1005) takes numbers 0 to 3.
constexpr std::array kTightStrategyEntries{"One stage"sv, "Two stage"sv, "Quick step"sv, "Ergo ramp"sv};
// Rundown angle option (PID 2043) takes numbers 0 to 2.
constexpr std::array kRundownOptionEntries{"No"sv, "From Start"sv, "From Cycle Start"sv};
// 29 entries for the numbers 1 to 29. Because kControlStrategy's offset is 1, number 1 chooses
// TOCON and 29 chooses LOOSE.
constexpr std::array kControlStrategyEntries{
    "TOCON"sv, "TQCON_ANGMON"sv, "TQCON_ANGCON"sv, "ANGCON_TQMON"sv, "DSCON"sv, "DSCON_TQMON"sv, "REVANG"sv,
    "REVTQ"sv, "CLICK_WRENCH"sv, "ROTATE_SPINDLE_FORWARD"sv, "TQCON_ANGCON_OR"sv, "ROTATE_SPINDLE_REVERSE"sv,
    "HOME_POS_FORWARD"sv, "EP_MONITORING"sv, "YIELD_CON"sv, "EP_FIXED"sv, "EP_CONTRL"sv, "EP_ANGLE_SHUTOFF"sv,
    "YIELD_TQCON_OR"sv, "SNUG_GRADIENT"sv, "RESIDUAL_TIME"sv, "RESIDUAL_ANGLE"sv, "BREAKAWAY_PEAK"sv,
    "LOOSE_AND_TIGHT"sv, "HOME_POS_REVERSE"sv, "PVT_COMP_WITH_SNUG"sv, "FOUR_STAGE_TORQUE_CON"sv,
    "FOUR_STAGE_ANGLE_CON"sv, "LOOSE"sv};
// 19 entries, with number 0 at index 0 because kResultType's offset is 0. Each entry's text,
// blanks included, is exactly what the list and the cell show.
constexpr std::array kResultTypeEntries{
    "No Type"sv, "Tightening"sv, "Loosening"sv, "Sync Tight "sv, "Sync Loosening"sv, "Click Wrench"sv,
    "Increment"sv, "Decrement"sv, "Reset Batch"sv, "Bypass"sv, "Abort Job "sv, "Ep Auto Prog"sv,
    "Sync No Tight"sv, "Position"sv, "Ep Untuned"sv, "Late"sv, "Tq With No Pset"sv, "Radio Work Order Abort"sv,
    "Stw Loosening"sv};

// Each list accepts the numbers first..last and maps them to entries by offset. ApplyEntry refuses
// a number outside first..last, and FixedChoice chooses nothing for a number inside that range
// that has no entry.
constexpr OperationChoices kStatus{kStatusEntries, 0, 1, 0};
constexpr OperationChoices kType{kTypeEntries, 0, 4, 0};
constexpr OperationChoices kBatchStatus{kBatchStatusEntries, 0, 2, 0};
constexpr OperationChoices kBatchCount{kBatchCountEntries, 0, 3, 0};
constexpr OperationChoices kNoYes{kNoYesEntries, 0, 1, 0};
constexpr OperationChoices kOffOn{kOffOnEntries, 0, 1, 0};
constexpr OperationChoices kLimit{kLimitEntries, 0, 2, 0};
constexpr OperationChoices kTightStrategy{kTightStrategyEntries, 0, 3, 0};
constexpr OperationChoices kRundownOption{kRundownOptionEntries, 0, 2, 0};
// Numbers 1 to 29 with offset 1: number 5 chooses index 4, DSCON.
constexpr OperationChoices kControlStrategy{kControlStrategyEntries, 1, 29, 1};
// Numbers 1 to 21 with offset 0 over 19 entries. Number 1 chooses "Tightening" and 18 "Stw
// Loosening", 19 to 21 pass the check but choose none, and 0 is refused before any lookup.
constexpr OperationChoices kResultType{kResultTypeEntries, 1, 21, 0};

// Every builder below comes through here. It fills one control and one column at slot 0 and leaves
// steps at None, so StepIndex sends every entry to slot 0. Being constexpr, the whole table is
// built at compile time.
constexpr OperationPidRow Row(int mid, int pid, std::string_view caption, R rule, P page, std::string_view control,
                              int column, const OperationChoices* choices = nullptr) {
    OperationPidRow row;
    row.mid = mid;
    row.pid = pid;
    row.caption = caption;
    row.rule = rule;
    row.page = page;
    row.controls[0] = control;
    row.columns[0] = column;
    row.choices = choices;
    return row;
}

// MID 1201 rows on the overall page; their columns 5 to 9 are the batch headers.
constexpr OperationPidRow Overall(int pid, std::string_view caption, R rule, std::string_view control, int column,
                                  const OperationChoices* choices = nullptr) {
    return Row(kOperationOverallMid, pid, caption, rule, P::Overall, control, column, choices);
}

// No column, and the flag makes ApplyEntry store the value in record.figures without any update or
// cell.
constexpr OperationPidRow Figure(int pid, std::string_view caption, R rule, std::string_view edit) {
    OperationPidRow row = Overall(pid, caption, rule, edit, kNoColumn);
    row.controllerFigure = true;
    return row;
}

// MID 1202 rows; the page decides where the window lays out the control.
constexpr OperationPidRow Object(int pid, std::string_view caption, R rule, P page, std::string_view control,
                                 int column, const OperationChoices* choices = nullptr) {
    return Row(kOperationObjectMid, pid, caption, rule, page, control, column, choices);
}

// UnitText rows: ApplyEntry sets the label at slot 0 to the name of the entry's own unit and
// appends that name to the cell.
constexpr OperationPidRow Torque(int pid, std::string_view caption, P page, std::string_view control,
                                 std::string_view unitLabel, int column) {
    OperationPidRow row = Object(pid, caption, R::UnitText, page, control, column);
    row.unitLabels[0] = unitLabel;
    return row;
}

// Four controls and four columns, one per step, all on the four-step/multistage page. The rule
// defaults to Steps, so step numbers outside 1 to 4 are ignored. Object fills slot 0 first, then
// the full arrays replace it.
constexpr OperationPidRow PerStep(int pid, std::string_view caption, R rule,
                                  std::array<std::string_view, kOperationSteps> controls,
                                  std::array<int, kOperationSteps> columns, const OperationChoices* choices = nullptr,
                                  StepRule steps = StepRule::Steps) {
    OperationPidRow row = Object(pid, caption, rule, P::FourStepMultistage, controls[0], columns[0], choices);
    row.steps = steps;
    row.controls = controls;
    row.columns = columns;
    return row;
}

// No control and no column. word, 0 or 1, names the slot of record.errorWords that receives the
// value, and ErrorBitSet reads only slots 0 and 1.
constexpr OperationPidRow ErrorWord(int pid, std::string_view caption, int word) {
    OperationPidRow row = Object(pid, caption, R::ErrorWord, P::Error, {}, kNoColumn);
    row.errorWord = word;
    return row;
}

// FindOperationPidRow searches this table by MID and PID, so a PID only has to be unique within
// its MID; PID 1202 here is a MID 1202 entry, apart from the MID constant. Each column indexes
// kHeaders, e.g. 7 is "Batch size" and 43 "Torque Result". Multistage stage n uses columns from 85
// + 5(n - 1): pset, torque, angle, torque status, angle status. PID 2129 alone uses
// StepsRestToFour, so a step outside 1 to 3 paints the stage 4 shape, column 84.
constexpr OperationPidRow kPidRows[] = {
    Figure(50, "Oldest result id", R::Text, "EOldestResultId"),
    Figure(51, "Latest result id", R::Text, "ELatestResultId"),
    Figure(52, "Oldest result time", R::Time, "EOldestResultTime"),
    Figure(53, "Latest result time", R::Time, "ELatestResultTime"),
    Figure(54, "Max number of results", R::Text, "ENumbResultMax"),
    Overall(100, "Batch size:", R::Text, "BatchSize", 7),
    Overall(101, "Batch counter:", R::Text, "BatchCounter", 8),
    Overall(102, "Batch status:", R::Code, "BatchStatus", 9, &kBatchStatus),
    Overall(103, "Batch count:", R::Code, "BatchCount", 5, &kBatchCount),
    Overall(2058, "Lock at batch done:", R::Code, "LOckAtBatchDone", 6, &kNoYes),

    Object(10, "VIN:", R::Text, P::ObjectHead, "EObjVinnumber", 23),
    Object(12, "Multi Id B:", R::Text, P::ObjectHead, "EObjMultiIdB", 24),
    Object(13, "Multi Id C:", R::Text, P::ObjectHead, "EObjMultiIdC", 25),
    Object(14, "Multi Id D:", R::Text, P::ObjectHead, "EMultiIdD", 26),
    Object(1000, "Program id:", R::Text, P::ObjectHead, "EProgramId", 14),
    Object(1001, "Program name:", R::Text, P::ObjectHead, "EProgramName", 12),
    Object(1002, "Control strategy:", R::Code, P::ObjectHead, "ObjTighteningControlType", 19, &kControlStrategy),
    Object(1003, "Program updated:", R::Text, P::ObjectHead, "EProgramUpdate", 18),
    Object(1005, "Tightening strategy:", R::Code, P::ObjectHead, "ObjTightStrategy", 20, &kTightStrategy),
    ErrorWord(1037, "Error bits 1", 0),
    ErrorWord(1038, "Error bits 2", 1),
    Object(1039, "Result type:", R::Code, P::ObjectHead, "CObjResultType", 28, &kResultType),
    Object(1202, "Tool serial number:", R::Text, P::ObjectHead, "EObjToolSerialNumber", 27),
    Object(1402, "Torque status:", R::Code, P::AngleTorque, "CTqStatus", 44, &kLimit),
    Object(1403, "Angle status:", R::Code, P::AngleTorque, "CAnStatus", 39, &kLimit),
    Object(1404, "Rundown angle status:", R::Code, P::AngleTorque, "CRunDownAnStatus", 34, &kLimit),
    Object(1405, "Current status:", R::Code, P::CurrentSelfTapPrevail, "CCmStatus", 48, &kLimit),
    Object(1406, "Self-tap status:", R::Code, P::CurrentSelfTapPrevail, "CSelfTapStatus", 52, &kLimit),
    Object(1407, "Prevail status:", R::Code, P::CurrentSelfTapPrevail, "CPrevStatus", 56, &kLimit),
    Object(1408, "Prevail comp. status:", R::Code, P::CurrentSelfTapPrevail, "CPrevailCompStatus", 58, &kLimit),
    Object(1500, "Job id:", R::Text, P::ObjectHead, "EJobId", 15),
    Object(1501, "Job sequence number:", R::Text, P::ObjectHead, "EJobSeqNumber", 16),
    // Each value stands under the header that names it.
    Object(1503, "Job version:", R::Time, P::ObjectHead, "EJobVersion", 107),
    Object(1507, "Sync tightening id:", R::Text, P::ObjectHead, "ESyncTightId", 17),
    Object(1508, "Job start time:", R::Time, P::ObjectHead, "EJobStartTime", 109),
    Object(1509, "Job reference MAC:", R::Text, P::ObjectHead, "EJobReferMac", 108),
    Torque(2000, "Torque target:", P::AngleTorque, "ETqTarget", "LTqUnitTqTarget", 42),
    Torque(2001, "Torque result:", P::AngleTorque, "ETqResult", "LTqUnitTqResult", 43),
    Torque(2002, "Torque max:", P::AngleTorque, "ETqMax", "LTqUnitTqMax", 40),
    Torque(2003, "Torque min:", P::AngleTorque, "ETqMin", "LTqUnitTqMin", 41),
    Object(2010, "Angle target:", R::Text, P::AngleTorque, "EAnTarget", 37),
    Object(2011, "Angle result:", R::Text, P::AngleTorque, "EAnRes", 38),
    Object(2012, "Angle max:", R::Text, P::AngleTorque, "EAnMax", 35),
    Object(2013, "Angle min:", R::Text, P::AngleTorque, "EAnMin", 36),
    Object(2016, "Rundown angle max:", R::Text, P::AngleTorque, "ERunDownMax", 31),
    Object(2017, "Rundown angle min:", R::Text, P::AngleTorque, "ERunDownMin", 32),
    Object(2021, "Current result:", R::Text, P::CurrentSelfTapPrevail, "ECmResult", 47),
    Object(2022, "Current max:", R::Text, P::CurrentSelfTapPrevail, "ECmMax", 45),
    Object(2023, "Current min:", R::Text, P::CurrentSelfTapPrevail, "ECmMin", 46),
    Object(2043, "Rundown angle option:", R::Code, P::AngleTorque, "CRunDownAngleOption", 30, &kRundownOption),
    Object(2044, "Rundown angle:", R::Text, P::AngleTorque, "ERunDownRes", 33),
    Torque(2070, "Self-tap max:", P::CurrentSelfTapPrevail, "ESelfTabMax", "LTqUnitSelfTapMax", 49),
    Torque(2071, "Self-tap min:", P::CurrentSelfTapPrevail, "ESelfTapMin", "LTqUnitSelfTapMin", 50),
    Torque(2072, "Prevail max:", P::CurrentSelfTapPrevail, "EPrevMax", "LTqUnitPrevailMax", 53),
    Torque(2073, "Prevail min:", P::CurrentSelfTapPrevail, "EPrevMin", "LTqUnitPrevailMin", 54),
    Torque(2080, "Post-view min:", P::CurrentSelfTapPrevail, "EPostViewMin", "LTqUnitPostViewMin", 59),
    Torque(2081, "Post-view max:", P::CurrentSelfTapPrevail, "EPostViewMax", "LTqUnitPostViewMax", 62),
    Torque(2082, "Prevail comp. result:", P::CurrentSelfTapPrevail, "EPrevailCompTq", "LTqUnitPrevaiComplResult",
           57),
    Object(2087, "Post-view mon. min start:", R::Text, P::CurrentSelfTapPrevail, "EPostViewMonMinStart", 60),
    Object(2088, "Post-view min interval:", R::Text, P::CurrentSelfTapPrevail, "EPostViewMinIntv", 61),
    Object(2089, "Post-view mon. max start:", R::Text, P::CurrentSelfTapPrevail, "EPostViewMinMaxStart", 63),
    Object(2090, "Post-view max interval:", R::Text, P::CurrentSelfTapPrevail, "EPostViewMaxIntv", 64),
    Torque(2092, "Self-tap result:", P::CurrentSelfTapPrevail, "ESelfTapResult", "LTqUnitSelfTapResult", 51),
    Torque(2093, "Prevail result:", P::CurrentSelfTapPrevail, "EPrevResult", "LTqUnitPrevailResult", 55),
    Torque(2094, "Gear ratio:", P::CurrentSelfTapPrevail, "EGearRatio", "LGearRatioUnit", 106),
    Torque(2095, "Attachment tuning:", P::CurrentSelfTapPrevail, "EAttachTune", "LAttTuneUnit", 105),
    Object(2124, "Free text event:", R::Text, P::ObjectHead, "EFreeTextEvent", 29),
    PerStep(2129, "Tq status", R::Shape,
            {"FourStageTqStatusStage1", "FourStageTqStatusStage2", "FourStageTqStatusStage3", "FourStageTqStatusStage4"},
            {78, 80, 82, 84}, nullptr, StepRule::StepsRestToFour),
    Object(2130, "Soft-start angle:", R::Text, P::FourStepMultistage, "ESoftStartAn", 65),
    Torque(2131, "Soft-start torque max:", P::FourStepMultistage, "ESoftStartTqMax", "LSoftStartTqMaxUnit", 76),
    Object(2132, "First target angle min:", R::Text, P::FourStepMultistage, "EFirstTargetAngleMin", 66),
    Object(2133, "First target angle max:", R::Text, P::FourStepMultistage, "EFirstTargetAngleMax", 67),
    [] {
        // PerStep sets no unit labels, so this row is built in a lambda that is called at once and
        // fills all four. Steps 1 to 4 fill the stage 1 to 4 torque edits, in columns 77, 79, 81
        // and 83.
        OperationPidRow row = PerStep(
            2134, "Torque", R::UnitText,
            {"EFourStageTqStage1", "EFourStageTqStage2", "EFourStageTqStage3", "EFourStageTqStage4"},
            {77, 79, 81, 83});
        // Each label names the unit of its own stage, so stages that arrive with different units
        // each show their own.
        row.unitLabels = {"LTqUnitTqStage1", "LTqUnitTqStage2", "LTqUnitTqStage3", "LTqUnitTqStage4"};
        return row;
    }(),
    PerStep(2135, "Angle", R::Text,
            {"EFourStageAnStage1", "EFourStageAnStage2", "EFourStageAnStage3", "EFourStageAnStage4"},
            {68, 70, 72, 74}),
    PerStep(2136, "An status", R::Shape,
            {"FourStageAnStatusStage1", "FourStageAnStatusStage2", "FourStageAnStatusStage3", "FourStageAnStatusStage4"},
            {69, 71, 73, 75}),
    Object(2150, "Position adjust limit:", R::Code, P::ObjectHead, "CPosAdjustLimit", 21, &kOffOn),
    Object(2151, "Position adjust limit value:", R::Text, P::ObjectHead, "EPosAdjustLimit", 22),
    PerStep(10000, "Ms torque", R::Text, {"EMsTq1", "EMsTq2", "EMsTq3", "EMsTq4"}, {86, 91, 96, 101}),
    PerStep(10001, "Ms tq status", R::Code, {"MsTqStatus1", "MsTqStatus2", "MsTqStatus3", "MsTqStatus4"},
            {88, 93, 98, 103}, &kLimit),
    PerStep(10002, "Ms angle", R::Text, {"EMultistageAn1", "EMultistageAn2", "EMultistageAn3", "EMultistageAn4"},
            {87, 92, 97, 102}),
    PerStep(10003, "Ms an status", R::Code, {"MsAnStatus1", "MsAnStatus2", "MsAnStatus3", "MsAnStatus4"},
            {89, 94, 99, 104}, &kLimit),
    PerStep(10004, "Ms pset", R::Text, {"EMsPsetId1", "EPsetId2", "EPsetId3", "EPsetId4"}, {85, 90, 95, 100}),
};

// Word 0 uses bits 0 to 31 and word 1 bits 0 to 17. The last two shapes have word -1, for which
// ErrorBitSet returns nothing. The shape names are control names and are used as written.
constexpr ErrorShapeRow kErrorShapes[] = {
    {"RunDownAnMaxShutOff", "Rundown angle max shut off:", 0, 0},
    {"RunDownAnMinShutOff", "Rundown angle min shut off:", 0, 1},
    {"Torquemaxshutoff", "Torque max shut off:", 0, 2},
    {"Anglemaxshutoff", "Angle max shut off:", 0, 3},
    {"Selftaptorquemaxshutoff", "Selftap torque max shut off:", 0, 4},
    {"Selftaptorqueminshutoff", "Selftap torque min shut off:", 0, 5},
    {"Prevaitorquemaxshutoff", "Prevail torque max shut off:", 0, 6},
    {"Prevailtorqueminshutoff", "Prevail torque min shut off:", 0, 7},
    {"PrevailTqCompOverfl", "Prevail torque comp. overflow:", 0, 8},
    {"CurrentMonMaxshutoff", "Current monitoring max shut off:", 0, 9},
    {"Postviewtqmintqshutoff", "Post view torque min shut off:", 0, 10},
    {"Postviewtqmaxtqshutoff", "Post view torque max shut off:", 0, 11},
    {"PostviewtqAngletoosmall", "Post view torque angle too small:", 0, 12},
    {"Triggerlost", "Trigger lost:", 0, 13},
    {"Torquelessthantarget", "Torque less than target:", 0, 14},
    {"Toolhot", "Tool hot:", 0, 15},
    {"Multistageabort", "Multistage abort:", 0, 16},
    {"Rehit", "Rehit:", 0, 17},
    {"DSmeasurefailed", "DS measure failed:", 0, 18},
    {"Currentlimitreached", "Current limit reached:", 0, 19},
    {"EndTimeoutshutoff", "End time out shut off:", 0, 20},
    {"Remfastlimitexceeded", "Remove fastener limit exceeded:", 0, 21},
    {"Disabledrive", "Disable drive:", 0, 22},
    {"Transducerlost", "Transducer lost:", 0, 23},
    {"Transducershorted", "Transducer shorted:", 0, 24},
    {"Transducercorrupt", "Transducer corrupt:", 0, 25},
    {"Synctimeout", "Sync time out:", 0, 26},
    {"Dyncurrmonmin", "Dynamic current monitoring min:", 0, 27},
    {"Dyncurrmonmax", "Dynamic current monitoring max:", 0, 28},
    {"Anglemaxmonitor", "Angle max monitor:", 0, 29},
    {"Yieldnutoff", "Yield nut off:", 0, 30},
    {"Yieldtoofewsamples", "Yield too few samples:", 0, 31},
    {"Drivedeactivated", "Drive deactivated:", 1, 0},
    {"Toolstall", "Tool stall:", 1, 1},
    {"Drivehot", "Drive hot:", 1, 2},
    {"Gradientmonitoringhigh", "Gradient monitoring high:", 1, 3},
    {"Gradientmonitoringlow", "Gradient monitoring low:", 1, 4},
    {"Reactionbarfailed", "Reaction bar failed:", 1, 5},
    {"SnugGradientMax", "Snug gradient max:", 1, 6},
    {"CycleAbort", "Cycle abort:", 1, 7},
    {"NeckingFailure", "Necking failure:", 1, 8},
    {"EffectiveLoos", "Effective loosening:", 1, 9},
    {"Overspeed", "Overspeed:", 1, 10},
    {"NoResidialTq", "No residual torque:", 1, 11},
    {"PositionFail", "Position fail:", 1, 12},
    {"SnugMonLow", "Snug monitoring low:", 1, 13},
    {"SnugMonHigh", "Snug monitoring high:", 1, 14},
    {"DynamicMinCurr", "Dynamic min current:", 1, 15},
    {"DynamicMaxCurr", "Dynamic max current:", 1, 16},
    {"LatentResult", "Latent result:", 1, 17},
    {kSpareShape, "Spare:", -1, 0},
    {"TqLessStartFinalAngle", "Torque less than start final angle:", -1, 0},
};

// Declared with exactly kResultListColumns elements, so too many initializers fail to compile and
// too few leave the rest as empty views. "Result Id" appears at 0 and 10, and "Lock at batch done"
// at 6 and 13; each row's column picks which one its value fills.
constexpr std::string_view kHeaders[kResultListColumns] = {
    "Result Id", "Time Stamp", "Operation type", "Operation status", "Number of Objects/Bolts", "Batch used",
    "Lock at batch done", "Batch size", "Batch Counter", "Batch Status", "Result Id", "Object Id",
    "Program/Pset name", "Lock at batch done", "Program/Pset Id", "Job Id", "Job Seq. number", "Sync Tight Id",
    "Program updated", "Control strategy", "Tight Strategy", "Pos Adjust Limit", "Pos Adj Limit Value",
    "Vin Number", "Multi Id B", "Multi Id C", "Multi Id D", "Tool serial number", "Result Type",
    "Free text event", "Rundown Angle Option", "Rundown Max", "Rundown Min", "Rundown Angle",
    "Rundown Angle Status", "Angle Max", "Angle Min", "Angle Target", "Angle Result", "Angle Status",
    "Torque Max", "Torque Min", "Torque Target", "Torque Result", "Torque Status", "Current Max", "Current Min",
    "Current Result", "Current Status", "Selftap Max", "Selftap Min", "Selftap Result", "Selftap Status",
    "Prevail Max", "Prevail Min", "Prevail Result", "Prevail Status", "Prevail Comp Result",
    "PostView Comp Status", "PostView Min", "PostView Mon Min Start", "PostView Min Intv", "PostView Max",
    "PostView Mon Max Start", "PostView Max Intv", "Fs SoftStartAn", "Fs FirstTargetAngleMin",
    "Fs FirstTargetAngleMax", "Fs Step1 An", "Fs Step1 AnStatus", "Fs Step2 An", "Fs Step2 AnStatus",
    "Fs Step3 An", "Fs Step3 AnStatus", "Fs Step4 An", "Fs Step4 AnStatus", "Fs SoftStartTqMax", "Fs Step1 Tq",
    "Fs Step1 TqStatus", "Fs Step2 Tq", "Fs Step2 TqStatus", "Fs Step3 Tq", "Fs Step3 TqStatus", "Fs Step4 Tq",
    "Fs Step4 TqStatus", "Ms Stage1 PsetId", "Ms Stage1 Tq", "Ms Stage1 An", "Ms Stage1 Tq Status",
    "Ms Stage1 An Status", "Ms Stage2 PsetId", "Ms Stage2 Tq", "Ms Stage2 An", "Ms Stage2 Tq Status",
    "Ms Stage2 An Status", "Ms Stage3 PsetId", "Ms Stage3 Tq", "Ms Stage3 An", "Ms Stage3 Tq Status",
    "Ms Stage3 An Status", "Ms Stage4 PsetId", "Ms Stage4 Tq", "Ms Stage4 An", "Ms Stage4 Tq Status",
    "Ms Stage4 An Status", "Att. Tuning", "Att. Gear Ratio", "Job version", "Job ref. MAC", "Job start time"};

}  // namespace

// Spans the whole table, including the figure and error-word rows.
std::span<const OperationPidRow> OperationPidRows() { return kPidRows; }

// A linear scan; an unknown pair gives nullptr, which makes DecodeOperationResult skip the entry.
const OperationPidRow* FindOperationPidRow(int mid, int pid) {
    for (const OperationPidRow& row : kPidRows)
        if (row.mid == mid && row.pid == pid) return &row;
    return nullptr;
}

// The fixed status and type fields of MID 1201 are not PID entries, so ReadOverallFields reaches
// their lists through these two functions.
const OperationChoices& OperationStatusChoices() { return kStatus; }
const OperationChoices& OperationTypeChoices() { return kType; }

// Every shape is returned, including the two that have no bit.
std::span<const ErrorShapeRow> ErrorShapeRows() { return kErrorShapes; }

// Row 0 of the result list; the ListCell columns index into it.
std::span<const std::string_view> ResultListHeaders() { return kHeaders; }

}  // namespace vantrel
