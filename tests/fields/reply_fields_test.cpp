// The field view of the job id list, the job data, the controller time and
// the radio tool status, built by the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fields/telegram_fields.h"
#include "sim/event_data.h"
#include "sim/reply_table.h"
#include "sim/revision_replies.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

// The data field starts after the 20-character header.
constexpr std::size_t kData = 20;

// Returns pointers into fields, which stay valid only while that vector lives unchanged. Names are
// matched by prefix, so one prefix may match several rows.
std::vector<const TelegramField*> Named(const std::vector<TelegramField>& fields, std::string_view prefix) {
    std::vector<const TelegramField*> named;
    for (const TelegramField& field : fields)
        if (field.name.starts_with(prefix)) named.push_back(&field);
    return named;
}

// Two digits a job id, four in revision 2; the list view reads them so.
TEST(ReplyFields, JobIdsAsWideAsTheirRevision) {
    struct Case {
        int revision;
        std::size_t width;
    };
    // Job ids have two characters in revisions 1 and 3 and four in revision 2.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{3, 2}}) {
        SCOPED_TRACE(c.revision);
        const std::string data = sim::JobListData(c.revision);
        const std::vector<TelegramField> fields = DescribeTelegram(test::Telegram(31, c.revision, data));
        const std::vector<const TelegramField*> count = Named(fields, "count");
        ASSERT_EQ(count.size(), 1u);
        EXPECT_EQ(count[0]->width, c.width);
        const std::vector<const TelegramField*> jobs = Named(fields, "job ");
        ASSERT_FALSE(jobs.empty());
        // The number of job rows must equal the parsed count. value_or(-1) makes a count with no
        // number fail.
        EXPECT_EQ(static_cast<double>(jobs.size()), count[0]->number.value_or(-1));
        // The first job comes right after the count.
        EXPECT_EQ(jobs[0]->offset, kData + c.width);
        EXPECT_EQ(jobs[0]->width, c.width);
        // A last row that is a job means no characters trail the list.
        EXPECT_EQ(fields.back().name, jobs.back()->name) << "bytes left over";
    }
}

TEST(ReplyFields, ControllerTimeAndRadioToolCount) {
    // The 19-character time fills the data field from kData to its end.
    const std::vector<TelegramField> time = DescribeTelegram(test::Telegram(81, 1, "2026-12-13:20:15:00"));
    ASSERT_EQ(time.back().name, "controller time");
    EXPECT_EQ(time.back().offset, kData);
    EXPECT_EQ(time.back().value, "2026-12-13:20:15:00");

    const std::vector<TelegramField> radio =
        DescribeTelegram(test::Telegram(700, 1, sim::RadioToolStatusData({{4000, "1"}, {4001, "0"}})));
    const std::vector<const TelegramField*> count = Named(radio, "number of parameter entries");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0]->offset, kData);
    EXPECT_EQ(count[0]->number, 2.0);
    EXPECT_EQ(radio.back().name, "rest");
}

// The job number widens in revision 2 and moves every field after it; the
// list entries grow in revision 3.
TEST(ReplyFields, JobDataByRevision) {
    const sim::SimulatorConfig config;
    struct Case {
        int revision;
        std::size_t shift, entryWidth;
        bool longColumns;
    };
    // In revisions 2 and 3 the job id is two characters wider and moves every later field. In
    // revision 3 each entry grows from 12 to 44 characters. For revision 3, entry 1's channel lies
    // at kData + 73 and entry 2's Pset at 73 + 44 + 3 = kData + 120.
    for (const Case c : {Case{1, 0, 12, false}, Case{2, 2, 12, false}, Case{3, 2, 44, true}}) {
        SCOPED_TRACE(c.revision);
        // Default simulator settings with an empty second member; only the revision varies.
        const sim::ReplyContext context{config, {}, c.revision};
        const std::vector<TelegramField> fields = DescribeTelegram(test::Telegram(33, c.revision, sim::JobDataReply(context)));
        const std::vector<const TelegramField*> id = Named(fields, "Job ID");
        const std::vector<const TelegramField*> name = Named(fields, "Job Name");
        const std::vector<const TelegramField*> type = Named(fields, "Job Type");
        const std::vector<const TelegramField*> count = Named(fields, "Nr Of ParameterSet");
        ASSERT_TRUE(id.size() == 1 && name.size() == 1 && type.size() == 1 && count.size() == 1);
        EXPECT_EQ(id[0]->width, 2 + c.shift);
        EXPECT_EQ(id[0]->number, 1.0);
        EXPECT_EQ(name[0]->offset, kData + 6 + c.shift);
        EXPECT_EQ(name[0]->value, "Simulated job");
        EXPECT_EQ(type[0]->value, "free order");  // the window's text for code 0
        const std::vector<const TelegramField*> channels = Named(fields, "entry 1 Channel ID");
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->offset, kData + 71 + c.shift);
        const std::vector<const TelegramField*> secondPset = Named(fields, "entry 2 Pset ID");
        ASSERT_EQ(secondPset.size(), 1u);
        // One entry's width plus 3 separates entry 1's channel from entry 2's Pset.
        EXPECT_EQ(secondPset[0]->offset, kData + 71 + c.shift + c.entryWidth + 3);
        EXPECT_EQ(Named(fields, "entry 1 Job Step Name").size(), c.longColumns ? 1u : 0u);
    }
}

}  // namespace
}  // namespace vantrel
