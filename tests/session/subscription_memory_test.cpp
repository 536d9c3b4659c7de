/*
 * Runs SubscriptionMemory through scripted steps and checks which requests it keeps. A step either
 * sends a request, plainly or as a restore (Sent with true), or answers a MID with accept or
 * refuse. The cases show that answers pair with waiting requests of the same MID, oldest first,
 * and that only accepted subscriptions are kept, in the order first made. An accepted
 * unsubscription removes its subscription. A refused restore drops it, while a refused repeat by
 * the user keeps it. ForgetWaiting drops the waiting requests, so later answers match nothing.
 */
#include "session/subscription_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// Accept and Refuse steps carry only a MID; the rest of their request stays default and is never
// read.
struct Step {
    enum Kind { Send, Restore, Accept, Refuse } kind;
    SubscriptionRequest request;  // Send, Restore: the request; Accept, Refuse: its mid
};

struct MemoryCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<SubscriptionRequest> expected;
};

// Two requests under one MID (216 and 219, or 8 and 9) are told apart by their data, which is what
// the relay and generic cases below rely on.
const SubscriptionRequest kResults{60, 3, false, ""};
const SubscriptionRequest kResultsUnsub{63, 1, false, ""};
const SubscriptionRequest kAlarms{70, 2, true, ""};
const SubscriptionRequest kRelay3{216, 1, false, "003"};
const SubscriptionRequest kRelay5{216, 1, true, "005"};
const SubscriptionRequest kRelay3Unsub{219, 1, false, "003"};
const SubscriptionRequest kGeneric61{8, 1, false, "0061001"};
const SubscriptionRequest kGeneric900{8, 1, false, "0900001"};
const SubscriptionRequest kGeneric61Unsub{9, 1, false, "0061"};
const SubscriptionRequest kTimeUpload{80, 1, false, ""};
const SubscriptionRequest kLockAtBatchDone{21, 1, false, ""};
const SubscriptionRequest kLockAtBatchDoneUnsub{24, 1, false, ""};

Step Send(const SubscriptionRequest& r) { return {Step::Send, r}; }
Step Restore(const SubscriptionRequest& r) { return {Step::Restore, r}; }
// Builds an answer step by putting only the MID into an otherwise default request.
Step Answer(Step::Kind kind, int mid) {
    SubscriptionRequest request;
    request.mid = mid;
    return {kind, request};
}
Step Accept(int mid) { return Answer(Step::Accept, mid); }
Step Refuse(int mid) { return Answer(Step::Refuse, mid); }

TEST(SubscriptionMemory, RemembersAcceptedSubscriptionsInTheOrderFirstMade) {
    const MemoryCase cases[] = {
        {"accepted in order", {Send(kAlarms), Send(kResults), Accept(70), Accept(60)}, {kAlarms, kResults}},
        {"sent but not answered", {Send(kResults)}, {}},
        {"refused", {Send(kResults), Refuse(60)}, {}},
        {"not a subscription", {Send(kTimeUpload), Accept(80)}, {}},
        // Never probed, as it changes what the controller does, but a subscription all the same.
        {"lock at batch done", {Send(kLockAtBatchDone), Accept(21)}, {kLockAtBatchDone}},
        {"lock at batch done ended", {Send(kLockAtBatchDone), Accept(21), Send(kLockAtBatchDoneUnsub), Accept(24)}, {}},
        {"unsubscribed", {Send(kResults), Accept(60), Send(kAlarms), Accept(70), Send(kResultsUnsub), Accept(63)},
         {kAlarms}},
        {"unsubscription refused", {Send(kResults), Accept(60), Send(kResultsUnsub), Refuse(63)}, {kResults}},
        {"made again keeps its place with the new details",
         {Send(kResults), Accept(60), Send(kAlarms), Accept(70), Send({60, 6, true, "extra"}), Accept(60)},
         {{60, 6, true, "extra"}, kAlarms}},
        {"functions told apart by number",
         {Send(kRelay3), Send(kRelay5), Accept(216), Accept(216), Send(kRelay3Unsub), Accept(219)}, {kRelay5}},
        {"answers matched per MID oldest first", {Send(kRelay3), Send(kRelay5), Refuse(216), Accept(216)}, {kRelay5}},
        {"generic subscriptions told apart by MID",
         {Send(kGeneric61), Send(kGeneric900), Accept(8), Accept(8), Send(kGeneric61Unsub), Accept(9)}, {kGeneric900}},
        {"a refused restore is forgotten, the others stay",
         {Send(kResults), Accept(60), Send(kAlarms), Accept(70), Restore(kResults), Restore(kAlarms), Refuse(60),
          Accept(70)},
         {kAlarms}},
        {"a refused repeat by the user is kept", {Send(kResults), Accept(60), Send(kResults), Refuse(60)}, {kResults}},
        {"an answer nobody waits for changes nothing", {Accept(60), Refuse(70)}, {}},
    };
    // A fresh memory for each case, so no case sees requests or answers left over from another.
    for (const MemoryCase& c : cases) {
        SubscriptionMemory memory;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Send: memory.Sent(step.request); break;
                case Step::Restore: memory.Sent(step.request, true); break;
                case Step::Accept: memory.Answered(step.request.mid, true); break;
                case Step::Refuse: memory.Answered(step.request.mid, false); break;
            }
        }
        // The list is compared whole, order included. In "made again keeps its place", the second
        // accept of MID 60 must therefore replace the details in its first position rather than
        // append a new entry.
        EXPECT_EQ(memory.remembered(), c.expected) << c.name;
    }
}

// The request is still waiting when ForgetWaiting runs, so the accept that follows finds nothing
// to pair with and nothing is remembered.
TEST(SubscriptionMemory, AnswersAfterTheEndOfAConnectionCountForNothing) {
    SubscriptionMemory memory;
    memory.Sent(kResults);
    memory.ForgetWaiting();
    memory.Answered(60, true);
    EXPECT_TRUE(memory.remembered().empty());
}

}  // namespace
}  // namespace vantrel
