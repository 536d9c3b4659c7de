/*
 * Turns a kept upload-list text into the numbers the choosers offer, and decides how "Select Pset"
 * looks and whether its OK may close. A kept text starts with a three-character revision.
 * ChooserNumbers reads that revision, asks programming::ListWidths for the count and number widths
 * of the list at that revision, skips the revision and the count, and cuts the rest into
 * fixed-width numbers. PsetFormLayoutFor picks a row of kModes by mode. PsetFormOkError checks a
 * snapshot of the form's fields, and the two ExtraData functions build the text a generic chooser
 * writes.
 */
#include "session/windows/chooser_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "protocol/request_format.h"

namespace vantrel {
namespace {

// Every kept list begins with this many characters of revision, before the count field.
constexpr std::size_t kRevisionWidth = 3;

// Leading digits of a fixed-width field; 0 when it does not start with one.
int FieldNumber(std::string_view field) {
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// One row per PsetFormMode, searched by PsetFormLayoutFor; list names which kept upload list the
// mode's entries come from.
struct ModeRow {
    PsetFormMode mode;
    std::string_view caption;
    std::string_view label1;
    std::string_view label2;  // empty: no batch field
    bool revisionShown;
    ChooserList list;
};

// Mode 0 shows the file version only for a list of revision 3 (PsetFormLayoutFor).
constexpr std::array kModes{
    ModeRow{PsetFormMode::PsetData, "Pset Selection", "Select Pset:", kFileVersionLabel, true, ChooserList::PsetIds},
    ModeRow{PsetFormMode::Job, "Job Selection", "Select Job:", {}, true, ChooserList::JobIds},
    ModeRow{PsetFormMode::ResetBatch, "Reset Batch", "Select Pset:", {}, false, ChooserList::PsetIds},
    ModeRow{PsetFormMode::SetBatch, "Set Batch Size", "Select Pset:", kBatchSizeLabel, false, ChooserList::PsetIds},
    ModeRow{PsetFormMode::SelectPset, "Pset Selection", "Select Pset:", {}, false, ChooserList::PsetIds},
    ModeRow{PsetFormMode::ModeData, "Mode Selection", "Select Mode:", {}, true, ChooserList::ModeIds},
    ModeRow{PsetFormMode::SelectMode, "Mode Selection", "Select Mode:", {}, false, ChooserList::ModeIds},
};

// The kept-list revision for which mode PsetData keeps its "Pset file version:" field.
constexpr int kFileVersionRevision = 3;
// Upper bounds checked by PsetFormOkError: batch size 1..99, file version 0..99999999.
constexpr int kMaxBatchSize = 99;
constexpr long long kMaxFileVersion = 99999999;

}  // namespace

// Only the first three characters are read: "003..." gives 3, and a tag that starts with no digit
// gives 0.
int KeptListRevision(std::string_view kept) { return FieldNumber(kept.substr(0, kRevisionWidth)); }

std::vector<int> ChooserNumbers(std::string_view kept, ChooserList list) {
    // The field widths depend on the list's own revision, so the revision is read before anything
    // is cut.
    const programming::UploadListWidths widths = programming::ListWidths(list, KeptListRevision(kept));
    std::vector<int> numbers;
    // Revision and count are skipped together; a text no longer than both holds no numbers and
    // yields an empty list.
    const std::size_t skip = kRevisionWidth + widths.count;
    if (kept.size() <= skip) return numbers;
    std::string_view rest = kept.substr(skip);
    const std::size_t width = widths.number;
    // If the number width were 4, the rest "00050012" would give 5 and 12; trailing characters
    // shorter than one width are dropped.
    while (rest.size() >= width) {
        numbers.push_back(FieldNumber(rest.substr(0, width)));
        rest.remove_prefix(width);
    }
    return numbers;
}

std::vector<std::string> GenericChooserEntries(std::string_view kept, ChooserList list) {
    std::vector<std::string> entries;
    for (const int number : ChooserNumbers(kept, list)) {
        // "%04d" pads to at least four digits, so 5 becomes "0005"; 12345 stays "12345".
        char text[16];
        std::snprintf(text, sizeof text, "%04d", number);
        entries.emplace_back(text);
    }
    return entries;
}

PsetFormLayout PsetFormLayoutFor(PsetFormMode mode, int keptRevision) {
    // An unknown mode falls back to the first row, the PsetData layout.
    const auto* row = std::find_if(kModes.begin(), kModes.end(), [&](const ModeRow& r) { return r.mode == mode; });
    if (row == kModes.end()) row = kModes.begin();
    PsetFormLayout layout{row->caption, row->label1, row->label2, row->revisionShown, row->list};
    // In PsetData the file-version field is hidden unless the kept list is revision 3; TpsetForm's
    // midrevChange can show it again when the user picks revision "3".
    if (mode == PsetFormMode::PsetData && keptRevision != kFileVersionRevision) layout.label2 = {};
    return layout;
}

namespace {


}  // namespace

bool IsIntegerText(std::string_view text) { return ParseInteger(text).has_value(); }

// Any text that is no integer reads as 0 here.
int IntegerOrZero(std::string_view text) { return ParseInteger(text).value_or(0); }

std::string PsetFormOkError(const PsetFormState& state) {
    // The selection is checked first; only Job mode names a job in its message.
    if (!state.entrySelected) return state.mode == PsetFormMode::Job ? "Invalid Job Id" : "Invalid Pset Id";
    const int value = IntegerOrZero(state.batchText);
    // Each range check applies only while the field is visible and Label2 names that field.
    if (state.batchVisible && state.label2 == kBatchSizeLabel && (value < 1 || value > kMaxBatchSize))
        return "Invalid Batch Size";
    // A text that is no integer reads as 0, which passes this 0-based range; the batchRed check
    // below catches that case for the file version.
    if (state.batchVisible && state.label2 == kFileVersionLabel && (value < 0 || value > kMaxFileVersion))
        return "Invalid Pset file version";
    // A hidden field is never checked: a red value left from an earlier use
    // would otherwise block OK in every later mode.
    if (state.batchVisible && state.batchRed && state.label2 == kFileVersionLabel) return "Invalid Pset file version";
    // Empty means no check failed and OK may close.
    return {};
}

std::string GenPsetExtraData(GenPsetMode mode, std::string_view requestedEntry, std::string_view chosen) {
    // The "001" suffix is added in subscription mode or when the requested entry is that exact
    // text; for example "0005" becomes "0005001".
    const bool withSuffix =
        mode == GenPsetMode::GenericSubscription || requestedEntry == "Var Pset Data MID 2501";
    return std::string(chosen) + (withSuffix ? "001" : "");
}

std::string GenJobExtraData(std::string_view requestedEntry, std::string_view chosen) {
    // Only that requested entry adds "003"; for example "0012" becomes "0012003", and any other
    // entry leaves the number as chosen.
    return std::string(chosen) + (requestedEntry == "Var Job Data MID 2501" ? "003" : "");
}

}  // namespace vantrel
