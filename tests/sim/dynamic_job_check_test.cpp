// Dynamic jobs (MID 0140) checked by the simulator: the counted components of
// the width the revision gives them, the fields around them, nothing after.
#include "sim/simulator_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::sim::testing {
namespace {

// Shared pieces of every case: Job puts a two-character count and "04" between kHead and the
// components, then appends a tail, so each case changes only the part its name points at.
const std::string kHead = "01000702AB                       03";
const std::string kTail = "0510610700800901011101200001300000140000150161170180190";
const std::string kComponent = "01:005:0:03:00;";
// The same component with one more ':'-separated field; the cases accept it only under revision
// 999, and the shorter one only under revision 1.
const std::string kCountedComponent = "01:005:0:03:00:04;";

// The tail can be replaced whole, which is how the cases cut or alter the fields after the
// components.
std::string Job(std::string_view count, const std::string& components, const std::string& tail = kTail) {
    return kHead + std::string(count) + "04" + components + tail;
}

// Concatenates text the given number of times; the 99-component case uses it to reach the largest
// count two digits can hold.
std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Adds nothing to SimulatorExchange; Start and Answer come from it.
class DynamicJobCheck : public SimulatorExchange {};

TEST_F(DynamicJobCheck, AcceptedOnlyAsTheRevisionLaysItOut) {
    Start();
    const struct {
        const char* name;
        int revision;
        std::string data;
        bool accepted;
    } cases[] = {
        {"one component", 1, Job("01", kComponent), true},
        {"two components", 2, Job("02", kComponent + "20:999:1:99:99;"), true},
        {"counted component of revision 999", 999, Job("01", kCountedComponent), true},
        {"99 components", 1, Job("99", Repeated(kComponent, 99)), true},
        {"a component short", 1, Job("02", kComponent), false},
        {"a component more", 1, Job("01", kComponent + kComponent), false},
        {"a counted component in revision 1", 1, Job("01", kCountedComponent), false},
        {"an uncounted component in revision 999", 999, Job("01", kComponent), false},
        {"auto select not a digit", 1, Job("01", "01:005:N:03:00;"), false},
        {"a component without its ';'", 1, Job("01", "01:005:0:03:00:"), false},
        {"a count not in digits", 1, Job("0A", kComponent), false},
        {"trailing characters", 1, Job("01", kComponent) + "0", false},
        {"field 19 missing", 1, Job("01", kComponent, kTail.substr(0, kTail.size() - 3)), false},
        {"field 13 of four digits", 1,
         Job("01", kComponent, "0510610700800901011101200001300001400001501611701801" "90"), false},
        {"a letter in field 12", 1,
         Job("01", kComponent, "051061070080090101110120A00130000014000015016117018019" "0"), false},
        {"the name one character short", 1, Job("01", kComponent).erase(10, 1), false},
        {"empty", 1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sends MID 0140 at the case's revision and returns the simulator's reply.
        const ParsedTelegram answer = Answer(140, c.revision, c.data);
        // Acceptance is MID 0005 echoing 0140; refusal is MID 0004 carrying 0140 followed by error
        // 01, the same for every kind of malformation in the table.
        EXPECT_EQ(answer.mid, c.accepted ? 5 : 4);
        EXPECT_EQ(answer.data, c.accepted ? "0140" : "014001");
    }
}

}  // namespace
}  // namespace vantrel::sim::testing
