// The headless client's forms of an old tightening result (MID 0065): the
// text line and the JSON record.
#include "cli/old_result_lines.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <map>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "cli/json_records.h"
#include "cli/json_text.h"
#include "protocol/telegram.h"

namespace vantrel::cli {
namespace {

// Builds a fixed-width field text: a string of `length` spaces with each value written over it at
// its offset, so the gaps between fields stay blank. Each replace swaps exactly value.size()
// characters, so the length stays as given as long as every value fits inside it. For example,
// Field(98, {{2, "0000000042"}}) puts the ten digits at offsets 2 to 11 and leaves the other 88
// characters as spaces.
std::string Field(std::size_t length, const std::map<std::size_t, std::string>& values) {
    std::string text(length, ' ');
    for (const auto& [offset, value] : values) text.replace(offset, value.size(), value);
    return text;
}

// Revision 1 (the short layout): every field of it.
const std::string kShort = Field(98, {{2, "0000000042"}, {14, "VIN-9"}, {41, "011"}, {46, "0004"}, {52, "1"},
                                      {55, "1"},          {58, "0"},     {61, "000505"}, {69, "00123"},
                                      {76, "2026-01-02:03:04:05"},       {97, "0"}});

// The data is cut at 64 characters. Batch (46) and the status fields (52, 55, 58) are still whole,
// but the torque field starts at 61 and would need six characters. So tq and every field after it
// print as "", and the line ends with "(cut short)". The torque text "000505" prints as 5.05, and
// "0004" prints as batch 4.
TEST(OldResultLines, TheFieldsTheRevisionCarries) {
    const struct {
        const char* name;
        int revision;
        std::string data;
        const char* line;
    } cases[] = {
        {"short layout, whole", 1, kShort,
         "old result: revision 1, tid 42, vin VIN-9, pid P11, tstat Ok, tqstat Ok, anstat Low, tq 5.05, an 123, "
         "batch 4, bstat Not Ready, time 2026-01-02:03:04:05"},
        {"short layout cut inside the torque", 1, kShort.substr(0, 64),
         "old result: revision 1, tid 42, vin VIN-9, pid P11, tstat Ok, tqstat Ok, anstat Low, tq \"\", an \"\", "
         "batch 4, bstat \"\", time \"\" (cut short)"},
        {"nothing", 1, "", "old result: revision 1, tid \"\", vin \"\", pid \"\", tstat \"\", tqstat \"\", anstat \"\", "
                           "tq \"\", an \"\", batch \"\", bstat \"\", time \"\" (cut short)"},
    };
    // Each case goes through RevisionTagged, then DecodeOldResult, then OldResultLine. The case
    // name labels any failing comparison.
    for (const auto& c : cases)
        EXPECT_EQ(OldResultLine(DecodeOldResult(RevisionTagged(c.revision, c.data))), c.line) << c.name;
}

TEST(OldResultJson, EveryWindowFieldWithNullWhereTheRevisionHasNone) {
    // The JSON form is found by the C++ type of the decoded texts. The ASSERT stops the test
    // before the null pointer would be dereferenced if no form is registered for OldResultTexts.
    const RecordForm* form = FindRecordForm(std::type_index(typeid(OldResultTexts)));
    ASSERT_NE(form, nullptr);
    // The stamp is a fixed moment one hour (3600 seconds) east of UTC. Its rendering is erased
    // below, so only the record's other keys are compared.
    const QDateTime at(QDate(2026, 12, 13), QTime(5, 9, 26, 509), QTimeZone(3600));
    nlohmann::json line =
        nlohmann::json::parse(JsonLine(at, form->type, form->fields(DecodeOldResult(RevisionTagged(1, kShort)))));
    // Only the top-level stamp taken from `at` is removed. The result's own "time" inside "fields"
    // stays and is compared.
    line.erase("time");
    // The record has "complete" true because all 98 characters were given. Window fields that
    // revision 1 lacks, such as jobid or ED, are present as null rather than left out.
    EXPECT_EQ(line, nlohmann::json::parse(R"({"type":"oldResult","revision":1,"layout":"short","complete":true,
        "fields":{"tid":"42","vin":"VIN-9","pid":"P11","jobid":null,"tool":null,"type":null,"part2":null,
        "part3":null,"part4":null,"tstat":"Ok","tqstat":"Ok","anstat":"Low","pvtCompTq":null,"tq":"5.05",
        "an":"123","batch":"4","bstat":"Not Ready","time":"2026-01-02:03:04:05","ED":null}})"));
}

}  // namespace
}  // namespace vantrel::cli
