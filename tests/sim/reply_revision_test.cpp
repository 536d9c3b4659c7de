// Upload replies in the revision the tester asked for, when the simulator is
// configured so, and in revision 1 as before when it is not.
#include "sim/simulator_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::sim::testing {
namespace {

// Each longer pset list is the shorter one with more characters appended, so a reader that stops
// after the revision 1 content still finds kPsetList1 at the front of the revision 2 and 3
// replies.
const std::string kPsetList1 = "003001002003";
const std::string kPsetList2 = kPsetList1 + "050403";
const std::string kPsetList3 = kPsetList2 + "P001P002P003";
// Revision 2 of the job list writes the count and each job with four characters where revision 1
// uses two.
const std::string kJobList1 = "03010203";
const std::string kJobList2 = "0003000100020003";

// The built-in parameter set: torque min 30.50, so a view that drops the
// hundredths shows the wrong number.
std::string PsetData(std::string_view set, int revision) {
    // The name is padded to 25 characters (14 plus 11 spaces); the tagged fields follow it in
    // fixed order.
    std::string data = "01" + std::string(set) + "02" + "Simulated pset" + std::string(11, ' ') +
                       "031" "0410" "05003050" "06005000" "07004000" "0800010" "0900360" "1000180";
    // Revision 2 and later append two fields; revision 3 keeps them, puts a fixed block in front
    // and appends more fields behind, so PsetData(set, 3) contains all of PsetData(set, 2).
    if (revision >= 2) data += "11002525" "12002750";
    if (revision == 3)
        data = "00000101" + data +
               "13000525" "14000310" "1510000" "1604000" "1702" "181000" "19005" "20020" "21000325" "2200010"
               "2309999" "241";
    return data;
}

// namedSteps picks the longer step entries that carry a 25-character step name; without it each
// step is the short colon-separated form ended by a semicolon. The job name is padded to 25
// characters (13 plus 12 spaces).
std::string JobData(std::string_view job, bool namedSteps) {
    const std::string entries = namedSteps ? "01:001:1:05:01:Step one                 :01;"
                                             "01:002:0:10:02:Step two                 :01;"
                                             "01:003:0:02:03:Step three               :02;"
                                           : "01:001:1:05;01:002:0:10;01:003:0:02;";
    return "01" + std::string(job) + "02" + "Simulated job" + std::string(12, ' ') +
           "030" "040030" "0500060" "060" "070" "080" "090" "100" "110" "1203" "13" + entries;
}

// mid, revision and request form the tester's upload; replyMid is checked in both modes,
// askedRevision and askedData only when replies follow the requested revision, firstData only when
// they do not.
struct RevisionCase {
    const char* name;
    int mid;
    int revision;
    std::string request;
    int replyMid;
    int askedRevision;       // the reply's revision when answering in the one asked for
    std::string askedData;
    std::string firstData;   // revision 1, as always before
};

// A revision the simulator does not know is answered in revision 1 even when replies follow the
// requested revision. The MID 6 cases ask in revision 1 yet name the upload in their data, and the
// reply comes under that upload's own MID and the revision named there.
const RevisionCase kCases[] = {
    {"pset list 1", 10, 1, "", 11, 1, kPsetList1, kPsetList1},
    {"pset list 2: stage counts", 10, 2, "", 11, 2, kPsetList2, kPsetList1},
    {"pset list 3: and a field each", 10, 3, "", 11, 3, kPsetList3, kPsetList1},
    {"pset list 4: not known", 10, 4, "", 11, 1, kPsetList1, kPsetList1},
    {"job list 2: four digits", 30, 2, "", 31, 2, kJobList2, kJobList1},
    {"job list 3: not known", 30, 3, "", 31, 1, kJobList1, kJobList1},
    {"pset data 1", 12, 1, "001", 13, 1, PsetData("001", 1), PsetData("001", 1)},
    {"pset data 2: first target and start final angle", 12, 2, "001", 13, 2, PsetData("001", 2), PsetData("001", 1)},
    {"pset data 3: the download layout", 12, 3, "00100000101", 13, 3, PsetData("001", 3), PsetData("001", 1)},
    {"pset data of the set asked for", 12, 2, "007", 13, 2, PsetData("007", 2), PsetData("007", 1)},
    {"job data 1", 32, 1, "01", 33, 1, JobData("01", false), JobData("01", false)},
    {"job data 2: four-digit job", 32, 2, "0001", 33, 2, JobData("0001", false), JobData("01", false)},
    {"job data 3: named steps", 32, 3, "0001", 33, 3, JobData("0001", true), JobData("01", false)},
    {"generic: pset list 2", 6, 1, "001100200", 11, 2, kPsetList2, kPsetList1},
    {"generic: pset data 3 of set 2", 6, 1, "0013003040002", 13, 3, PsetData("002", 3), PsetData("002", 1)},
    {"generic: job data 3", 6, 1, "0033003040001", 33, 3, JobData("0001", true), JobData("01", false)},
    {"generic: job list 9: not known", 6, 1, "003100900", 31, 1, kJobList1, kJobList1},
};

// The parameter sets SimulatorConfig::replyInRequestedRevision, so every case runs once in each
// mode.
class ReplyRevision : public SimulatorExchange, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplyRevision, UploadsAreAnsweredInTheirLayout) {
    const bool inRequestedRevision = GetParam();
    SimulatorConfig config;
    config.replyInRequestedRevision = inRequestedRevision;
    Start(config);
    // All cases share one started simulator and run in order; SCOPED_TRACE attaches the case name
    // to any failure.
    for (const RevisionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ParsedTelegram answer = Answer(c.mid, c.revision, c.request);
        EXPECT_EQ(answer.mid, c.replyMid);
        // With the option off, the reply is revision 1 whatever revision was asked.
        EXPECT_EQ(answer.revision, inRequestedRevision ? c.askedRevision : 1);
        EXPECT_EQ(answer.data, inRequestedRevision ? c.askedData : c.firstData);
    }
}

// The name generator gives each mode a readable test name instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, ReplyRevision, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InTheRevisionAsked" : "InRevisionOne";
                         });

}  // namespace
}  // namespace vantrel::sim::testing
