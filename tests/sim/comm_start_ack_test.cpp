/*
 * Checks the data CommStartAckData builds for the communication start acknowledge. For each
 * revision from 1 to 6, every field a tester reads must hold its configured value at a fixed
 * offset, behind a two-digit parameter number that rises in field order. Fields of later revisions
 * must be absent. Revisions above six must repeat six and zero must act as one, a long name must
 * be cut without shifting later fields, and the sequence support flag must follow the config.
 */
#include "sim/comm_start_ack.h"

#include <gtest/gtest.h>

#include <cctype>

#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

// Each value differs from the others, so a field read at the wrong offset shows a wrong value
// instead of matching by chance.
SimulatorConfig DistinctConfig() {
    SimulatorConfig config;
    config.cellId = 1234;
    config.channelId = 7;
    config.controllerName = "Line 4 Station 2";
    config.softwareVersion = "SIM 9.9";
    config.memkeyType = "MEMKEY-X";
    config.serialNumber = "SN12345678";
    config.systemType = 2;
    config.systemSubtype = 3;
    config.sequenceNumberSupport = true;
    config.clientId = 5;
    return config;
}

// Where a tester reads each field, and from which revision on it is there.
struct ReadField {
    int fromRevision;
    std::size_t offset;
    std::size_t width;
    const char* expected;
};

// Entries are in offset order; the rising-number check relies on it. Example: the name at offset
// 12 has its number at offsets 10 and 11.
constexpr ReadField kReadFields[] = {
    {1, 2, 4, "1234"},        {1, 8, 2, "07"},         {1, 12, 25, "Line 4 Station 2"},
    {3, 65, 19, "SIM 9.9"},   {4, 107, 24, "MEMKEY-X"}, {4, 133, 10, "SN12345678"},
    {5, 145, 3, "002"},       {5, 150, 3, "003"},       {6, 155, 1, "1"},
    {6, 158, 1, "0"},         {6, 200, 1, "5"},
};

class CommStartAckLayout : public ::testing::TestWithParam<int> {};

TEST_P(CommStartAckLayout, EveryFieldOfTheRevisionIsReadableAtItsOffset) {
    const int revision = GetParam();
    const std::string data = CommStartAckData(revision, DistinctConfig());
    long long previousNumber = 0;
    for (const ReadField& field : kReadFields) {
        SCOPED_TRACE(testing::Message() << "revision " << revision << ", offset " << field.offset);
        // The data must end before a later revision's field; for example, revision 2 data must be
        // shorter than 65.
        if (field.fromRevision > revision) {
            EXPECT_LT(data.size(), field.offset) << "a field of a later revision is present";
            continue;
        }
        EXPECT_EQ(Trimmed(FieldText(data, field.offset, field.width)), field.expected);
        // The two digits in front are the parameter number, rising in field order.
        const std::string_view number = FieldText(data, field.offset - 2, 2);
        ASSERT_EQ(number.size(), 2u);
        EXPECT_TRUE(isdigit(number[0]) && isdigit(number[1])) << number;
        // previousNumber starts at 0, and each number must be strictly greater, which catches
        // swapped or repeated numbers.
        EXPECT_GT(FieldNumber(number, 0, 2), previousNumber);
        previousNumber = FieldNumber(number, 0, 2);
    }
    EXPECT_EQ(FieldText(data, 0, 2), "01");
}

INSTANTIATE_TEST_SUITE_P(Revisions, CommStartAckLayout, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST(CommStartAck, RevisionsAboveSixRepeatSixAndZeroActsAsOne) {
    const SimulatorConfig config = DistinctConfig();
    EXPECT_EQ(CommStartAckData(7, config), CommStartAckData(6, config));
    EXPECT_EQ(CommStartAckData(0, config), CommStartAckData(1, config));
}

TEST(CommStartAck, LongNamesAreCutAndSequenceSupportFollowsTheConfig) {
    SimulatorConfig config = DistinctConfig();
    config.controllerName = "A controller name longer than twenty-five";
    config.sequenceNumberSupport = false;
    const std::string data = CommStartAckData(6, config);
    // Cut at 25 characters, which keeps the blank after "longer".
    EXPECT_EQ(FieldText(data, 12, 25), "A controller name longer ");
    EXPECT_EQ(FieldNumber(data, 65 - 2, 2), 6);  // the name did not shift the fields after it
    EXPECT_EQ(FieldText(data, 155, 1), "0");
}

}  // namespace
}  // namespace vantrel::sim
