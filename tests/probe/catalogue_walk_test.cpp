// The probe may only ever send what changes nothing on the controller.
#include <gtest/gtest.h>

#include <string_view>

#include "probe/probe_planner.h"
#include "protocol/request_catalogue.h"

namespace vantrel::probe {
namespace {

bool EndsWith(std::string_view key, std::string_view end) {
    return key.size() >= end.size() && key.substr(key.size() - end.size()) == end;
}

// Words of the keys of requests that change the controller: they download,
// select, set, reset, lock, enable or disable, abort, reboot, light, ...
constexpr std::string_view kChangingWords[] = {
    "download", "select",  "set",         "reset",     "disable", "enable",      "disconnect", "abort", "restart",
    "reboot",   "pairing", "increment",   "decrement", "bypass",  "off",         "flash",      "text",  "dynamic",
    "relays",   "leds",    "acknowledge", "stop",      "lock",    "calibration", "primary",    "start", "alert",
};

bool ChangesTheController(const RequestRow& row) {
    std::string_view rest = row.key;
    while (!rest.empty()) {
        const std::size_t dash = rest.find('-');
        const std::string_view word = rest.substr(0, dash);
        for (std::string_view changing : kChangingWords)
            if (word == changing) return true;
        rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    }
    return false;
}

// What may be read-only at all: uploads, data requests, subscriptions and
// their unsubscriptions.
bool ReadsOnly(const RequestRow& row) {
    return EndsWith(row.key, "-upload") || EndsWith(row.key, "-request") || EndsWith(row.key, "-subscribe") ||
           EndsWith(row.key, "-unsubscribe") || row.key == "read-time" || row.key == "io-device-status";
}

TEST(CatalogueWalk, RowsThatChangeTheControllerAreNeverReadOnly) {
    for (const RequestRow& row : RequestCatalogue()) {
        if (ChangesTheController(row)) {
            EXPECT_FALSE(row.readOnly) << row.key;
        }
        if (row.readOnly) {
            EXPECT_TRUE(ReadsOnly(row)) << row.key;
        }
        if (EndsWith(row.key, "-ack")) {
            EXPECT_FALSE(row.readOnly) << row.key << ": answers are not probed";
        }
    }
}

TEST(CatalogueWalk, ThePlanHoldsOnlyReadOnlyRowsAndEverySubscriptionEnds) {
    const auto plan = ProbedRows(RequestCatalogue());
    ASSERT_FALSE(plan.empty());
    for (const RequestRow* row : plan) {
        EXPECT_TRUE(row->readOnly) << row->key;
        EXPECT_FALSE(EndsWith(row->key, "-unsubscribe")) << row->key << " is sent only after its subscription";
        if (EndsWith(row->key, "-subscribe")) {
            ASSERT_NE(row->unsubscribeMid, 0) << row->key;
            const RequestRow* end = FindRequestByMid(row->unsubscribeMid);
            ASSERT_NE(end, nullptr) << row->key;
            EXPECT_TRUE(end->readOnly) << end->key;
            EXPECT_TRUE(EndsWith(end->key, "-unsubscribe")) << row->key << " ends with " << end->key;
        } else {
            EXPECT_EQ(row->unsubscribeMid, 0) << row->key;
        }
        EXPECT_GE(row->highestRevision, 1) << row->key;
        EXPECT_LE(ProbeArguments(*row).size(), ArgumentNames(*row).size()) << row->key;
    }
}

// Every request the planner can ever send, on any path, is a read-only row.
TEST(CatalogueWalk, EveryRequestThePlannerSendsIsReadOnly) {
    ProbePlanner planner(6);
    planner.Begin();
    planner.OnSent(kCommStartMid, 6);
    planner.OnReceived(2, "");
    ProbeStep step = planner.OnReceived(11, "");
    while (step.kind == ProbeStep::Kind::Send) {
        const RequestRow* row = FindRequestByMid(step.request.mid);
        ASSERT_NE(row, nullptr) << step.request.mid;
        EXPECT_TRUE(row->readOnly) << row->key;
        // Accept subscriptions and uploads so that their unsubscriptions are sent too.
        const int answer = row->probeAnswer;
        const std::string mid = std::to_string(10000 + step.request.mid).substr(1);
        step = answer != 0 ? planner.OnReceived(answer, "") : planner.OnReceived(5, mid);
    }
    EXPECT_TRUE(planner.done());
}

}  // namespace
}  // namespace vantrel::probe
