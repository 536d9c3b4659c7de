#pragma once
// What the number choosers make of a kept upload list and of their fields:
// the list texts are the revision as three digits followed by the data field
// (count, then the numbers). No widgets here.
#include <string>
#include <string_view>
#include <vector>

#include "programming/upload_views.h"

namespace vantrel {

// The lists a chooser offers are the upload lists the views show.
using ChooserList = programming::UploadList;

// The revision tag in front of a kept list (0 when it is no number).
int KeptListRevision(std::string_view kept);

// The numbers of a kept list: revision and count skipped, then one number per
// width until fewer characters than one number remain. A number that is no
// number reads as 0.
std::vector<int> ChooserNumbers(std::string_view kept, ChooserList list);

// The generic choosers' entries: each number as "%04d".
std::vector<std::string> GenericChooserEntries(std::string_view kept, ChooserList list);

// "Select Pset" opened for one of these uses; the values are the callers' mode numbers.
enum class PsetFormMode { PsetData = 0, Job = 1, ResetBatch = 2, SetBatch = 3, SelectPset = 5, ModeData = 7, SelectMode = 8 };

inline constexpr std::string_view kBatchSizeLabel = "Batch Size:";
inline constexpr std::string_view kFileVersionLabel = "Pset file version:";

// How "Select Pset" looks in a mode: caption, the texts of Label1 and Label2
// (empty Label2: the batch field stays hidden), whether the revision list is shown.
struct PsetFormLayout {
    std::string_view caption;
    std::string_view label1;
    std::string_view label2;
    bool revisionShown = false;
    ChooserList list = ChooserList::PsetIds;
};

PsetFormLayout PsetFormLayoutFor(PsetFormMode mode, int keptRevision);

// A field text read as an integer: optional blanks and sign, then digits only,
// within the int range; anything else is no integer.
bool IsIntegerText(std::string_view text);
// The value of an integer text, 0 for anything else.
int IntegerOrZero(std::string_view text);

// What "Select Pset" holds when "Ok" is pressed.
struct PsetFormState {
    PsetFormMode mode = PsetFormMode::SelectPset;
    bool entrySelected = false;
    bool batchVisible = false;
    std::string label2;
    std::string batchText;
    bool batchRed = false;  // the text was no integer at its last change
};

// The first OK check that fails, as its error text; empty when OK may close.
std::string PsetFormOkError(const PsetFormState& state);

// The extra data a generic chooser writes for the chosen entry, given the
// entry the calling dialog's requested-MID list is on.
enum class GenPsetMode { GenericSubscription = 0, GenericDataRequest = 1 };
std::string GenPsetExtraData(GenPsetMode mode, std::string_view requestedEntry, std::string_view chosen);
std::string GenJobExtraData(std::string_view requestedEntry, std::string_view chosen);

}  // namespace vantrel
