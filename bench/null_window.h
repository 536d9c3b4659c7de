/*
 * Stubs out every session-window callback so an engine can run with no user interface, keeping
 * only two signals a bench can poll while the engine reports. titled turns true on the first
 * ShowTitle, and received counts each received telegram.
 */
#pragma once
// A headless session window that does nothing but count what the engine
// reports, for measuring the engine alone.
#include <atomic>
#include <cstdint>

#include "protocol/session_window.h"

namespace vantrel::bench {

class CountingWindow : public SessionWindow {
public:
    void ShowConnected(const RoleTexts&, bool, bool) override {}
    void ShowClosed(const RoleTexts&, bool) override {}
    void ShowTitle(const std::string&, const std::string&) override { titled.store(true); }
    void BeginUnit() override {}
    void EndUnit() override {}
    void ShowSentTelegram(std::string_view, std::string_view) override {}
    void ShowReceivedTelegram(std::string_view, std::string_view) override {
        // Relaxed order is enough: a poller needs the count itself, not any other memory ordered
        // by it.
        received.fetch_add(1, std::memory_order_relaxed);
    }
    void ShowStatus(StatusPanel, const std::string&) override {}
    void StartTimer(SessionTimer, int) override {}
    void StopTimer(SessionTimer) override {}
    void ShowErrorBox(const std::string&) override {}
    void DropConnection() override {}
    void EngineTerminated() override {}
    bool doNotSendAck() const override { return false; }
    void SetDoNotSendAck(bool) override {}
    void EnableControl(std::string_view) override {}
    void DeliverRecord(std::any) override {}
    void AddToSchedule(const ScheduleRow&) override {}

    // Atomics, because the engine sets these while a bench's polling loop reads them.
    std::atomic<bool> titled{false};
    std::atomic<std::uint64_t> received{0};
};

}  // namespace vantrel::bench
