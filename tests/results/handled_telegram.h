#pragma once
// A telegram through the results subsystem's handler of its MID, and what the
// handler gave the window: status texts, enabled controls, records.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/telegram_handler.h"
#include "results/result_handlers.h"

namespace vantrel::testing {

struct Delivered : HandlerOutput {
    void Status(StatusPanel, const std::string& text) override { statuses.push_back(text); }
    void Enable(std::string_view control) override { enabled.emplace_back(control); }
    void Deliver(std::any record) override { records.push_back(std::move(record)); }
    void WithholdAcknowledge() override { acknowledgeWithheld = true; }
    bool acknowledgeWithheld = false;
    std::vector<std::string> statuses, enabled;
    std::vector<std::any> records;
};

inline Delivered Handle(int mid, std::string data, std::string binary = {}) {
    HandlerRegistry registry;
    RegisterResultHandlers(registry);
    ParsedTelegram telegram;
    telegram.mid = mid;
    telegram.revision = 1;
    telegram.data = std::move(data);
    telegram.binary = std::move(binary);
    Delivered out;
    (*registry.Find(mid))(telegram, out);
    return out;
}

}  // namespace vantrel::testing
