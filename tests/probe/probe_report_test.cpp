/*
 * Checks the three renderings of one sample report: an aligned text table, JSON and CSV. The
 * sample has every outcome, a note, refusals with code and text, and a name with a comma and
 * quotes.
 */
#include "probe/probe_report.h"

#include <gtest/gtest.h>

namespace vantrel::probe {
namespace {

// Values follow the order mid, name, outcome, revision, error code, error text, note; fields left
// out keep their defaults.
ProbeReport SampleReport() {
    ProbeReport report;
    report.results = {
        {1, "communication start", Outcome::Accepted, 4},
        {60, "result subscribe", Outcome::Accepted, 3, 0, {}, "unsubscription unanswered"},
        {70, "alarm subscribe", Outcome::Refused, 0, 99, "Unknown MID"},
        {51, "vehicle id subscribe", Outcome::Silent},
        {64, "old result upload", Outcome::NotTried},
        {6, "name, with \"quotes\"", Outcome::Refused, 0, 97, "MID revision unsupported"},
    };
    return report;
}

// MIDs are written in four digits. A revision of 0 leaves its column blank, a note follows
// "accepted" in parentheses, and a refusal shows its code and text.
TEST(ProbeReport, TheTableAlignsItsColumns) {
    EXPECT_EQ(ReportTable(SampleReport()),
              "MID   Name                  Revision  Result\n"
              "0001  communication start   4         accepted\n"
              "0060  result subscribe      3         accepted (unsubscription unanswered)\n"
              "0070  alarm subscribe                 refused: 99 Unknown MID\n"
              "0051  vehicle id subscribe            silence\n"
              "0064  old result upload               not tried\n"
              "0006  name, with \"quotes\"             refused: 97 MID revision unsupported\n");
}

// Keys come in alphabetical order, zero or empty fields are left out, and the second argument is
// written as complete.
TEST(ProbeReport, JsonCarriesWhatEachResultHas) {
    EXPECT_EQ(
        ReportJson(SampleReport(), false),
        R"({"complete":false,"results":[)"
        R"({"mid":1,"name":"communication start","result":"accepted","revision":4},)"
        R"({"mid":60,"name":"result subscribe","note":"unsubscription unanswered","result":"accepted","revision":3},)"
        R"({"errorCode":99,"errorText":"Unknown MID","mid":70,"name":"alarm subscribe","result":"refused"},)"
        R"({"mid":51,"name":"vehicle id subscribe","result":"silence"},)"
        R"({"mid":64,"name":"old result upload","result":"not tried"},)"
        R"({"errorCode":97,"errorText":"MID revision unsupported","mid":6,"name":"name, with \"quotes\"","result":"refused"}]})");
}

// Only the field with a comma and quotes is wrapped in quotes, with its inner quotes doubled. The
// blank revision becomes an empty field.
TEST(ProbeReport, CsvQuotesFieldsThatNeedIt) {
    const std::string csv = ReportCsv(SampleReport());
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "MID,Name,Revision,Result");
    EXPECT_NE(csv.find("\n0070,alarm subscribe,,refused: 99 Unknown MID\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n0006,\"name, with \"\"quotes\"\"\",,refused: 97 MID revision unsupported\n"),
              std::string::npos)
        << csv;
}

}  // namespace
}  // namespace vantrel::probe
