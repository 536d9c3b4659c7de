/*
 * Pins the lookup tables used for command-error and command-accepted telegrams: the error text for
 * each code, the reactions an error code triggers for the MID whose request failed, the text,
 * button and caption an accepted MID produces, and the Job Off caption toggle. Each test passes
 * literal inputs to a free function and compares the result with expected values, so the tables
 * are checked through their behavior and not through their storage. The unknown-error text serves
 * both as an expected value and as the marker for codes absent from the error table, which the
 * counting test relies on.
 */
#include "protocol/command_accepted.h"
#include "protocol/command_errors.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantrel {
namespace {

// Fallback text that CommandErrorText gives for a code it does not know; the tests below use it
// both as an expected value and as the sign that a code has no entry.
constexpr std::string_view kUnknownError = "CMD ERR: Unknown error";

// Samples the known codes from the lowest, 0, to the highest, 99. Texts are compared byte for
// byte, so spelling and the trailing space of code 78 are part of what is pinned.
TEST(CommandErrorTextTest, CodesGiveTheirExactTexts) {
    const struct {
        int code;
        std::string_view text;
    } cases[] = {
        {0, "No Error"},
        {16, "Connection rejected, protocol busy"},
        {27, "Tool inaccessable"},
        {63, "Pairing handling on wrong tooltype or op.mode"},
        {78, "Subscription on specific data not supported "},
        {84, "Relay function subscribe already exist"},
        {90, "Lock at bach done subscription already exist"},
        {97, "MID revision unsupported"},
        {99, "Unknown MID"},
    };
    // The streamed code names the failing row, since a single loop checks every case.
    for (const auto& c : cases) EXPECT_EQ(CommandErrorText(c.code), c.text) << "code " << c.code;
}

// Mixes holes inside 0..99 with 100, just above the range, and the negative -1, so a gap in the
// table and a value outside it must both fall back to the unknown text.
TEST(CommandErrorTextTest, CodesOutsideTheTableAreUnknownErrors) {
    for (int code : {5, 22, 29, 36, 57, 69, 95, 100, -1}) {
        EXPECT_EQ(CommandErrorText(code), kUnknownError) << "code " << code;
    }
}

// Counts the codes 0 through 99 whose text differs from the fallback: 85 known means exactly 15
// holes. A single added or removed entry changes the count, which the sampling tests above could
// miss.
TEST(CommandErrorTextTest, TableHoldsEveryCodeAndNoMore) {
    int known = 0;
    for (int code = 0; code <= 99; ++code) {
        if (CommandErrorText(code) != kUnknownError) ++known;
    }
    EXPECT_EQ(known, 85);
}

// One row of the reaction table: the error code, the MID whose request failed, and the full set of
// reaction flags expected for that pair.
struct ReactionCase {
    int code;
    int failedMid;
    CommandErrorReactions want;
};

// Compares the five flags one by one so a failure names the reaction that differs; SCOPED_TRACE
// attaches the code and MID to all five expectations.
void ExpectReactions(const ReactionCase& c) {
    const CommandErrorReactions got = ReactionsFor(c.code, c.failedMid);
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " on MID " << c.failedMid);
    EXPECT_EQ(got.applicationRetry, c.want.applicationRetry);
    EXPECT_EQ(got.greyIoIndicators, c.want.greyIoIndicators);
    EXPECT_EQ(got.showInPairingWindow, c.want.showInPairingWindow);
    EXPECT_EQ(got.revisionFallback, c.want.revisionFallback);
    EXPECT_EQ(got.dropConnection, c.want.dropConnection);
}

// Presets with at most one flag set; used as expected values, each asserts that exactly that
// reaction fires and every other flag stays false.
constexpr CommandErrorReactions kNothing{};
constexpr CommandErrorReactions kRetry{.applicationRetry = true};
constexpr CommandErrorReactions kGrey{.greyIoIndicators = true};
constexpr CommandErrorReactions kPairing{.showInPairingWindow = true};
constexpr CommandErrorReactions kFallback{.revisionFallback = true};
constexpr CommandErrorReactions kDrop{.dropConnection = true};

// Shows that some reactions depend on the failed MID as well as the code: 99 opens the pairing
// window for MIDs 47 and 48 but does nothing for 43. Codes 60 and 69, just outside the pairing
// range 61..68, trigger nothing.
TEST(CommandErrorReactionsTest, EachCodeTriggersOnlyItsReaction) {
    const ReactionCase cases[] = {
        {27, 43, kRetry},    {28, 127, kRetry},   {52, 214, kGrey},     {53, 214, kGrey},
        {61, 47, kPairing},  {68, 1, kPairing},   {99, 47, kPairing},   {99, 48, kPairing},
        {99, 43, kNothing},  {60, 47, kNothing},  {69, 47, kNothing},   {97, 1, kFallback},
        {97, 18, kFallback}, {16, 1, kDrop},      {35, 1, kDrop},       {0, 1, kNothing},
        {1, 18, kNothing},   {22, 47, kNothing},  {96, 1, kNothing},
    };
    for (const auto& c : cases) ExpectReactions(c);
}

TEST(CommandErrorReactionsTest, WholePairingRangeGoesToThePairingWindow) {
    // MID 18 is used for every code in 61..68, and unlike code 99 these still reach the pairing
    // window.
    for (int code = 61; code <= 68; ++code) ExpectReactions({code, 18, kPairing});
}

// Expected AcceptedReaction for one accepted MID; an empty button and caption mean the accept
// changes no button.
struct AcceptedCase {
    int mid;
    std::string_view text;
    std::string_view button;
    std::string_view caption;
};

// Subscription accepts set the caption Unsub and unsubscription accepts set Subscribe on the named
// button. MIDs 400 and 61, 9999 and 0 all get the generic Command Accepted text, but 400 still
// names a button; 900 and 901 share one text.
TEST(AcceptedReactionTest, TextsButtonsAndCaptions) {
    const AcceptedCase cases[] = {
        {14, "Pset Subscription Accepted", "pset", "Unsub"},
        {17, "Pset Unubscription Accepted", "pset", "Subscribe"},
        {105, "Last Multrax tightening result data subscription Accepted", "MXResultSub", "Unsub"},
        {109, "Last Multrax tightening result data unsubscription Accepted", "MXResultSub", "Subscribe"},
        {151, "Multipl Identifier Subscription Accepted", "IdentSub", "Unsub"},
        {213, "Status external monitored inputs Unsub", "DigInSub", "Subscribe"},
        {250, "Selector socket info subscribe", "selectorSocketSub", "Unsub"},
        {400, "Command Accepted", "AutoManModeSub", "Unsub"},
        {403, "Automatic/Manual mode unsubscription Accepted", "AutoManModeSub", "Subscribe"},
        {423, "Status Vantrel Disabled Unsub", "VLDisabledSub", "Subscribe"},
        {18, "Pset Selection Accepted", "", ""},
        {47, "Pairing handling accepted or performed", "", ""},
        {900, "Trace subscr/unsubscr Accepted", "", ""},
        {901, "Trace subscr/unsubscr Accepted", "", ""},
        {2504, "Select Pset within an dynamic Job Accepted", "", ""},
        {2606, "Mode Selection Accepted", "", ""},
        {130, "Job off request accepted", "", ""},
        {61, "Command Accepted", "", ""},
        {9999, "Command Accepted", "", ""},
        {0, "Command Accepted", "", ""},
    };
    for (const auto& c : cases) {
        const AcceptedReaction got = AcceptedReactionFor(c.mid);
        EXPECT_EQ(got.text, c.text) << "MID " << c.mid;
        EXPECT_EQ(got.button, c.button) << "MID " << c.mid;
        EXPECT_EQ(got.caption, c.caption) << "MID " << c.mid;
    }
}

// Among these cases only the exact string "Job Off" turns into "Job On"; every other input,
// including an empty string, lowercase text or a trailing space, turns into "Job Off".
TEST(JobOffCaptionTest, TogglesBetweenOffAndOn) {
    const struct {
        std::string_view current;
        std::string_view next;
    } cases[] = {
        {"Job Off", "Job On"},   {"Job On", "Job Off"},   {"", "Job Off"},
        {"job off", "Job Off"},  {"Job Off ", "Job Off"},
    };
    for (const auto& c : cases) EXPECT_EQ(JobOffCaptionAfterAccept(c.current), c.next) << c.current;
}

TEST(JobOffCaptionTest, TwoAcceptsComeBackToTheStart) {
    // Traced: "Job Off" becomes "Job On", which becomes "Job Off" again.
    EXPECT_EQ(JobOffCaptionAfterAccept(JobOffCaptionAfterAccept("Job Off")), "Job Off");
}

}  // namespace
}  // namespace vantrel
