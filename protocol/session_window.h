#pragma once
// The session window as the engine sees it: the one seam between an engine and
// whatever shows its session (the desktop window, the headless client, tests).
//
// Thread rules: every call but the reads comes from the engine thread or from
// the thread that owns the window. ShowConnected, ShowClosed and ShowTitle return
// only when the window has carried them out. The calls made while one received
// telegram is handled are bracketed by BeginUnit/EndUnit and must reach the
// window as one unit, in order. Reads (doNotSendAck, ackMid108) are thread-safe copies.
#include <any>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

class ScheduleSnapshot;

struct StatusPanel {
    int bar;    // 1, 2 or 3 (StatusBar1 .. StatusBar3)
    int panel;
    bool operator==(const StatusPanel&) const = default;
};
inline constexpr StatusPanel kConnectionPanel{1, 0};
inline constexpr StatusPanel kEventPanel{1, 1};
inline constexpr StatusPanel kControllerVersionPanel{1, 2};
inline constexpr StatusPanel kSerialNumberPanel{1, 3};
inline constexpr StatusPanel kMemkeyPanel{1, 4};
inline constexpr StatusPanel kSystemTypePanel{2, 0};
inline constexpr StatusPanel kSystemSubtypePanel{2, 1};
inline constexpr StatusPanel kClientIdPanel{2, 2};
inline constexpr StatusPanel kCommandErrorPanel{3, 0};
inline constexpr StatusPanel kLinkErrorPanel{3, 1};

// The three role texts of a connection: the one shown depends on the other
// connections (an actor on 4546 makes 4545 connections viewers).
struct RoleTexts {
    std::string actor;
    std::string viewer;
    std::string classic;
};

// One row of the MID sequence schedule.
struct ScheduleRow {
    int mid = 0;
    int revision = 0;
    std::string data;
    int expectedReply = 5;
};

enum class SessionTimer { KeepAlive, LinkTimeout, ApplicationCommand };
inline constexpr std::size_t kSessionTimerCount = 3;

class SessionWindow {
public:
    virtual ~SessionWindow() = default;

    // Synchronous notifications. Over TCP the window's keep-alive timer paces
    // keep-alives; the serial engines pace their own by idle time.
    virtual void ShowConnected(const RoleTexts& roles, bool actorPort, bool windowPacesKeepAlive) = 0;
    virtual void ShowClosed(const RoleTexts& roles, bool actorPort) = 0;
    virtual void ShowTitle(const std::string& title, const std::string& controllerName) = 0;

    // One received telegram's changes.
    virtual void BeginUnit() = 0;
    virtual void EndUnit() = 0;

    // Telegram log and viewer.
    virtual void ShowSentTelegram(std::string_view bytes, std::string_view name) = 0;
    virtual void ShowReceivedTelegram(std::string_view bytes, std::string_view name) = 0;

    virtual void ShowStatus(StatusPanel panel, const std::string& text) = 0;

    // Timers of the session; the window calls the engine back when they fire.
    virtual void StartTimer(SessionTimer timer, int intervalMs) = 0;  // intervalMs <= 0: keep the interval
    virtual void StopTimer(SessionTimer timer) = 0;

    // A line for the telegram log file alone (time-stamped by the window).
    virtual void LogLine(const std::string& /*text*/) {}
    // A modal error box with one OK button (lines separated by '\n').
    virtual void ShowErrorBox(const std::string& text) = 0;

    // Ends the connection (command errors 16 and 35, exhausted retransmissions).
    virtual void DropConnection() = 0;
    // The engine thread has ended; called last, from the engine thread.
    virtual void EngineTerminated() = 0;

    // Debug option "Do not send acknowledge": ticked and cleared by the engine.
    virtual bool doNotSendAck() const = 0;
    virtual void SetDoNotSendAck(bool on) = 0;
    // Multi-spindle option ACKMID108.
    virtual bool ackMid108() const { return false; }

    // Session and reply telegrams.
    virtual void EnableControl(std::string_view control) = 0;
    // A decoded record (a result, an alarm, job info, a command error for the
    // error-code list, ...), delivered to whatever registered for its type.
    // Records travel this one route: the seam has no method per record.
    virtual void DeliverRecord(std::any record) = 0;

    // A request built with addToSchedule goes here instead of onto the line.
    virtual void AddToSchedule(const ScheduleRow& row) = 0;
    // The rows the engine plays back, published by the window (none: no playback).
    virtual ScheduleSnapshot* schedule() { return nullptr; }
};

// Brackets one received telegram's window changes.
class WindowUnit {
public:
    explicit WindowUnit(SessionWindow& window) : window_(window) { window_.BeginUnit(); }
    ~WindowUnit() { window_.EndUnit(); }
    WindowUnit(const WindowUnit&) = delete;
    WindowUnit& operator=(const WindowUnit&) = delete;

private:
    SessionWindow& window_;
};

}  // namespace vantrel
