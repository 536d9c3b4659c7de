// Reading the kept number lists and deciding the choosers' OK and extra data.
#include "session/windows/chooser_lists.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// One row of the list table: the kept text, which list it is read as, the numbers it must yield
// and the four-digit entries the generic choosers show for it.
struct ListCase {
    const char* name;
    const char* kept;
    ChooserList list;
    std::vector<int> numbers;
    std::vector<std::string> entries;
};

// The kept text opens with a three-digit revision and a count, then fixed-width ids: pset ids take
// three digits and modes four, while jobs take two, except at revision 2, where both the count and
// the ids take four. Trace "001003005012250": revision 001 and count 003 are followed by 005, 012
// and 250, which give 5, 12 and 250 and the entries "0005", "0012" and "0250". In "00100200100"
// the trailing "00" is too short to read, so only 1 comes out, and a text shorter than revision
// plus count gives nothing.
const ListCase kLists[] = {
    {"parameter sets, revision 1", "001003001002003", ChooserList::PsetIds, {1, 2, 3}, {"0001", "0002", "0003"}},
    {"leading zeros dropped", "001003005012250", ChooserList::PsetIds, {5, 12, 250}, {"0005", "0012", "0250"}},
    {"jobs of revision 1 are two digits", "00103030102", ChooserList::JobIds, {3, 1, 2}, {"0003", "0001", "0002"}},
    {"jobs of revision 2 are four digits", "0020003000100201234", ChooserList::JobIds, {1, 20, 1234},
     {"0001", "0020", "1234"}},
    {"jobs of revision 3 are two digits again", "00302010203", ChooserList::JobIds, {1, 2, 3},
     {"0001", "0002", "0003"}},
    {"modes are four digits after a count of three", "00100200010020", ChooserList::ModeIds, {1, 20},
     {"0001", "0020"}},
    {"a partial number at the end is not read", "00100200100", ChooserList::PsetIds, {1}, {"0001"}},
    {"the count is skipped, not obeyed", "001001001002", ChooserList::PsetIds, {1, 2}, {"0001", "0002"}},
    {"a field that is no number reads as 0", "001002abc007", ChooserList::PsetIds, {0, 7}, {"0000", "0007"}},
    {"only revision and count", "001003", ChooserList::PsetIds, {}, {}},
    {"shorter than the count", "0010", ChooserList::PsetIds, {}, {}},
    {"empty", "", ChooserList::ModeIds, {}, {}},
};

// Both readers walk the same widths, so one table checks the plain numbers and the zero-padded
// entries together.
TEST(ChooserLists, NumbersAndGenericEntriesFollowTheListWidths) {
    for (const ListCase& c : kLists) {
        // All cases share one loop, so this names the case in any failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooserNumbers(c.kept, c.list), c.numbers);
        EXPECT_EQ(GenericChooserEntries(c.kept, c.list), c.entries);
    }
}

// The second label depends on the mode and, for pset data, on the revision: only revision 3 brings
// the file version field, while the batch mode brings the batch size label whatever the revision.
TEST(ChooserLists, ModeZeroOffersTheFileVersionOnlyForARevisionThreeList) {
    EXPECT_EQ(PsetFormLayoutFor(PsetFormMode::PsetData, 3).label2, kFileVersionLabel);
    // Revisions on both sides of 3, and the far end of the revision range, all leave the second
    // label empty.
    for (const int revision : {0, 1, 2, 4, 999}) EXPECT_TRUE(PsetFormLayoutFor(PsetFormMode::PsetData, revision).label2.empty());
    EXPECT_EQ(PsetFormLayoutFor(PsetFormMode::SetBatch, 3).label2, kBatchSizeLabel);
    EXPECT_TRUE(PsetFormLayoutFor(PsetFormMode::SelectPset, 3).label2.empty());
    EXPECT_EQ(PsetFormLayoutFor(PsetFormMode::Job, 2).list, ChooserList::JobIds);
    EXPECT_EQ(PsetFormLayoutFor(PsetFormMode::SelectMode, 1).list, ChooserList::ModeIds);
}

// An integer text may have leading spaces and one sign but nothing after the digits, and it must
// fit in 32 bits, so "2147483648", one past the top, is refused; every refused text reads as 0.
TEST(ChooserLists, IntegerTexts) {
    const struct {
        const char* text;
        bool integer;
        int value;
    } cases[] = {
        {"12", true, 12},           {"  7", true, 7},      {"-5", true, -5},      {"+5", true, 5},
        {"0099", true, 99},         {"2147483647", true, 2147483647},             {"-2147483648", true, -2147483648},
        {"2147483648", false, 0},   {"", false, 0},        {"-", false, 0},       {"1.5", false, 0},
        {"12 ", false, 0},          {"abc", false, 0},     {"1e3", false, 0},     {"--1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerText(c.text), c.integer);
        EXPECT_EQ(IntegerOrZero(c.text), c.value);
    }
}

struct OkCase {
    const char* name;
    PsetFormState state;
    const char* error;  // empty: OK closes
};

// Builds the state in field order, with red defaulting to false so that only the cases with a
// non-number text need to pass it.
PsetFormState State(PsetFormMode mode, bool selected, bool visible, std::string_view label2, const char* text,
                    bool red = false) {
    return {mode, selected, visible, std::string(label2), text, red};
}

// The selection is checked before any field: with nothing chosen, a visible batch size of "0"
// still yields the id message, which reads "Invalid Job Id" in job mode and "Invalid Pset Id" for
// both the pset and mode choosers. A visible batch size must be 1 to 99 and a visible file version
// 0 to 99999999, and a red text fails either one. A field that is not visible is not checked at
// all.
const OkCase kOkChecks[] = {
    {"no job chosen", State(PsetFormMode::Job, false, false, kBatchSizeLabel, ""), "Invalid Job Id"},
    {"no set chosen", State(PsetFormMode::SelectPset, false, false, kBatchSizeLabel, ""), "Invalid Pset Id"},
    {"no mode chosen", State(PsetFormMode::SelectMode, false, false, kBatchSizeLabel, ""), "Invalid Pset Id"},
    {"no entry beats a bad batch size", State(PsetFormMode::SetBatch, false, true, kBatchSizeLabel, "0"),
     "Invalid Pset Id"},
    {"batch size 0", State(PsetFormMode::SetBatch, true, true, kBatchSizeLabel, "0"), "Invalid Batch Size"},
    {"batch size 100", State(PsetFormMode::SetBatch, true, true, kBatchSizeLabel, "100"), "Invalid Batch Size"},
    {"batch size no number", State(PsetFormMode::SetBatch, true, true, kBatchSizeLabel, "x", true),
     "Invalid Batch Size"},
    {"batch size 1", State(PsetFormMode::SetBatch, true, true, kBatchSizeLabel, "1"), ""},
    {"batch size 99", State(PsetFormMode::SetBatch, true, true, kBatchSizeLabel, "99"), ""},
    {"hidden batch size is not checked", State(PsetFormMode::ResetBatch, true, false, kBatchSizeLabel, "0"), ""},
    {"file version 0", State(PsetFormMode::PsetData, true, true, kFileVersionLabel, "0"), ""},
    {"file version 99999999", State(PsetFormMode::PsetData, true, true, kFileVersionLabel, "99999999"), ""},
    {"file version 100000000", State(PsetFormMode::PsetData, true, true, kFileVersionLabel, "100000000"),
     "Invalid Pset file version"},
    {"file version negative", State(PsetFormMode::PsetData, true, true, kFileVersionLabel, "-1"),
     "Invalid Pset file version"},
    {"file version no number", State(PsetFormMode::PsetData, true, true, kFileVersionLabel, "1a", true),
     "Invalid Pset file version"},
    // A hidden field left red by an earlier use does not stop OK.
    {"red file version while hidden", State(PsetFormMode::PsetData, true, false, kFileVersionLabel, "1a", true), ""},
    {"red batch text while hidden", State(PsetFormMode::SelectPset, true, false, kBatchSizeLabel, "1a", true), ""},
};

// Each state must give exactly its expected message, or an empty one when OK may close.
TEST(ChooserLists, PsetFormOkChecksInTheirOrder) {
    for (const OkCase& c : kOkChecks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PsetFormOkError(c.state), c.error);
    }
}

// Subscriptions add "001" to the id even when the requested text is empty. A data request adds
// "001" only for "Var Pset Data MID 2501" among the entries tried, so the Mset entry with the same
// MID gets the bare id. Jobs add "003" for "Var Job Data MID 2501" and nothing for the static job
// entry.
TEST(ChooserLists, GenericChoosersExtraData) {
    EXPECT_EQ(GenPsetExtraData(GenPsetMode::GenericSubscription, "", "0005"), "0005001");
    EXPECT_EQ(GenPsetExtraData(GenPsetMode::GenericSubscription, "Static Pset Data MID 0013", "0005"), "0005001");
    EXPECT_EQ(GenPsetExtraData(GenPsetMode::GenericDataRequest, "Var Pset Data MID 2501", "0005"), "0005001");
    EXPECT_EQ(GenPsetExtraData(GenPsetMode::GenericDataRequest, "Static Pset Data MID 0013", "0005"), "0005");
    EXPECT_EQ(GenPsetExtraData(GenPsetMode::GenericDataRequest, "Var Mset Data MID 2501", "0005"), "0005");
    EXPECT_EQ(GenJobExtraData("Var Job Data MID 2501", "0012"), "0012003");
    EXPECT_EQ(GenJobExtraData("Static Job Data MID 0033", "0012"), "0012");
}

}  // namespace
}  // namespace vantrel
