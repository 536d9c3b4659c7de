/*
 * Describes the parameter set window as compile-time tables. kRows lists each parameter with its
 * PID, step, type, unit, send and fill rules, control, group and caption. The other tables give
 * list entries, pages, groups, read-only PIDs, buttons and sets of controls named by control, and
 * a row's index in kRows is its ControlId. Three send orders are built from kRows at compile time:
 * the full one, the changed one, and the dynamic one, which is cut from the changed one. The
 * functions at the end only search these tables linearly or hand out spans, indices and pointers
 * into them.
 */
#include "programming/parameter_table.h"

#include <array>

namespace vantrel::programming {
namespace {

using S = SendRule;
using F = FillRule;
using G = Group;

// PID, step, type, unit, sent value, taken from an upload, control, group,
// caption, then where given: typing limit, initial text, unit label, caption
// label, hint. Program rows in the order of the full send, then the
// identifier rows.
constexpr ParameterRow kRows[] = {
    {1203, 0, "01", "000", S::Position, F::ToolType, "EToolType", G::Top, "Tool Type:"},
    {1001, 0, "04", "000", S::Text, F::Text, "EpsetName", G::Top, "Pset Name:", 25},
    {1000, 0, "01", "000", S::Text, F::Text, "EpsetId", G::Top, "Pset Id:", 3},
    {1040, 0, "01", "000", S::Text, F::NotRead, "EDynPsetId", G::Top, "Dyn Pset Id:", 3, "", "", "LDynPsetId"},
    {1041, 0, "04", "000", S::Text, F::NotRead, "EDynPsetName", G::Top, "Dyn Pset Name:", 25, "", "", "LDynPsetName"},
    {2060, 0, "01", "000", S::PositionPlusOne, F::PositionPlusOne, "ERotationDirection", G::Options, "Rotation Direction:"},
    {1002, 0, "01", "000", S::PositionPlusOne, F::PositionPlusOne, "TighteningControlType", G::Control, " Program Strategy:"},
    {1005, 0, "01", "000", S::Position, F::Position, "TightStrategy", G::Control, "Tight Strategy:"},
    {2003, 0, "03", "001", S::Text, F::Text, "EtqMin", G::Torque, "Torque Min:", 6},
    {2002, 0, "03", "001", S::Text, F::Text, "EtqMax", G::Torque, "Torque Max:", 6},
    {2000, 0, "03", "001", S::Text, F::Text, "EtqTarget", G::Torque, "Torque Target:", 6},
    {2012, 0, "01", "050", S::Text, F::Text, "EangleMax", G::Angle, "Angle Max:", 4},
    {2013, 0, "01", "050", S::Text, F::Text, "EangleMin", G::Angle, "Angle Min:", 4},
    {2010, 0, "01", "050", S::Text, F::Text, "EangleTarget", G::Angle, "Angle Target:", 4},
    {2015, 0, "03", "001", S::Text, F::Text, "EstartFinalAngle", G::Angle, "Start Final Angle", 6},
    {2005, 0, "03", "001", S::Text, F::Text, "ECycleStart", G::Torque, "Cycle Start:", 6},
    {2006, 0, "03", "001", S::Text, F::Text, "ECycleComplete", G::Torque, "Cycle Complete:", 6},
    {2004, 0, "03", "001", S::Text, F::Text, "EfirstTarget", G::Torque, "First target:", 6},
    {2019, 0, "03", "001", S::Text, F::Text, "ERunDownCompl", G::Torque, "Rundown Compl:", 6},
    {2043, 0, "01", "000", S::Position, F::Position, "RundownAngle", G::Control, "Rundown Angle:"},
    {2016, 0, "01", "050", S::Text, F::Text, "ERundownAngleMax", G::Angle, "Rundown angle max:", 4},
    {2017, 0, "01", "050", S::Text, F::Text, "ERundownAngleMin", G::Angle, "Rundown Angle Min:", 4},
    {1006, 0, "01", "000", S::Position, F::Position, "ETraceStart", G::Control, "Trace start:"},
    {1008, 0, "03", "001", S::Text, F::Text, "ERemFastLim", G::Torque, "Remove Fastener Limit:", 6},
    {1009, 0, "01", "000", S::Position, F::Position, "EMeasTorqueAt", G::Torque, "MeasureTorque at:"},
    {1010, 0, "01", "050", S::Text, F::Text, "EMonAngleMax", G::Angle, "Monitor Angle max", 6},
    {1011, 0, "01", "000", S::Position, F::Position, "EMeasureAngleAt", G::Angle, "Measure Angle To:"},
    {1012, 0, "01", "050", S::Text, F::Text, "ERehitAngle", G::Angle, "Rehit Angle:", 4},
    {2103, 0, "01", "000", S::Position, F::Position, "SpeedUnit", G::SpeedRamp, "Speed Unit:"},
    {2052, 1, "01", "800/101", S::Speed, F::Speed, "EStep1Speed", G::SpeedRamp, "Step 1 Speed:", 3, "", "LStep1SpeedUnit"},
    {2052, 2, "01", "800/101", S::Speed, F::Speed, "EStep2Speed", G::SpeedRamp, "Step 2 Speed:", 3, "", "LStep2SpeedUnit"},
    {2055, 0, "01", "800/101", S::Speed, F::Speed, "ESoftStartSpeed", G::SpeedRamp, "Soft Start Speed:", 2, "", "LSoftStartSpeedUnit"},
    {2056, 1, "01", "800", S::Text, F::Text, "EStep1Ramp", G::SpeedRamp, "Step 1 Ramp:", 3},
    {2056, 2, "01", "800", S::Text, F::Text, "EStep2Ramp", G::SpeedRamp, "Step 2 Ramp:", 3},
    {2101, 0, "01", "800/101", S::Speed, F::Speed, "ELooseningSpeed", G::SpeedRamp, "Loosening Speed:", 3, "", "LLooseningSpeedUnit"},
    {1013, 0, "01", "800/101", S::Speed, F::Speed, "EZoomStepSpeed", G::SpeedRamp, "Zoom Step Speed:", 3, "", "LZoomStepSpeedUnit"},
    {1014, 0, "01", "800", S::Text, F::Text, "EErgoRamp", G::SpeedRamp, "ErgoRamp:", 3},
    {1017, 0, "03", "200", S::Text, F::Text, "EEndTime", G::Time, "End time:", 3},
    {1019, 0, "03", "200", S::Text, F::Text, "EAbortTime", G::Time, "Cycle Abort Timeout:"},
    {1016, 0, "03", "200", S::Text, F::Text, "EToolIdleTime", G::Time, "Tool idle time:", 3},
    {1018, 0, "01", "000", S::Position, F::Position, "EMonEndTime", G::Control, "Monotor end time from:"},
    {2102, 0, "01", "800", S::Text, F::RampWithUnitLabel, "ELooseningRamp", G::SpeedRamp, "Loosening Ramp:", 3, "", "LLooseningRampUnit"},
    {2100, 0, "03", "001", S::Text, F::Text, "ELooseningLimit", G::Torque, "Loosening limit:", 6},
    {2054, 0, "03", "200", S::Text, F::Text, "ESoftStartTime", G::Time, "Soft start time:", 3},
    {1033, 0, "03", "200", S::Text, F::Text, "EMeasDelayTime", G::Time, "Meas Delay Time:"},
    {2061, 0, "06", "000", S::Position, F::Position, "SelfTap", G::SelfTapMon, "Monitoring:"},
    {2062, 0, "01", "000", S::Text, F::Text, "ESelfTapNumbWin", G::SelfTapMon, "Numb Windows:"},
    {2084, 0, "01", "050", S::Text, F::Text, "ESelfIntervalAngle", G::SelfTapMon, "Interval:"},
    {2070, 0, "03", "001", S::Text, F::Text, "ESelfTapTorqueMax", G::SelfTapMon, "Torque Max:"},
    {2071, 0, "03", "001", S::Text, F::Text, "ESelfTapTorqueMin", G::SelfTapMon, "Torque Min:"},
    {103, 0, "01", "000", S::Position, F::Position, "EBatchCount", G::BatchCount, "Batch count:"},
    {2058, 0, "06", "000", S::Position, F::Position, "ELockBatchDone", G::BatchCount, "Lock at batch done:"},
    {100, 0, "01", "000", S::Text, F::BatchSize, "EbatchSize", G::BatchCount, "Batch size:", 2},
    {1020, 0, "01", "000", S::Text, F::Text, "EMaxCohNok", G::BatchCount, "Max coherent NOK:", 2, "0"},
    {2076, 0, "06", "000", S::Position, F::Position, "PrevailTorqueMonitoring", G::PrevailMon, "Monitoring:"},
    {2085, 0, "01", "050", S::Text, F::Text, "EPrevailDelay", G::PrevailMon, "Delay Interval:"},
    {2086, 0, "01", "050", S::Text, F::Text, "EPrevailInterval", G::PrevailMon, "Interval:"},
    {2079, 0, "01", "000", S::Text, F::Text, "EPrevailNoWindows", G::PrevailMon, "Numb windows:"},
    {2073, 0, "03", "001", S::Text, F::Text, "EPrevailTorqueMin", G::PrevailMon, "Torque Min:"},
    {2072, 0, "03", "001", S::Text, F::Text, "EPrevailTorqueMax", G::PrevailMon, "Torque Max:"},
    {2077, 0, "06", "000", S::Position, F::Position, "PrevailingTorqueCompensation", G::PrevailMon, " Compensation:"},
    {2078, 0, "01", "050", S::Text, F::Text, "EPrevailingTorqueCompensationPoint", G::PrevailMon, " Compensation Point:"},
    {2059, 0, "06", "000", S::Position, F::Position, "ENeckingShutOff", G::Options, "Necking Shut Off:"},
    {1027, 0, "06", "000", S::Position, F::Position, "ESoftStop", G::Options, "Soft Stop:"},
    {1028, 0, "06", "000", S::Position, F::Position, "ERehitDetect", G::Options, "Rehit Detect:"},
    {1029, 0, "06", "000", S::Position, F::Position, "ETqLessTargetDetect", G::Options, "Tq < Target Detect:"},
    {1030, 0, "06", "000", S::Position, F::Position, "EDetectLostTrigger", G::Options, "Lost Trigger Detect:"},
    {1035, 0, "06", "000", S::Position, F::Position, "EEndTimeShutOff", G::Options, "End Time Shut Off Detect:"},
    {1031, 0, "06", "000", S::Position, F::Position, "ESocketRelease", G::Options, "Socket Release Detect:"},
    {1034, 0, "03", "001", S::Text, F::Text, "EDSTqTuningFActor", G::Options, "DSTqTuningFactor:"},
    {2130, 0, "01", "050", S::Text, F::Text, "ESoftStartAngle", G::FourStageTightening, "Soft start angle:"},
    {2131, 0, "03", "001", S::Text, F::Text, "ESoftStartAnTqMax", G::FourStageTightening, "Soft start an tq max:"},
    {2132, 0, "01", "050", S::Text, F::Text, "EFirstTargetAnMin", G::FourStageTightening, "First target angle min:"},
    {2133, 0, "01", "050", S::Text, F::Text, "EFirstTargetAnMax", G::FourStageTightening, "First target angle max:"},
    {2064, 0, "01", "800", S::Text, F::Text, "ENeckingTqDrFRomPeak", G::Options, "Necking Tq drop from peak:"},
    {2091, 0, "06", "000", S::Position, F::Position, "PostViewTorque", G::PostVeiwMon, " Monitoring:"},
    {2080, 0, "03", "001", S::Text, F::Text, "EPostViewTorqueMinLimit", G::PostVeiwMon, " Min Limit:"},
    {2087, 0, "01", "050", S::Text, F::Text, "EPostViewTorqueMinStart", G::PostVeiwMon, " Min Start:"},
    {2088, 0, "01", "050", S::Text, F::Text, "EPostViewTorqueMinInterval", G::PostVeiwMon, " Min Interval:"},
    {2081, 0, "03", "001", S::Text, F::Text, "EPostViewTorqueTorqueMax", G::PostVeiwMon, " Max Limit:"},
    {2089, 0, "01", "050", S::Text, F::Text, "EPostViewTorqueMaxStart", G::PostVeiwMon, " Max Start:"},
    {2090, 0, "01", "050", S::Text, F::Text, "EPostViewTorqueMaxInterval", G::PostVeiwMon, "Max Interval: "},
    {1021, 0, "06", "000", S::Position, F::Position, "EHighSpeedRunDownUsed", G::HighSpeedRundown, " Used:"},
    {1025, 0, "06", "000", S::Position, F::Position, "EDisableHighSpeedOnceNOK", G::HighSpeedRundown, "Disable High Speed NOK:"},
    {1023, 0, "01", "050", S::Text, F::Text, "EHighSpeedIntv", G::HighSpeedRundown, "Interval:", 4},
    {1022, 0, "01", "800/101", S::Speed, F::Speed, "ERundownSpeed", G::HighSpeedRundown, "Speed:", 4, "", "LRundownSpeedUnit"},
    {1024, 0, "01", "800", S::Text, F::Text, "ERampAtHighSpeedRundown", G::HighSpeedRundown, "Ramp At High Speed:", 4},
    {2150, 0, "06", "000", S::Position, F::Position, "EAdjustLim", G::Positioning, "Adjustable  Limit:"},
    {2151, 0, "03", "001", S::Text, F::Text, "EPosTqLimit", G::Positioning, "Tq Limit:"},
    {2137, 0, "06", "000", S::Position, F::Position, "EGradMonUse", G::GradientMon, "Grad Mon Use"},
    {2138, 0, "03", "001", S::Text, F::Text, "EGradTqMin", G::GradientMon, "GradTqMin:"},
    {2139, 0, "03", "001", S::Text, F::Text, "EGradTqMax", G::GradientMon, "GradTqMax:"},
    {2140, 0, "01", "050", S::Text, F::Text, "EGradAnJoint", G::GradientMon, "GradAnJoint:"},
    {2141, 0, "03", "001", S::Text, F::Text, "EGradTqStart", G::GradientMon, "GradTqStart:"},
    {2142, 0, "01", "050", S::Text, F::Text, "EGradAnOffset", G::GradientMon, "GradAnOfsetf:"},
    {2143, 0, "03", "001", S::Text, F::Text, "EYieldCtrlTqStart", G::YieldControl, "TqStart:"},
    {2144, 0, "01", "050", S::Text, F::Text, "EYieldCtrlStepAn", G::YieldControl, "StepAn:"},
    {2145, 0, "01", "050", S::Text, F::Text, "EYieldCtrlWinAn", G::YieldControl, "WinAn:"},
    {2146, 0, "01", "800", S::Text, F::Text, "EYieldCtrlTqDiff", G::YieldControl, "TqDiff:"},
    {2147, 0, "01", "050", S::Text, F::Text, "EYieldCtrlExtraAn", G::YieldControl, "ExtraAn:"},
    {2095, 0, "03", "001", S::Text, F::Text, "EfficiancyTune", G::Attachmenttune, "Efficiancy tuning:"},
    {2094, 0, "03", "001", S::Text, F::Text, "GearRatio", G::Attachmenttune, "Gear ratio:"},
    {2152, 0, "01", "050", S::Text, F::Text, "ESnugGradDeltaAn", G::Snug, "DeltaAn:"},
    {2153, 0, "03", "001", S::Text, F::Text, "ESnugGradDeltaTq", G::Snug, "DeltaTq:"},
    {2154, 0, "03", "001", S::Text, F::Text, "ESnugGradLimTq", G::Snug, "LimTq:"},
    {2155, 0, "01", "050", S::Text, F::Text, "ESnugGradPvtDist", G::Snug, "GradPvtDist:"},
    {2156, 0, "01", "050", S::Text, F::Text, "ESnugGradPvtIntv", G::Snug, "GradPvtIntv:"},
    {2157, 0, "01", "050", S::Text, F::Text, "ESnugGradComp", G::Snug, "GradComp"},
    {2160, 0, "01", "050", S::Text, F::Text, "ESnugGradDelayMon", G::Snug, "DelayMon:"},
    {2158, 0, "03", "001", S::Text, F::Text, "EsnugGradPvtMonMin", G::PVTCompWithSnug, "GradPvtMonMin:"},
    {2159, 0, "03", "001", S::Text, F::Text, "ESnugPvtMonMax", G::PVTCompWithSnug, "GradPvtMonMax:"},
    // Identifier parameters.
    {10, 0, "04", "000", S::Text, F::NotRead, "EVinNumber", G::Identifiers, "Vinnumber:", 0, "", "", "",
     "Choosing the ResPartTreat also needed"},
    {12, 0, "04", "000", S::Text, F::NotRead, "EResultPart_B", G::Identifiers, "ResultPart_B:"},
    {13, 0, "04", "000", S::Text, F::NotRead, "EResultPart_C", G::Identifiers, "ResultPart_C:"},
    {14, 0, "04", "000", S::Text, F::NotRead, "EResultPart_D", G::Identifiers, "ResultPart_D:"},
    {31, 0, "01", "000", S::Position, F::NotRead, "EIdentifierTreatment", G::Identifiers, "ResPartTreat:"},
};
// The program rows come first, in full send order, and the identifier rows last, since ProgramRows
// and IdentifierRows split the table at kProgramRowCount. Step 0 marks a parameter without steps;
// PIDs 2052 and 2056 each have a step-1 and a step-2 row.
static_assert(std::size(kRows) == kProgramRowCount + kIdentifierRowCount);

// Returns the first row with that control, for the constant expressions that build the send orders
// below. Reaching the throw is not allowed during constant evaluation, which is what stops the
// build.
constexpr std::size_t IndexOf(std::string_view control) {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].control == control) return i;
    throw "no such control";  // fails the build where a table below names a wrong control
}

// List entries.
constexpr std::string_view kControlTypes[] = {
    "TOCON", "TQCON_ANGMON", "TQCON_ANGCON", "ANGCON_TQMON", "DSCON", "DSCON_TQMON", "REVANG", "REVTQ",
    "CLICK_WRENCH", "ROTATE_SPINDLE_FORWARD", "TQCON_ANGCON_OR", "ROTATE_SPINDLE_REVERSE", "HOME_POS_FORWARD",
    "EP_MONITORING", "YIELD_CON", "EP_FIXED", "EP_CONTRL", "EP_ANGLE_SHUTOFF", "YIELD_TQCON_OR", "SNUG_GRADIENT",
    "RESIDUAL_TIME", "RESIDUAL_ANGLE", "BREAKAWAY_PEAK", "LOOSE_AND_TIGHT", "HOME_POS_REVERSE",
    "PVT_COMP_WITH_SNUG", "FOUR_STAGE_TORQUE_CON", "FOUR_STAGE_ANGLE_CON", "LOOSE"};
// Entries stand at their positions, and rows sent by Position or PositionPlusOne are lists (see
// KindOf), so reordering entries in these arrays changes what a chosen position means.
constexpr std::string_view kTightStrategies[] = {"One stage", "Two stage", "Quick step", "Ergo ramp"};
constexpr std::string_view kRundownAngles[] = {"No", "From Start", "From Cycle Start"};
constexpr std::string_view kTraceStarts[] = {"Start", "Cycle Start"};
constexpr std::string_view kMonitorEnds[] = {"Cycle Start", "Rundown complete"};
constexpr std::string_view kAngleMeasurePoints[] = {"Torque peak", "Angle peak", "Cycle Complete", "Shut off",
                                                    "Not Used"};
constexpr std::string_view kTorqueMeasurePoints[] = {"Torque peak", "Angle peak Tq", "Shut off Angle"};
constexpr std::string_view kSpeedUnits[] = {"Percent", "RPM"};
// The upload may carry batch count 4, which has no name: it is offered as
// itself so that it survives a load and a full send.
constexpr std::string_view kBatchCounts[] = {"Off", "Pset", "Fieldbus", "Ethernet/Serial", "4"};
// kYesNo puts Yes first, the reverse of kNoYes. Only ESoftStop uses it, so its positions run the
// other way from the other yes/no controls.
constexpr std::string_view kYesNo[] = {"Yes", "No"};
constexpr std::string_view kDirections[] = {"CW", "CCW"};
constexpr std::string_view kIdentifierTreatments[] = {"Not Used", "Reset Latest Vin treat", "Reset All Vin treat",
                                                      "Bypass Vin treat", "No treat of Vin"};
constexpr std::string_view kNoYes[] = {"No", "Yes"};
// kOffOn serves the monitoring switches, the self-tap switch and the high speed rundown switch.
constexpr std::string_view kOffOn[] = {"Off", "On"};
// Position 0 is no tool; the names of the controller's tool families are not
// part of the protocol, only their positions travel.
constexpr std::string_view kToolTypes[] = {
    "None", "Tool family 1", "Tool family 2", "Tool family 3", "Tool family 4", "Tool family 5",
    "Tool family 6", "Tool family 7", "Tool family 8", "Tool family 9", "Tool family 10", "Tool family 11",
    "Tool family 12", "Tool family 13", "Tool family 14", "Tool family 15", "Tool family 16", "Tool family 17"};

// Links a control of kRows to its entries, the text selected first, and a last value. That value
// is -1 for most lists and 0 for RundownAngle, SpeedUnit, ERotationDirection and
// EIdentifierTreatment. FindList looks these up by control, and kNoYes and kOffOn are each shared
// by many controls.
constexpr ListDefinition kLists[] = {
    {"TighteningControlType", kControlTypes, "TOCON", -1},
    {"TightStrategy", kTightStrategies, "One stage", -1},
    {"RundownAngle", kRundownAngles, "No", 0},
    {"ETraceStart", kTraceStarts, "Start", -1},
    {"EMonEndTime", kMonitorEnds, "Cycle Start", -1},
    {"EMeasureAngleAt", kAngleMeasurePoints, "Torque peak", -1},
    {"EMeasTorqueAt", kTorqueMeasurePoints, "Torque peak", -1},
    {"SpeedUnit", kSpeedUnits, "Percent", 0},
    {"EBatchCount", kBatchCounts, "Off", -1},
    {"ESoftStop", kYesNo, "Yes", -1},
    {"ERotationDirection", kDirections, "CW", 0},
    {"EIdentifierTreatment", kIdentifierTreatments, "Not Used", 0},
    {"ELockBatchDone", kNoYes, "No", -1},
    {"ERehitDetect", kNoYes, "No", -1},
    {"ETqLessTargetDetect", kNoYes, "No", -1},
    {"EDetectLostTrigger", kNoYes, "No", -1},
    {"EEndTimeShutOff", kNoYes, "No", -1},
    {"ESocketRelease", kNoYes, "No", -1},
    {"ENeckingShutOff", kNoYes, "No", -1},
    {"EDisableHighSpeedOnceNOK", kNoYes, "No", -1},
    {"EAdjustLim", kNoYes, "No", -1},
    {"EGradMonUse", kNoYes, "No", -1},
    {"EHighSpeedRunDownUsed", kOffOn, "Off", -1},
    {"PostViewTorque", kOffOn, "Off", -1},
    {"PrevailTorqueMonitoring", kOffOn, "Off", -1},
    {"PrevailingTorqueCompensation", kOffOn, "Off", -1},
    {"SelfTap", kOffOn, "Off", -1},
    {"EToolType", kToolTypes, "NONE", -1},
};

// One definition per page, with its Page value, name and caption; kGroups assigns each group to
// one of these pages.
constexpr PageDefinition kPages[] = {
    {Page::ControlSetting, "ControlSetting", "Control Set"},
    {Page::AngleSetting, "AngleSetting", "Angle set"},
    {Page::TorqueSetting, "TorqueSetting", "Torque Set"},
    {Page::SpeedRampSetting, "SpeedRampSetting", "Speed Ramp Set"},
    {Page::TimeSet, "TimeSet", "Time Set"},
    {Page::BatchCountSet, "BatchCountSet", "Batch Count Set"},
    {Page::PrevailPostViewPvt, "PrevailPostViewPvt", "Prevail PostView Pvt set"},
    {Page::SnugYieldSelfTap, "SnugYieldSelfTap", "Snug Yield SelfTap set"},
    {Page::PositionOptions, "PositionOptions", "Position, Options,  Attachment Tuning set"},
    {Page::Identifier, "Identifier", "Identifiers set"},
};

// Each group appears once and names the page that shows it. A page can hold several groups, such
// as AngleSetting with Angle and FourStageTightening. Group::Top has no row here, so GroupOf falls
// back for it.
constexpr GroupDefinition kGroups[] = {
    {G::Control, Page::ControlSetting, "Control", "Control"},
    {G::Angle, Page::AngleSetting, "Angle", "Angle"},
    {G::FourStageTightening, Page::AngleSetting, "FourStageTightening", "Four Stage Tightening"},
    {G::Torque, Page::TorqueSetting, "Torque", "Torque"},
    {G::SpeedRamp, Page::SpeedRampSetting, "SpeedRamp", "Speed and Ramp"},
    {G::HighSpeedRundown, Page::SpeedRampSetting, "HighSpeedRundown", "High Speed Rundown"},
    {G::Time, Page::TimeSet, "Time", "Time"},
    {G::BatchCount, Page::BatchCountSet, "BatchCount", "Batch count"},
    {G::PostVeiwMon, Page::PrevailPostViewPvt, "PostVeiwMon", "Post Veiw Torque Monitoring"},
    {G::PrevailMon, Page::PrevailPostViewPvt, "PrevailMon", "Prevail Monitoring"},
    {G::PVTCompWithSnug, Page::PrevailPostViewPvt, "PVTCompWithSnug", "PVT Comp With snug"},
    {G::YieldControl, Page::SnugYieldSelfTap, "YieldControl", "Yield Control"},
    {G::SelfTapMon, Page::SnugYieldSelfTap, "SelfTapMon", "Self Tap Monitoring"},
    {G::Snug, Page::SnugYieldSelfTap, "Snug", "Snug Gradient"},
    {G::GradientMon, Page::SnugYieldSelfTap, "GradientMon", "Gradient Monitoring"},
    {G::Options, Page::PositionOptions, "Options", "Options"},
    {G::Positioning, Page::PositionOptions, "Positioning", "Positioning"},
    {G::Attachmenttune, Page::PositionOptions, "Attachmenttune", "Attachment tuning"},
    {G::Identifiers, Page::Identifier, "Identifiers", "Identifiers/Result Parts and Treat"},
};

// PIDs that an upload may carry but that no row of kRows edits. A reader asks FindReadOnlyPid what
// to do with one, and the three Skip entries share the caption "(not used)".
constexpr ReadOnlyPid kReadOnlyPids[] = {
    {1003, ReadOnlyAction::LastUpdated, "Last Updated:"},
    {1007, ReadOnlyAction::CycleStart, "Cycle Start:"},
    {1204, ReadOnlyAction::ToolMaxSpeed, "Tool max speed:"},
    {1026, ReadOnlyAction::Skip, "(not used)"},
    {1032, ReadOnlyAction::Skip, "(not used)"},
    {2001, ReadOnlyAction::Skip, "(not used)"},
};

// The top fields in the order they are shown. This differs from kRows, where EToolType, EpsetName
// and EpsetId come first in that order, and it also names the last-updated field through
// kLastUpdatedField's control.
constexpr std::string_view kTopFieldOrder[] = {"EpsetId", "EpsetName", "EToolType", kLastUpdatedField.control,
                                               "EDynPsetId", "EDynPsetName"};

// The window's buttons as control and caption; the dynamic send button's control comes from
// kDynamicSendButton rather than a literal.
constexpr ButtonDefinition kButtons[] = {
    {"SendChanged", "Send Changed"},
    {kDynamicSendButton, "Send Dynamic Changed Pset and Selection"},
    {"SendProgramPset", "Send All/Create Dyn Pset"},
    {"Cancel", "Cancel"},
};

// Hidden while a dynamic selection is edited: the changed send and full send buttons, and the
// dynamic set's identity edits with their labels.
constexpr std::string_view kHiddenForDynamicSelection[] = {"SendChanged", "SendProgramPset", "LDynPsetId",
                                                           "LDynPsetName", "EDynPsetId", "EDynPsetName"};

// These three rows lead every changed and dynamic send. kDynamicOrder copies them first, and the
// changed order starts with them because they head kRows, which the assert below checks.
constexpr std::string_view kAlwaysWritten[] = {"EToolType", "EpsetName", "EpsetId"};
constexpr std::string_view kUnmarkedByEdits[] = {"EToolType", "EpsetId", "EpsetName"};
// Every speed row, that is every row sent by SendRule::Speed, appears here once, with soft start
// first rather than in table order.
constexpr std::string_view kSpeedConversionOrder[] = {"ESoftStartSpeed", "EStep1Speed",     "EStep2Speed",
                                                      "ELooseningSpeed", "EZoomStepSpeed", "ERundownSpeed"};

// The changed send follows the full send's order, leaving out the dynamic
// set's own identity and writing a few rows earlier than the table has them.
constexpr std::string_view kNeverWrittenByChangedSends[] = {"EDynPsetId", "EDynPsetName"};
// Names a row that the changed send writes immediately before the row named by before, instead of
// at its own place.
struct EarlierRow {
    std::string_view control;
    std::string_view before;
};
// EMaxCohNok is written just before EbatchSize rather than after it. EfficiancyTune and then
// GearRatio are written just before EYieldCtrlTqStart, in the order listed here.
constexpr EarlierRow kChangedSendMoves[] = {
    {"EMaxCohNok", "EbatchSize"},
    {"EfficiancyTune", "EYieldCtrlTqStart"},
    {"GearRatio", "EYieldCtrlTqStart"},
};
// The dynamic selection send writes the changed send's rows from the first to
// the last named here, then the identifier rows.
constexpr std::string_view kDynamicSendFirst = "ERotationDirection";
// kChangedOrder must hold kDynamicSendFirst before kDynamicSendLast. DynamicCount counts the slice
// as last - first + 1, and kDynamicOrder starts copying at the first and stops after the last.
constexpr std::string_view kDynamicSendLast = "ERampAtHighSpeedRundown";

// A linear search usable in constant expressions, for the control lists above.
constexpr bool Contains(std::span<const std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The full send writes every program row in table order, from 0 up to kProgramRowCount - 1, and no
// identifier row.
constexpr auto kFullOrder = [] {
    std::array<ControlId, kProgramRowCount> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    return order;
}();

// Moved rows are still written once, only earlier, so just the two dynamic identity rows reduce
// the count.
constexpr std::size_t kChangedCount = kProgramRowCount - std::size(kNeverWrittenByChangedSends);

// Walks kRows in order. Before writing a row, it writes any rows that kChangedSendMoves places
// before it, and it skips a moved row at its own place. For example, at EbatchSize it writes
// EMaxCohNok then EbatchSize, and at the later EMaxCohNok row it writes nothing.
constexpr auto kChangedOrder = [] {
    std::array<ControlId, kChangedCount> order{};
    std::size_t n = 0;
    auto movedEarlier = [](std::string_view control) {
        for (const EarlierRow& move : kChangedSendMoves)
            if (move.control == control) return true;
        return false;
    };
    for (ControlId row = 0; row < kProgramRowCount; ++row) {
        // Skipped before the move check, so a row listed here could not have moved rows written
        // before it.
        if (Contains(kNeverWrittenByChangedSends, kRows[row].control)) continue;
        for (const EarlierRow& move : kChangedSendMoves)
            if (move.before == kRows[row].control) order[n++] = IndexOf(move.control);
        if (!movedEarlier(kRows[row].control)) order[n++] = row;
    }
    // n counts what was written, so a move whose before names no written row leaves it short and
    // stops the build.
    if (n != order.size()) throw "changed send order incomplete";
    return order;
}();

// Sizes the dynamic order before it is built. ERotationDirection stands at index 3 of the changed
// order, right after the three always-written rows, so the slice counts last - 3 + 1 rows. The
// three always-written rows and every identifier row are added to that.
constexpr std::size_t DynamicCount() {
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < kChangedOrder.size(); ++i) {
        if (kChangedOrder[i] == IndexOf(kDynamicSendFirst)) first = i;
        if (kChangedOrder[i] == IndexOf(kDynamicSendLast)) last = i;
    }
    return std::size(kAlwaysWritten) + (last - first + 1) + kIdentifierRowCount;
}

// The slice starts right after the always-written rows of the changed order, so no row is written
// twice. It includes EMaxCohNok at its moved place before EbatchSize. It ends before
// EYieldCtrlTqStart, so EfficiancyTune and GearRatio are not part of a dynamic send.
constexpr auto kDynamicOrder = [] {
    std::array<ControlId, DynamicCount()> order{};
    std::size_t n = 0;
    for (std::string_view control : kAlwaysWritten) order[n++] = IndexOf(control);
    bool inside = false;
    for (ControlId row : kChangedOrder) {
        // inside turns on before the write and the break comes after it, so both ends of the slice
        // are written.
        if (row == IndexOf(kDynamicSendFirst)) inside = true;
        if (inside) order[n++] = row;
        if (row == IndexOf(kDynamicSendLast)) break;
    }
    // Identifier rows follow in table order, from kProgramRowCount to the end of kRows.
    for (ControlId row = kProgramRowCount; row < std::size(kRows); ++row) order[n++] = row;
    if (n != order.size()) throw "dynamic send order incomplete";
    return order;
}();

// The always-written rows lead both orders.
static_assert(kChangedOrder[0] == IndexOf("EToolType") && kChangedOrder[1] == IndexOf("EpsetName") &&
              kChangedOrder[2] == IndexOf("EpsetId"));

}  // namespace

// ParameterRows covers program and identifier rows alike, in table order.
std::span<const ParameterRow> ParameterRows() { return kRows; }
// Program rows are the first kProgramRowCount rows of kRows and identifier rows the rest; both are
// views into the same table.
std::span<const ParameterRow> ProgramRows() { return ParameterRows().first(kProgramRowCount); }
std::span<const ParameterRow> IdentifierRows() { return ParameterRows().subspan(kProgramRowCount); }

// Returns the ControlId of the first row with that control, or nothing for a name kRows lacks.
std::optional<ControlId> FindControl(std::string_view control) {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].control == control) return i;
    return std::nullopt;
}

// Finds the first row, in table order, whose PID matches and whose step is the one asked or 0, so
// a row with step 0 matches any step. PID 2052 with step 2 passes EStep1Speed and finds
// EStep2Speed, while PID 2052 with step 0 finds nothing, since neither of its rows has step 0.
std::optional<ControlId> FindControl(int pid, int step) {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].pid == pid && (kRows[i].step == step || kRows[i].step == 0)) return i;
    return std::nullopt;
}

// The send rule alone decides the control: rows sent by position are lists and all others are
// edits, whatever their fill rule.
ControlKind KindOf(const ParameterRow& row) {
    return row.send == SendRule::Position || row.send == SendRule::PositionPlusOne ? ControlKind::List
                                                                                   : ControlKind::Edit;
}

// A speed row shown in RPM takes kRpmInputLimit in place of its own limit. Otherwise a limit of 0,
// left out in the row, means kTextLimit; EAbortTime, for example, has none and takes kTextLimit.
int TypingLimit(const ParameterRow& row, bool shownInRpm) {
    if (row.send == SendRule::Speed && shownInRpm) return kRpmInputLimit;
    return row.inputLimit > 0 ? row.inputLimit : kTextLimit;
}

std::span<const ListDefinition> ListDefinitions() { return kLists; }

// Returns a pointer into kLists, or nullptr when the control has no list.
const ListDefinition* FindList(std::string_view control) {
    for (const ListDefinition& list : kLists)
        if (list.control == control) return &list;
    return nullptr;
}

std::span<const PageDefinition> Pages() { return kPages; }
std::span<const GroupDefinition> Groups() { return kGroups; }

// Any group without a definition, Group::Top among them, gets a static one on the control setting
// page with empty names, so a reference is returned in every case.
const GroupDefinition& GroupOf(Group group) {
    for (const GroupDefinition& definition : kGroups)
        if (definition.group == group) return definition;
    static constexpr GroupDefinition kTop{Group::Top, Page::ControlSetting, "", ""};
    return kTop;
}

std::span<const ReadOnlyPid> ReadOnlyPids() { return kReadOnlyPids; }

// Returns a pointer into kReadOnlyPids, or nullptr for a PID not listed, which includes every PID
// that kRows handles.
const ReadOnlyPid* FindReadOnlyPid(int pid) {
    for (const ReadOnlyPid& readOnly : kReadOnlyPids)
        if (readOnly.pid == pid) return &readOnly;
    return nullptr;
}

std::span<const std::string_view> TopFieldOrder() { return kTopFieldOrder; }
// Buttons and the control-name lists are views of the constant arrays above, in their listed
// order.
std::span<const ButtonDefinition> Buttons() { return kButtons; }
std::span<const std::string_view> HiddenForDynamicSelection() { return kHiddenForDynamicSelection; }
std::span<const std::string_view> AlwaysWrittenControls() { return kAlwaysWritten; }
std::span<const std::string_view> UnmarkedByEdits() { return kUnmarkedByEdits; }
std::span<const std::string_view> SpeedConversionOrder() { return kSpeedConversionOrder; }

// The three orders are arrays built at compile time, so these spans stay valid for the program's
// whole run.
std::span<const ControlId> FullSendOrder() { return kFullOrder; }
std::span<const ControlId> ChangedSendOrder() { return kChangedOrder; }
std::span<const ControlId> DynamicSendOrder() { return kDynamicOrder; }

}  // namespace vantrel::programming
