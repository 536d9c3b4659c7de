#pragma once
// The program parameter set as data: one row per parameter entry the program
// window sends, the lists its list controls offer, the pages and groups that
// hold them, the PIDs a program data upload carries that no send writes, and
// the orders of the three sends. Every user (window builder, sends, fill,
// preview, listings, tests) reads these tables; nothing here is spelled twice.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vantrel::programming {

// How a control's value becomes the value of its entry.
enum class SendRule {
    Text,             // the text as typed
    Position,         // the selected list position, -1 while none is selected
    PositionPlusOne,  // the selected list position plus one, 0 while none is selected
    Speed,            // the speed rule: unit and value form follow the field's speed unit
};

// How an entry of a program data upload is taken into its control.
enum class FillRule {
    Text,                // the value as text
    BatchSize,           // the value as text when it is an integer 0-99
    Position,            // the list position the value gives
    PositionPlusOne,     // the list position the value minus one gives
    ToolType,            // positions 1-17 as given, anything else position 0
    Speed,               // unit 800: hundredths dropped, shown in %; other units shown in rpm
    RampWithUnitLabel,   // text; the unit label shows "%" for unit 800, else "rpm"
    NotRead,             // the upload never fills it
};

enum class Page {
    ControlSetting,
    AngleSetting,
    TorqueSetting,
    SpeedRampSetting,
    TimeSet,
    BatchCountSet,
    PrevailPostViewPvt,
    SnugYieldSelfTap,
    PositionOptions,
    Identifier,
};

enum class Group {
    Top,  // above the pages
    Control,
    Angle,
    FourStageTightening,
    Torque,
    SpeedRamp,
    HighSpeedRundown,
    Time,
    BatchCount,
    PostVeiwMon,
    PrevailMon,
    PVTCompWithSnug,
    YieldControl,
    SelfTapMon,
    Snug,
    GradientMon,
    Options,
    Positioning,
    Attachmenttune,
    Identifiers,
};

enum class ControlKind { Edit, List };

// One parameter entry and the control that holds its value.
struct ParameterRow {
    int pid;
    int step;                  // 0, or 1 / 2 for the steps of a two-step parameter
    std::string_view type;     // data type code written into the entry
    std::string_view unit;     // unit code written, or kSpeedRuleUnit
    SendRule send;
    FillRule fill;
    std::string_view control;  // the control's object name
    Group group;
    std::string_view caption;
    int inputLimit = 0;        // characters the user may type; 0: kTextLimit
    std::string_view initialText = {};
    std::string_view unitLabel = {};  // the label showing the unit of the value ("%" or "rpm")
    std::string_view label = {};      // the caption label's object name, where the window names it
    std::string_view hint = {};
};

inline constexpr std::string_view kSpeedRuleUnit = "800/101";
inline constexpr std::string_view kPercentUnit = "800";
inline constexpr std::string_view kRpmUnit = "101";
// What a text entry carries at most, and what the user may type into a text
// field the table gives no limit.
inline constexpr int kTextLimit = 60;
// A speed field shown in rpm takes wider numbers than its limit for percent.
inline constexpr int kRpmInputLimit = 5;

inline constexpr std::size_t kProgramRowCount = 111;    // the full send, in its order
inline constexpr std::size_t kIdentifierRowCount = 5;   // written by the dynamic selection send only

// Every parameter row: the program rows in full-send order, then the
// identifier rows. A row's index is the id of its control.
std::span<const ParameterRow> ParameterRows();
std::span<const ParameterRow> ProgramRows();
std::span<const ParameterRow> IdentifierRows();

using ControlId = std::size_t;
std::optional<ControlId> FindControl(std::string_view control);
// The row an upload entry fills: the same PID and step, or the PID's only row
// when that row has no steps.
std::optional<ControlId> FindControl(int pid, int step);
ControlKind KindOf(const ParameterRow& row);
// Characters the user may type into an edit field; speed fields shown in rpm
// take kRpmInputLimit.
int TypingLimit(const ParameterRow& row, bool shownInRpm);

// A list control's entries.
struct ListDefinition {
    std::string_view control;
    std::span<const std::string_view> entries;
    std::string_view initialText;  // shown while no entry is selected
    int initialPosition;           // -1: nothing selected at first
};
std::span<const ListDefinition> ListDefinitions();
const ListDefinition* FindList(std::string_view control);

struct PageDefinition {
    Page page;
    std::string_view name;
    std::string_view caption;
};
// In the order of the page control.
std::span<const PageDefinition> Pages();
inline constexpr Page kFirstPageShown = Page::SnugYieldSelfTap;

struct GroupDefinition {
    Group group;
    Page page;
    std::string_view name;
    std::string_view caption;
};
// The groups of the pages, page by page in the order they stand on the page.
std::span<const GroupDefinition> Groups();
const GroupDefinition& GroupOf(Group group);

// PIDs of an upload that are no parameter row.
enum class ReadOnlyAction {
    LastUpdated,   // shown in EPsetLastUpdated, no change mark
    CycleStart,    // taken into ECycleStart like its own PID
    ToolMaxSpeed,  // the 100 % point of the speed conversion
    Skip,
};
struct ReadOnlyPid {
    int pid;
    ReadOnlyAction action;
    std::string_view caption;
};
std::span<const ReadOnlyPid> ReadOnlyPids();
const ReadOnlyPid* FindReadOnlyPid(int pid);

// The display-only field above the pages.
struct DisplayField {
    std::string_view control;
    std::string_view caption;
    int inputLimit;
};
inline constexpr DisplayField kLastUpdatedField{"EPsetLastUpdated", "Last Updated:", 25};

// The fields above the pages, in the order they stand.
std::span<const std::string_view> TopFieldOrder();

struct ButtonDefinition {
    std::string_view name;
    std::string_view caption;
};
std::span<const ButtonDefinition> Buttons();
inline constexpr std::string_view kWindowClass = "TDownLoadPrPset";
inline constexpr std::string_view kWindowCaption = "DownLoad Program Pset";
// Hidden while the window serves the dynamic selection; the dynamic send
// button shows only then.
std::span<const std::string_view> HiddenForDynamicSelection();
inline constexpr std::string_view kDynamicSendButton = "SendDynPsetSel";

// Written by the changed and dynamic sends whatever their mark.
std::span<const std::string_view> AlwaysWrittenControls();
// Controls whose edits set no change mark.
std::span<const std::string_view> UnmarkedByEdits();
inline constexpr std::string_view kSpeedUnitControl = "SpeedUnit";
inline constexpr std::string_view kDynPsetIdControl = "EDynPsetId";
inline constexpr std::string_view kDynPsetNameControl = "EDynPsetName";
inline constexpr std::string_view kPsetIdControl = "EpsetId";
// The speed fields in the order a unit change converts them.
std::span<const std::string_view> SpeedConversionOrder();

// The rows each send may write, in its order (the always-written rows first).
std::span<const ControlId> FullSendOrder();
std::span<const ControlId> ChangedSendOrder();
std::span<const ControlId> DynamicSendOrder();

}  // namespace vantrel::programming
