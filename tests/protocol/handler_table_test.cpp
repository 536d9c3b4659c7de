// Every received MID of the dispatch table has exactly one owner of its
// meaning: the engine, one registered subsystem handler, or nobody yet.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/dispatch_table.h"
#include "session/handler_set.h"

namespace vantrel {
namespace {

TEST(HandlerTable, EveryRowHasOneOwnerOfItsMeaning) {
    const HandlerSet set = BuildHandlerSet();
    EXPECT_TRUE(set.registry.duplicates().empty()) << "MID " << set.registry.duplicates().front() << " registered twice";
    for (const DispatchRow& row : DispatchRows()) {
        const bool handled = set.registry.Find(row.mid) != nullptr;
        switch (MeaningOf(row.handler)) {
            case RowMeaning::Subsystem: EXPECT_TRUE(handled) << "MID " << row.mid << " has no handler"; break;
            case RowMeaning::Engine:
            case RowMeaning::AcknowledgeOnly:
                EXPECT_FALSE(handled) << "MID " << row.mid << " is not a subsystem's but has a handler";
                break;
        }
    }
    // A handler for a MID without a row would never run.
    for (const int mid : set.registry.mids()) EXPECT_NE(FindDispatchRow(mid), nullptr) << "MID " << mid;
}

TEST(HandlerTable, ASecondRegistrationIsRefusedAndNoted) {
    HandlerRegistry registry;
    int first = 0;
    registry.Register(61, [&](const ParsedTelegram&, HandlerOutput&) { ++first; });
    registry.Register(61, [](const ParsedTelegram&, HandlerOutput&) {});
    EXPECT_EQ(registry.duplicates(), std::vector<int>{61});
    struct NoOutput : HandlerOutput {
        void Status(StatusPanel, const std::string&) override {}
        void Enable(std::string_view) override {}
        void Deliver(std::any) override {}
        void WithholdAcknowledge() override {}
    } out;
    (*registry.Find(61))(ParsedTelegram{}, out);
    EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace vantrel
