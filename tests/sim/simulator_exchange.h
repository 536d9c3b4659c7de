#pragma once
// A running simulator and one tester connection to it over loopback TCP:
// telegram out, the simulator's answer back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "protocol/telegram.h"
#include "sim/controller_simulator.h"
#include "sim/loopback_client.h"

namespace vantrel::sim::testing {

class SimulatorExchange : public ::testing::Test {
protected:
    void Start(SimulatorConfig config = {}) {
        sim = std::make_unique<ControllerSimulator>(std::move(config));
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        ASSERT_TRUE(client.Connect(sim->port()));
    }

    // The answer to one telegram; an empty record (MID 0) when none came.
    ParsedTelegram Answer(int mid, int revision, std::string_view data, LoopbackClient* from = nullptr) {
        LoopbackClient& line = from != nullptr ? *from : client;
        line.Send(BuildTelegram({mid, revision, false, 0}, data));
        auto answer = line.NextTelegram();
        EXPECT_TRUE(answer) << "no answer to MID " << mid;
        return answer.value_or(ParsedTelegram{});
    }

    std::unique_ptr<ControllerSimulator> sim;
    LoopbackClient client;  // closed before the simulator stops
};

}  // namespace vantrel::sim::testing
