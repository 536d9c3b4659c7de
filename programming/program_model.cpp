/*
 * Keeps one ControlValue per row of ParameterRows(), indexed by ControlId, and applies the user's
 * edits to it. EditText handles edit fields and SelectEntry handles lists; choosing from the
 * SpeedUnit list is routed to ChangeSpeedUnit. Each accepted change sets the maroon mark unless
 * the control is named by UnmarkedByEdits(), and the sends later pick controls by that mark. A
 * speed field remembers the unit it was typed or converted in, so ShownUnit follows SpeedUnit only
 * for fields without one. Refusals come back as EditOutcome texts, never as exceptions.
 */
#include "programming/program_model.h"

#include <algorithm>
#include <vector>

#include "programming/speed_conversion.h"
#include "programming/value_text.h"
#include "protocol/request_format.h"

namespace vantrel::programming {
namespace {

// True when control is one of names; the search is linear, so the order of names does not matter.
bool Named(std::span<const std::string_view> names, std::string_view control) {
    return std::find(names.begin(), names.end(), control) != names.end();
}

// The name must be one FindControl finds, because the result is used directly as an index into
// values_.
ControlId Control(std::string_view name) { return *FindControl(name); }

// Wraps a user's text in single quotes for the error boxes, so 12a becomes '12a'.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// Both vectors get one slot per parameter row, so one ControlId indexes values_ and
// controllerValues_ alike; controllerValues_ stays empty until a fill.
ProgramModel::ProgramModel()
    : values_(ParameterRows().size()), controllerValues_(ParameterRows().size()) {
    for (ControlId control = 0; control < values_.size(); ++control) {
        const ParameterRow& row = ParameterRows()[control];
        values_[control].text = std::string(row.initialText);
        // List controls start at their list's initial position; every other control keeps position
        // -1.
        if (const ListDefinition* list = FindList(row.control)) values_[control].position = list->initialPosition;
    }
}

// An unknown name gives nothing rather than an error; a known one returns a copy of its value.
std::optional<ControlValue> ProgramModel::value(std::string_view control) const {
    const std::optional<ControlId> id = FindControl(control);
    if (!id) return std::nullopt;
    return values_[*id];
}

SpeedUnit ProgramModel::speedUnit() const {
    // Position 1 of the SpeedUnit list means rpm; any other position, including -1 before a
    // choice, means percent.
    return values_[Control(kSpeedUnitControl)].position == 1 ? SpeedUnit::Rpm : SpeedUnit::Percent;
}

SpeedUnit ProgramModel::ShownUnit(ControlId control) const {
    const ParameterRow& row = ParameterRows()[control];
    // Only Speed rows follow SpeedUnit when no unit is stored; other rows with a unit label
    // default to percent.
    const SpeedUnit otherwise = row.send == SendRule::Speed ? speedUnit() : SpeedUnit::Percent;
    return values_[control].shownUnit.value_or(otherwise);
}

std::string_view ProgramModel::UnitLabel(ControlId control) const {
    // Only whether the row has a unit label matters here; the label shown comes from ShownUnit.
    if (ParameterRows()[control].unitLabel.empty()) return {};
    return ShownUnit(control) == SpeedUnit::Rpm ? "rpm" : "%";
}

EditOutcome ProgramModel::EditText(ControlId control, std::string text) {
    // An id past the table is refused before ParameterRows() is indexed.
    if (control >= values_.size()) return {"no control " + std::to_string(control)};
    const ParameterRow& row = ParameterRows()[control];
    if (KindOf(row) != ControlKind::Edit) return {std::string(row.control) + " is no edit field"};
    ControlValue& value = values_[control];
    // The text is stored before any check below, so even the dynamic-name refusal keeps what was
    // typed.
    value.text = std::move(text);
    EditOutcome outcome;
    // These controls take the text but stay unmarked, so a changed send does not pick them up by
    // their mark.
    if (Named(UnmarkedByEdits(), row.control)) return outcome;
    if (row.control == kDynPsetNameControl) {
        // The name belongs to a dynamic set whose number the user gave first.
        if (values_[Control(kDynPsetIdControl)].mark != Mark::Maroon) {
            outcome.error = kDynPsetIdFirst;
            return outcome;
        }
    }
    // Any edit of the dynamic set id withdraws the dynamic send, even when the same number is
    // typed again.
    if (row.control == kDynPsetIdControl) outcome.dynamicSendWithdrawn = true;
    // A typed speed keeps the unit it was typed in when SpeedUnit changes later.
    if (row.send == SendRule::Speed && !value.shownUnit) value.shownUnit = speedUnit();
    value.mark = Mark::Maroon;
    return outcome;
}

EditOutcome ProgramModel::SelectEntry(ControlId control, int position) {
    if (control >= values_.size()) return {"no control " + std::to_string(control)};
    const ParameterRow& row = ParameterRows()[control];
    const ListDefinition* list = FindList(row.control);
    if (!list) return {std::string(row.control) + " is no list"};
    // position must index an entry of the list, so a list can never be set back to -1 here.
    if (position < 0 || position >= static_cast<int>(list->entries.size()))
        return {std::string(row.control) + " has no entry " + std::to_string(position)};
    // The conversion sets the unit's position and mark itself, or on refusal leaves every value as
    // it was.
    if (row.control == kSpeedUnitControl) return ChangeSpeedUnit(position);
    values_[control].position = position;
    // As with edit fields, the controls in UnmarkedByEdits() move without being marked.
    if (!Named(UnmarkedByEdits(), row.control)) values_[control].mark = Mark::Maroon;
    return {};
}

// Every speed loaded or typed in the other unit is converted, or none is:
// SpeedUnit never shows a unit that some of the speeds are not in.
EditOutcome ProgramModel::ChangeSpeedUnit(int position) {
    // Any position but 1 converts to percent, matching speedUnit().
    const SpeedUnit target = position == 1 ? SpeedUnit::Rpm : SpeedUnit::Percent;
    struct Conversion {
        ControlId control;
        int result;
    };
    // Conversions are collected first and applied only after every speed has passed, so a refusal
    // midway changes neither a value nor the unit.
    std::vector<Conversion> conversions;
    for (std::string_view name : SpeedConversionOrder()) {
        const ControlId control = Control(name);
        const ControlValue& value = values_[control];
        // Plain speeds, never loaded nor typed, keep following SpeedUnit and need no conversion;
        // neither do speeds already in the target unit.
        if (value.mark == Mark::Plain || ShownUnit(control) == target) continue;
        // The tool maximum is only needed when some speed must be converted; with nothing to
        // convert, the unit changes even while it is 0.
        if (!(toolMaxSpeed_ > 0.0f)) return {std::string(kToolMaxSpeedUnknown)};
        const std::optional<int> speed = ParseInteger(value.text);
        if (!speed) return {Quoted(value.text) + " is not a valid integer value"};
        if (*speed < 0 || *speed > kMaxSpeedValue)
            return {Quoted(value.text) + " is not a speed from 0 to 65535: speeds not converted"};
        const std::optional<int> result =
            target == SpeedUnit::Rpm ? PercentToRpm(*speed, toolMaxSpeed_) : RpmToPercent(*speed, toolMaxSpeed_);
        // At a tool maximum of 1200, 6000 % would become 72000 rpm, which is above 65535 and
        // refused.
        if (!result) return {Quoted(value.text) + " converts to more than 65535: speeds not converted"};
        conversions.push_back({control, *result});
    }
    // The unit changes and is marked even when no speed needed converting.
    ControlValue& unit = values_[Control(kSpeedUnitControl)];
    unit.position = position;
    unit.mark = Mark::Maroon;
    for (const Conversion& conversion : conversions) {
        ControlValue& value = values_[conversion.control];
        value.text = std::to_string(conversion.result);
        value.mark = Mark::Maroon;
        // Converted fields now carry the target unit, so a later change of SpeedUnit converts them
        // again.
        value.shownUnit = target;
    }
    return {};
}

}  // namespace vantrel::programming
