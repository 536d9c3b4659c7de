/*
 * Turns a command-error reply into the text to show and into flags for the other reactions. The
 * text is found by bisecting a table sorted by code, which a compile-time check keeps in order,
 * and codes absent from the table get a fixed fallback. ReactionsFor does not use that table: it
 * compares the code, and for one flag also the MID that failed, against named constants. It
 * returns every flag together for the caller to act on.
 */
#include "protocol/command_errors.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

// code is the search key; text views a string literal, so the view returned by CommandErrorText
// stays valid.
struct ErrorEntry {
    int code;
    std::string_view text;
};

// Sorted by code so that lookups can bisect. The texts are shown to the user
// as the controller's vocabulary, spelling and trailing blanks included.
constexpr ErrorEntry kErrorTexts[] = {
    {0, "No Error"},
    {1, "Invalid data"},
    {2, "Pset Id not present"},
    {3, "Pset can not be set"},
    {4, "Pset not running"},
    {6, "VIN subscription already exists"},
    {7, "VIN subscription does not exist"},
    {8, "VIN input source not granted"},
    {9, "Result subscription already exists"},
    {10, "Result subscription does not exist"},
    {11, "Alarm subscription already exists"},
    {12, "Alarm subscription does not exist"},
    {13, "Pset subscription already exists"},
    {14, "Pset subscription does not exist"},
    {15, "Requested tightening id not found"},
    {16, "Connection rejected, protocol busy"},
    {17, "Job number not present"},
    {18, "Job subscription already exist"},
    {19, "Job subscription does not exist"},
    {20, "Job can not be set"},
    {21, "Job not running"},
    {23, "Job batch decrement failed"},
    {24, "Not possible to create more Psets"},
    {25, "Programming control not granted"},
    {26, "Wrong tool to Pset"},
    {27, "Tool inaccessable"},
    {28, "Job abortion is in progress"},
    {30, "Controller is not a sync master"},
    {31, "Sync status subscription already exists"},
    {32, "Sync status subscription does not exist"},
    {33, "Sync Result subscription already exists"},
    {34, "Sync Result subscription does not exist"},
    {35, "Other master client already connected"},
    {40, "Job line control info subscription already exists"},
    {41, "Job line control info subscription does not exist"},
    {42, "Identifier input source not granted"},
    {43, "Multiple identifiers work order subscription already exists"},
    {44, "Multiple identifiers work order subscription does not exist"},
    {50, "Status external monitored inputs subscription already exists"},
    {51, "Status external monitored inputs subscription does not exist"},
    {52, "IO device not connected"},
    {53, "Faulty IO device Id"},
    {54, "Tool Tag unknown"},
    {55, "Tool Tag ID subscription already exists"},
    {56, "Tool Tag ID subscription does not exist"},
    {58, "No alarm present"},
    {59, "Tool in use"},
    {60, "No histogram available"},
    {61, "Pairing handling failed"},
    {62, "Pairing handling denied"},
    {63, "Pairing handling on wrong tooltype or op.mode"},
    {64, "Pairing abortion denied"},
    {65, "Pairing abortion failed"},
    {66, "Pairing disconnection failed"},
    {67, "Pairing in progress or already done"},
    {68, "Pairing denied due to no prog. control"},
    {70, "Calibration failed"},
    {71, "Subscription already exists"},
    {72, "Subscription does not exist"},
    {73, "MID subscribed for, not supported"},
    {74, "MID and revision subscribed for, not supported"},
    {75, "MID requested for, not supported"},
    {76, "MID and revision requested for, not supported"},
    {77, "MID not possible to request for"},
    {78, "Subscription on specific data not supported "},
    {79, "Command failed"},
    {80, "Relay function subscribe already exist"},
    {81, "Audi emergency status subscription does not exist"},
    {82, "Automatic/Manual mode subscribe already exist"},
    {83, "Automatic/Manual mode subscribe does not exist"},
    {84, "Relay function subscribe already exist"},
    {85, "Relay function subscribe does not exist"},
    {86, "Selector socket info subscription already exist"},
    {87, "Selector socket info subscription does not exist"},
    {88, "Digin function subscribe already exist"},
    {89, "Digin function subscribe does not exist"},
    {90, "Lock at bach done subscription already exist"},
    {91, "Lock at bach done subscription does not exist"},
    {92, "Vantrel commands disabled"},
    {93, "Vantrel commands disabled subscription exist"},
    {94, "Vantrel commands disabled subscription does not exist"},
    {96, "Client already connected"},
    {97, "MID revision unsupported"},
    {98, "Controller internal request timeout"},
    {99, "Unknown MID"},
};

// The static_assert below checks this at compile time, so an out-of-order entry stops the build
// instead of making lookups miss codes.
constexpr bool SortedByCode() {
    return std::is_sorted(std::begin(kErrorTexts), std::end(kErrorTexts),
                          [](const ErrorEntry& a, const ErrorEntry& b) { return a.code < b.code; });
}
static_assert(SortedByCode(), "error texts must stay sorted by code");

// These are error codes that have reactions besides their text; each one matches a table entry,
// for example 27 is "Tool inaccessable" and 53 is "Faulty IO device Id".
constexpr int kToolInaccessible = 27;
constexpr int kJobAbortionInProgress = 28;
constexpr int kIoDeviceNotConnected = 52;
constexpr int kFaultyIoDeviceId = 53;
// The range is inclusive, and every code from 61 through 68 has a pairing text in the table.
constexpr int kFirstPairingError = 61;
constexpr int kLastPairingError = 68;
constexpr int kUnknownMid = 99;
// These two are MIDs, not error codes: they are compared only with failedMid, never with code.
constexpr int kPairingHandlingMid = 47;
constexpr int kPairingStatusMid = 48;
constexpr int kRevisionUnsupported = 97;
constexpr int kProtocolBusy = 16;
constexpr int kOtherMasterConnected = 35;

}  // namespace

// An exact match is required after lower_bound. Code 5 lands on the entry for 6, a negative code
// lands on the entry for 0, and 100 lands past the end; all three get "CMD ERR: Unknown error".
std::string_view CommandErrorText(int code) {
    const auto* found = std::lower_bound(std::begin(kErrorTexts), std::end(kErrorTexts), code,
                                         [](const ErrorEntry& e, int c) { return e.code < c; });
    if (found == std::end(kErrorTexts) || found->code != code) return "CMD ERR: Unknown error";
    return found->text;
}

CommandErrorReactions ReactionsFor(int code, int failedMid) {
    // failedMid matters only for code 99; for every other code the result ignores it.
    const bool pairingRequest = failedMid == kPairingHandlingMid || failedMid == kPairingStatusMid;
    // All flags start false, so a code that none of the comparisons below match, such as 0, yields
    // no reaction.
    CommandErrorReactions reactions;
    // The code sets the flags tests are disjoint, so at most one flag is true for any call; for
    // example, ReactionsFor(28, 5) sets only applicationRetry.
    reactions.applicationRetry = code == kToolInaccessible || code == kJobAbortionInProgress;
    reactions.greyIoIndicators = code == kIoDeviceNotConnected || code == kFaultyIoDeviceId;
    // An unknown MID on a pairing request is a pairing failure for the user.
    reactions.showInPairingWindow = (code >= kFirstPairingError && code <= kLastPairingError) ||
                                    (code == kUnknownMid && pairingRequest);
    reactions.revisionFallback = code == kRevisionUnsupported;
    reactions.dropConnection = code == kProtocolBusy || code == kOtherMasterConnected;
    return reactions;
}

}  // namespace vantrel
