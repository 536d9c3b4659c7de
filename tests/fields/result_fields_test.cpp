// The field view of the operation results and the trace telegrams, built by
// the simulator: the fixed fields in front, and what their counts make long
// shown as the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fields/telegram_fields.h"
#include "protocol/telegram.h"
#include "sim/operation_results.h"
#include "sim/trace_data.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

// The data field starts after the 20-character header.
constexpr std::size_t kData = 20;

// Finds the first row with the name. On a miss it records a failure without stopping and returns a
// default-built static row. Later checks then compare against empty values instead of
// dereferencing the end.
const TelegramField& Field(const std::vector<TelegramField>& fields, std::string_view name) {
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const TelegramField& f) { return f.name == name; });
    if (found == fields.end()) ADD_FAILURE() << "no field " << name;
    static const TelegramField kNone;
    return found == fields.end() ? kNone : *found;
}

TEST(ResultFields, OperationOverallAndObjectData) {
    // The first part must be the overall telegram 1201 and the second the object telegram 1202.
    const std::vector<sim::OperationPart> parts = sim::OperationParts({4711, "2026-05-06:07:08:09", {}});
    ASSERT_GE(parts.size(), 2u);
    ASSERT_EQ(parts[0].mid, 1201);
    const std::string overall = test::Telegram(1201, 1, parts[0].data);
    const std::vector<TelegramField> fields = DescribeTelegram(overall);
    EXPECT_EQ(Field(fields, "result id").offset, kData + 6);
    // The result id takes ten characters from kData + 6, so the time stamp starts at +16.
    EXPECT_EQ(Field(fields, "result id").value, "0000004711");
    EXPECT_EQ(Field(fields, "time stamp").value, "2026-05-06:07:08:09");
    EXPECT_EQ(Field(fields, "operation status").offset, kData + 35);
    EXPECT_EQ(Field(fields, "operation type").offset, kData + 36);
    EXPECT_EQ(Field(fields, "number of objects").number, 2.0);
    // The decoder's texts for status and type.
    const std::string status = Field(fields, "operation status").raw;
    // Raw "1" shows as OK; any other status shows as NOK.
    EXPECT_EQ(Field(fields, "operation status").value, status == "1" ? "OK" : "NOK");
    EXPECT_EQ(Field(fields, "operation type").value, "HandHeld");
    EXPECT_EQ(fields.back().name, "rest");
    // Everything after the fixed fields, from kData + 41 on, is shown raw as one "rest" row.
    EXPECT_EQ(fields.back().offset, kData + 41);

    ASSERT_EQ(parts[1].mid, 1202);
    const std::vector<TelegramField> object = DescribeTelegram(test::Telegram(1202, 1, parts[1].data));
    EXPECT_EQ(Field(object, "object id").offset, kData + 16);
    EXPECT_EQ(Field(object, "object id").raw, "0001");
    // The object id takes four characters from kData + 16, so the count follows at +20.
    EXPECT_EQ(Field(object, "number of parameter entries").offset, kData + 20);
    EXPECT_GT(Field(object, "number of parameter entries").number.value_or(0), 0.0);
}

// A data field cut inside the fixed fields shows what is there, nothing beyond.
TEST(ResultFields, OperationCutShort) {
    const std::vector<sim::OperationPart> parts = sim::OperationParts({});
    // Cut after 20 data characters: the result id ends at data offset 16, so only 4 of the time
    // stamp remain.
    const std::string cut = test::Telegram(1201, 1, parts[0].data.substr(0, 20));
    const std::vector<TelegramField> fields = DescribeTelegram(cut);
    for (const TelegramField& field : fields) EXPECT_LE(field.offset + field.width, cut.size()) << field.name;
    EXPECT_EQ(fields.back().name, "time stamp");
    // The time stamp is shown as far as it goes, 4 characters, and no later field appears.
    EXPECT_EQ(fields.back().width, 4u);
}

TEST(ResultFields, TraceCurveAndPlotHead) {
    sim::TraceRequest request;
    request.resultId = 42;
    const sim::TraceCurveData curve = sim::TraceCurve(sim::kTorqueTraceType, request);
    // Built with BuildTelegram from the whole curve rather than with the test helper.
    const std::string telegram = BuildTelegram({kTraceMid, 1, false, 0}, curve.whole());
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    EXPECT_EQ(Field(fields, "result id").offset, kData);
    EXPECT_EQ(Field(fields, "result id").value, "0000000042");
    EXPECT_EQ(Field(fields, "time stamp").value, request.timeStamp);
    // Ten characters of result id and 19 of time stamp place the identity count at kData + 29.
    EXPECT_EQ(Field(fields, "number of identity fields").offset, kData + 29);
    EXPECT_EQ(fields.back().name, "rest");

    // The plot limits telegram for the same result id and time stamp.
    const std::string plot = test::Telegram(901, 1, sim::PlotLimitsData(42, request.timeStamp));
    const std::vector<TelegramField> plotFields = DescribeTelegram(plot);
    EXPECT_EQ(Field(plotFields, "result id").value, "0000000042");
    EXPECT_GT(Field(plotFields, "number of plot parameters").number.value_or(0), 0.0);
}

}  // namespace
}  // namespace vantrel
