/*
 * Checks the simulated operation result by running each of its parts through the tester's own
 * decoder: the whole result, its fault switches, and the queue that hands the parts out one at a
 * time. Decoded builds the parts of result 7 with the given faults and decodes them in order;
 * CellOf picks one cell of a decoded record by its column.
 */
#include "sim/operation_results.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "results/operation_result.h"

namespace vantrel::sim {
namespace {

std::vector<vantrel::OperationResultRecord> Decoded(const OperationFaults& faults = {}) {
    OperationRequest request;
    request.resultId = 7;
    request.faults = faults;
    std::vector<vantrel::OperationResultRecord> records;
    for (const OperationPart& part : OperationParts(request))
        records.push_back(vantrel::DecodeOperationResult(part.mid, part.data));
    return records;
}

std::string CellOf(const vantrel::OperationResultRecord& record, int column) {
    for (const vantrel::ListCell& cell : record.cells)
        if (cell.column == column) return cell.text;
    return "<none>";
}

// Result id 7 comes back padded to ten digits; the same value in column 42 is written in Nm in
// part 2 and in ft lbf in part 3, and only part 3 sets bit 14 of its first error word (16384).
TEST(SimulatedOperation, TwoObjectsReadWhole) {
    const auto records = Decoded();
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0].mid, 1201);
    EXPECT_EQ(records[0].objectLines.size(), 2U);
    EXPECT_EQ(records[0].figures.size(), 5U);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].resultId, "0000000007");
        EXPECT_EQ(records[i].messages, 3);
        EXPECT_EQ(records[i].messageNumber, static_cast<long long>(i) + 1);
        EXPECT_FALSE(records[i].cutShort);
        EXPECT_TRUE(records[i].refusedPids.empty());
    }
    EXPECT_TRUE(records[2].completesOperation());
    EXPECT_EQ(CellOf(records[1], 42), "12.5 Nm");
    EXPECT_EQ(CellOf(records[2], 42), "12.5 ft lbf");
    EXPECT_EQ(records[1].errorWords[0], 0U);
    EXPECT_EQ(records[2].errorWords[0], 16384U);
}

TEST(SimulatedOperation, FaultSwitches) {
    // An out-of-range code refuses only PID 1402, in part 2.
    const auto refused = Decoded({.codeOutOfRange = true});
    EXPECT_EQ(refused[1].refusedPids, std::vector<int>{1402});
    EXPECT_EQ(CellOf(refused[1], 43), "12.6 Nm");  // entries after it still apply
    // The high error bit is bit 31 of the first error word: 2147483648.
    EXPECT_EQ(Decoded({.highErrorBit = true})[2].errorWords[0], 2147483648U);
    // Losing an object drops one part, so the last part left cannot complete the operation.
    const auto lost = Decoded({.lostObject = true});
    ASSERT_EQ(lost.size(), 2U);
    EXPECT_FALSE(lost.back().completesOperation());
}

// Only one part is handed out until it is acknowledged; a second acknowledgement finds nothing in
// flight, and Clear drops both the part in flight and the one still queued.
TEST(OperationQueueTest, OnePartInFlightUntilAcknowledged) {
    OperationQueue queue;
    queue.Push(OperationParts({}));
    const auto first = queue.TakeNext();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->mid, 1201);
    EXPECT_FALSE(queue.TakeNext().has_value());
    EXPECT_TRUE(queue.Acknowledged());
    EXPECT_FALSE(queue.Acknowledged());
    EXPECT_EQ(queue.TakeNext()->mid, 1202);
    queue.Clear();
    EXPECT_FALSE(queue.inFlight());
    EXPECT_FALSE(queue.TakeNext().has_value());
}

}  // namespace
}  // namespace vantrel::sim
