/*
 * Drives ProbePlanner against a scripted fake controller and checks the report it builds.
 * FakeController picks each answer from its maps and sets: silence, refusal codes, revision
 * ceilings and a line that closes. It also records every probe request and communication start it
 * receives. Play stands in for the session. It feeds answers or timeouts to the planner, repeats
 * the start one revision lower after a revision refusal, and answers the session's own MID 10
 * upload after MID 2. It forwards each Send step to the controller. The tests then read the report
 * through ResultOf and check the recorded sends.
 */
#include "probe/probe_planner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/request_catalogue.h"

namespace vantrel::probe {
namespace {

// Pads with leading zeros to four places, e.g. 60 gives "0060"; a number of five or more digits
// gets no zeros and keeps every digit.
std::string FourDigits(int number) {
    std::string text = std::to_string(number);
    return std::string(4 - std::min<std::size_t>(4, text.size()), '0') + text;
}
// Refusal data is the four-digit MID followed by the code: Refusal(60, 97) gives "006097". Adding
// 100 and dropping the first digit keeps a leading zero, so code 5 gives "05".
std::string Refusal(int mid, int code) {
    std::string text = FourDigits(mid) + std::to_string(100 + code).substr(1);
    return text;
}

// A controller as the planner sees it through a session: what it answers for
// each request, and the session's own behaviour (the fallback of the
// communication start, the parameter set id upload after the start).
struct FakeController {
    // A request above the listed revision is refused with code 97, as Answer checks.
    std::map<int, int> maxRevisions{};  // absent: every revision
    std::map<int, int> refusals{};      // MID -> error code
    // MIDs that get no answer at all, which Play turns into a timeout.
    std::set<int> silent{};
    std::set<int> closeOn{};  // the line closes when this MID is sent

    struct Sent {
        int mid;
        int revision;
    };
    std::vector<Sent> sent{};  // the probe's requests and the session's communication starts
    bool closed = false;

    // Each answer: (mid, data); none when silent.
    std::vector<std::pair<int, std::string>> Answer(const ProbeRequest& request, const RequestRow* row) {
        // The checks run in this order, so silence wins over a refusal code, and a refusal code
        // wins over the revision ceiling.
        if (silent.contains(request.mid)) return {};
        if (const auto refused = refusals.find(request.mid); refused != refusals.end())
            return {{4, Refusal(request.mid, refused->second)}};
        if (const auto highest = maxRevisions.find(request.mid);
            highest != maxRevisions.end() && request.revision > highest->second)
            return {{4, Refusal(request.mid, 97)}};
        // The communication start gets MID 2 only once it has passed the checks above.
        if (request.mid == kCommStartMid) return {{2, "010001"}};
        // A row with its own probeAnswer gets that MID as its reply instead of the acceptance
        // below.
        if (row != nullptr && row->probeAnswer != 0) return {{row->probeAnswer, "reply"}};
        // Accepted, then an event of the subscription that has nothing to do with the probe.
        return {{5, FourDigits(request.mid)}, {61, "result"}, {4, Refusal(9998, 1)}};
    }
};

// Linear search of the catalogue. It returns nullptr when no row has the MID, which Answer then
// treats as a row without probeAnswer.
const RequestRow* RowOf(int mid) {
    for (const RequestRow& row : RequestCatalogue())
        if (row.mid == mid) return &row;
    return nullptr;
}

// Plays the planner against the controller to the end, checking after every
// request that the planner sends nothing more until that request is answered.
ProbeReport Play(FakeController& controller, int highestStart = 6) {
    ProbePlanner planner(highestStart);
    ProbeStep step = planner.Begin();
    // Begin must ask for a connection before anything is sent.
    EXPECT_EQ(step.kind, ProbeStep::Kind::Connect);
    // Holds the revision of the latest start so that the fallback below can go one lower.
    int startRevision = step.startRevision;
    std::vector<std::pair<int, std::string>> answers;
    // Each start goes through OnSent and must not make the planner send anything itself; the
    // start's answers return to the loop.
    auto sendStart = [&](int revision) {
        controller.sent.push_back({kCommStartMid, revision});
        const ProbeStep sent = planner.OnSent(kCommStartMid, revision);
        EXPECT_NE(sent.kind, ProbeStep::Kind::Send);
        return controller.Answer({kCommStartMid, revision, false, {}}, nullptr);
    };
    answers = sendStart(startRevision);
    // The turn cap stops a planner that never finishes from hanging the test.
    for (int turns = 0; turns < 10000 && !planner.done(); ++turns) {
        std::vector<ProbeStep> steps;
        std::vector<std::pair<int, std::string>> sessionAnswers;
        // No answers means the controller stayed silent, so the planner gets a timeout.
        if (answers.empty()) {
            steps.push_back(planner.OnTimeout());
        } else {
            for (const auto& [mid, data] : answers) {
                steps.push_back(planner.OnReceived(mid, data));
                // The session falls back by itself when the start is refused for its revision.
                if (mid == 4 && data == Refusal(kCommStartMid, 97) && startRevision >= 1) {
                    sessionAnswers = sendStart(--startRevision);
                    break;
                }
                // After MID 2 the session's upload goes straight to the controller without being
                // recorded, and only its first answer reaches the planner. A silent controller
                // yields a timeout.
                if (mid == 2) {
                    // The session's own parameter set id upload.
                    const auto own = controller.Answer({10, 3, false, {}}, RowOf(10));
                    steps.push_back(own.empty() ? planner.OnTimeout()
                                                : planner.OnReceived(own[0].first, own[0].second));
                    break;
                }
            }
        }
        // Answers to a repeated start carry over, but a Send below overwrites them with the
        // controller's answers.
        answers = std::move(sessionAnswers);
        int sends = 0;
        for (const ProbeStep& s : steps) {
            if (s.kind != ProbeStep::Kind::Send) continue;
            ++sends;
            // Each Send must restart the timeout.
            EXPECT_TRUE(s.restartTimeout);
            controller.sent.push_back({s.request.mid, s.request.revision});
            // A line that closes on this MID returns no answers; the planner only learns of the
            // close.
            if (controller.closeOn.contains(s.request.mid)) {
                planner.OnClosed();
                break;
            }
            answers = controller.Answer(s.request, RowOf(s.request.mid));
        }
        // At most one Send per turn shows that the planner waits for each answer before the next
        // request.
        EXPECT_LE(sends, 1) << "more than one request outstanding";
    }
    EXPECT_TRUE(planner.done());
    EXPECT_EQ(planner.finished() <= planner.total(), true);
    return planner.report();
}

// A missing MID records a failure but returns a static empty result, so callers can still read its
// fields without a dangling reference.
const ProbeResult& ResultOf(const ProbeReport& report, int mid) {
    for (const ProbeResult& result : report.results)
        if (result.mid == mid) return result;
    static const ProbeResult kNone{};
    ADD_FAILURE() << "no result for MID " << mid;
    return kNone;
}

// Gives the revision expected when everything is accepted: highestRevision for caller-chosen
// revisions, otherwise 1. The MID must be in the catalogue, since the row is dereferenced.
int HighestOf(int mid) {
    const RequestRow* row = RowOf(mid);
    return row->revision == RevisionRule::Caller ? row->highestRevision : 1;
}

TEST(ProbePlanner, AControllerThatAcceptsEverythingReportsEveryRowAtItsHighestRevision) {
    FakeController controller;
    const ProbeReport report = Play(controller);
    // One result per probed row plus the communication start, which comes first with the revision
    // 6 that Play starts at.
    ASSERT_EQ(report.results.size(), ProbedRows(RequestCatalogue()).size() + 1);
    EXPECT_EQ(report.results.front().outcome, Outcome::Accepted);
    EXPECT_EQ(report.results.front().revision, 6);
    for (const ProbeResult& result : report.results) {
        EXPECT_EQ(result.outcome, Outcome::Accepted) << result.mid;
        if (result.mid != kCommStartMid) {
            EXPECT_EQ(result.revision, HighestOf(result.mid)) << result.mid;
        }
        EXPECT_TRUE(result.note.empty()) << result.mid;
    }
}

TEST(ProbePlanner, EverySubscriptionIsEndedRightAfterItIsAccepted) {
    FakeController controller;
    Play(controller);
    // Checks the recorded order, so anything sent between a subscription and its unsubscription
    // fails.
    for (std::size_t i = 0; i < controller.sent.size(); ++i) {
        const RequestRow* row = RowOf(controller.sent[i].mid);
        if (row == nullptr || row->unsubscribeMid == 0) continue;
        ASSERT_LT(i + 1, controller.sent.size());
        EXPECT_EQ(controller.sent[i + 1].mid, row->unsubscribeMid) << "after MID " << row->mid;
    }
}

struct RevisionCase {
    const char* what;
    FakeController controller;
    std::map<int, int> expectedRevisions;  // MID -> highest accepted
};

TEST(ProbePlanner, FindsTheHighestRevisionByWalkingDown) {
    // With {1, 3}, Play repeats the start at 6, 5 and 4, each refused with 97, and it is accepted
    // at 3, which the report must show.
    const RevisionCase cases[] = {
        {"start below the highest", {.maxRevisions = {{1, 3}}}, {{1, 3}}},
        {"start at 1 only", {.maxRevisions = {{1, 1}}}, {{1, 1}}},
        {"uploads and subscriptions",
         {.maxRevisions = {{10, 2}, {60, 3}, {40, 1}}},
         {{10, 2}, {60, 3}, {40, 1}, {1, 6}}},
        {"revision 1 of a subscription", {.maxRevisions = {{100, 1}}}, {{100, 1}}},
    };
    for (const RevisionCase& c : cases) {
        // Copies the case's controller so that each run starts with an empty record of sends.
        FakeController controller = c.controller;
        const ProbeReport report = Play(controller);
        for (const auto& [mid, revision] : c.expectedRevisions) {
            const ProbeResult& result = ResultOf(report, mid);
            EXPECT_EQ(result.outcome, Outcome::Accepted) << c.what << ", MID " << mid;
            EXPECT_EQ(result.revision, revision) << c.what << ", MID " << mid;
            EXPECT_EQ(result.errorCode, 0) << c.what << ", MID " << mid;
        }
    }
}

TEST(ProbePlanner, ARefusalOfEveryRevisionIsReportedWithItsCodeAndText) {
    FakeController controller{.refusals = {{60, 99}, {10, 2}}};
    const ProbeReport report = Play(controller);
    const ProbeResult& result = ResultOf(report, 60);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.errorCode, 99);
    EXPECT_FALSE(result.errorText.empty());
    int tries = 0;
    // Even with code 99 each revision is tried once, from the highest down to 1.
    int expected = HighestOf(60);
    for (const auto& sent : controller.sent) {
        if (sent.mid != 60) continue;
        EXPECT_EQ(sent.revision, expected--);
        ++tries;
    }
    EXPECT_EQ(tries, HighestOf(60));
    // 63 would be the unsubscription following an accepted 60 and must never appear as a result.
    for (const ProbeResult& other : report.results)
        EXPECT_NE(other.mid, 63) << "an unsubscription is no row of its own";
    // Code 2 refuses MID 10 both as the session's own upload and as a probed row.
    EXPECT_EQ(ResultOf(report, 10).outcome, Outcome::Refused);
    // The rows after them go on.
    EXPECT_EQ(ResultOf(report, 64).outcome, Outcome::Accepted);
}

TEST(ProbePlanner, SilenceIsReportedAndTheNextRowGoesOn) {
    // 63 is silenced as 60's unsubscription, which leaves 60 accepted with a note.
    FakeController controller{.silent = {51, 63}};
    const ProbeReport report = Play(controller);
    EXPECT_EQ(ResultOf(report, 51).outcome, Outcome::Silent);
    EXPECT_EQ(ResultOf(report, 60).outcome, Outcome::Accepted);
    EXPECT_EQ(ResultOf(report, 60).note, "unsubscription unanswered");
    EXPECT_EQ(ResultOf(report, 70).outcome, Outcome::Accepted);
    int sends51 = 0;
    // Silence is not retried at a lower revision, so 51 goes out once.
    for (const auto& sent : controller.sent) sends51 += sent.mid == 51;
    EXPECT_EQ(sends51, 1);
}

TEST(ProbePlanner, ARefusedUnsubscriptionIsNoted) {
    FakeController controller{.refusals = {{73, 99}}};
    const ProbeReport report = Play(controller);
    EXPECT_EQ(ResultOf(report, 70).outcome, Outcome::Accepted);
    // rfind at position 0 is a prefix test. The note must start with the code, and the text after
    // it is not checked.
    EXPECT_EQ(ResultOf(report, 70).note.rfind("unsubscription refused: 99 ", 0), 0u) << ResultOf(report, 70).note;
}

TEST(ProbePlanner, WithoutACommunicationStartNothingElseIsTried) {
    struct Case {
        const char* what;
        FakeController controller;
        Outcome start;
        int code;
    };
    // Play repeats the start only after a 97 refusal. Code 96 ends the start at once, a ceiling of
    // 0 refuses every revision with 97, and silence gives a timeout.
    const Case cases[] = {
        {"refused", {.refusals = {{1, 96}}}, Outcome::Refused, 96},
        {"no revision accepted", {.maxRevisions = {{1, 0}}}, Outcome::Refused, 97},
        {"silent", {.silent = {1}}, Outcome::Silent, 0},
    };
    for (const Case& c : cases) {
        FakeController controller = c.controller;
        const ProbeReport report = Play(controller);
        EXPECT_EQ(report.results.front().outcome, c.start) << c.what;
        EXPECT_EQ(report.results.front().errorCode, c.code) << c.what;
        for (std::size_t i = 1; i < report.results.size(); ++i)
            EXPECT_EQ(report.results[i].outcome, Outcome::NotTried) << c.what;
        // Only communication starts may reach the controller.
        for (const auto& sent : controller.sent) EXPECT_EQ(sent.mid, kCommStartMid) << c.what;
    }
}

TEST(ProbePlanner, TheSessionsOwnUploadIsAwaitedEvenWhenItStaysUnanswered) {
    // Silencing MID 10 also leaves the session's upload after the start unanswered; the probe must
    // still go on after the timeout.
    FakeController controller{.silent = {10}};
    const ProbeReport report = Play(controller);
    EXPECT_EQ(ResultOf(report, 10).outcome, Outcome::Silent);
    EXPECT_EQ(ResultOf(report, 12).outcome, Outcome::Accepted);
}

TEST(ProbePlanner, AClosedLineEndsTheProbeWithTheRestUntried) {
    // The close is reported as 60 is sent, so 60 counts as not tried even though it went out.
    FakeController controller{.closeOn = {60}};
    const ProbeReport report = Play(controller);
    EXPECT_EQ(ResultOf(report, 51).outcome, Outcome::Accepted);
    EXPECT_EQ(ResultOf(report, 60).outcome, Outcome::NotTried);
    EXPECT_EQ(ResultOf(report, 70).outcome, Outcome::NotTried);
}

TEST(ProbePlanner, AnswersThatBelongToNoRequestChangeNothing) {
    // Drives the planner by hand so it can be fed answers that match nothing outstanding.
    ProbePlanner planner(6);
    planner.Begin();
    planner.OnSent(kCommStartMid, 6);
    // Before the start is answered, an event, a refusal of 60 and an acceptance of 60 all leave
    // the planner waiting and the start untried.
    EXPECT_EQ(planner.OnReceived(61, "result").kind, ProbeStep::Kind::Wait);
    EXPECT_EQ(planner.OnReceived(4, Refusal(60, 97)).kind, ProbeStep::Kind::Wait);
    EXPECT_EQ(planner.OnReceived(5, "0060").kind, ProbeStep::Kind::Wait);
    EXPECT_EQ(planner.report().results.front().outcome, Outcome::NotTried);
    // MID 2 records the start at revision 6 but sends nothing while the session's own upload is
    // outstanding.
    EXPECT_EQ(planner.OnReceived(2, "").kind, ProbeStep::Kind::Wait);
    EXPECT_EQ(planner.report().results.front().revision, 6);
    // Waiting for the session's own upload: a stray acceptance starts nothing.
    EXPECT_EQ(planner.OnReceived(5, "0018").kind, ProbeStep::Kind::Wait);
    // Only the MID 11 answer releases the first probed row.
    const ProbeStep first = planner.OnReceived(11, "003001002003");
    ASSERT_EQ(first.kind, ProbeStep::Kind::Send);
    EXPECT_EQ(first.request.mid, ProbedRows(RequestCatalogue()).front()->mid);
}

}  // namespace
}  // namespace vantrel::probe
