// What a session still does with the work queued when it is destroyed.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <thread>

#include "protocol/session_records.h"
#include "session/session_controller.h"

namespace vantrel::testing {
namespace {

// A record the engine delivered just before the end is not handed to its
// listeners any more: the window that listens is being torn down around the
// session, and what it keeps may already be gone.
TEST(SessionEnd, RecordsQueuedAtTheEndReachNoListener) {
    auto session = std::make_unique<SessionController>();
    int delivered = 0;
    QObject listener;
    session->records().On<CommandErrorEntry>(&listener, [&](const CommandErrorEntry&) { ++delivered; });
    // From another thread, as the engine delivers: queued for the window's thread.
    std::thread engine([&] { session->DeliverRecord(CommandErrorEntry{"Command failed"}); });
    engine.join();
    EXPECT_EQ(session->queuedForWindow(), 1u);
    session.reset();
    EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace vantrel::testing
