#pragma once
// The last result of a multi-spindle station as the simulated controller
// reports it after a MID 0105 subscription: the station data (MID 0106), then
// one bolt data telegram (MID 0107) per bolt. Each must be answered with MID
// 0108 no sooner than 200 ms after it; the answers are checked against when
// their telegram went out.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sim {

inline constexpr int kMultiSpindleSubscribeMid = 105;
inline constexpr int kStationDataMid = 106;
inline constexpr int kBoltDataMid = 107;
inline constexpr int kMultiSpindleAckMid = 108;
inline constexpr std::chrono::milliseconds kMultiSpindleAnswerPause{200};

// One station result; the fault switches shape its bolt telegrams.
struct MultiSpindleBurst {
    int bolts = 2;  // bolt telegrams after the station data, 0 to 99
    long long dataNumber = 1;  // a pushed burst is numbered by the controller, 1, 2, ...
    std::string time = "2026-12-12:10:00:00";
    // Every bolt telegram numbered so instead of 2, 3, ... (0, 1 and 99 have no slot or none of this burst).
    std::optional<int> boltMessageNumber;
    // Bolt data fields that end within their fixed fields.
    bool shortBoltData = false;
};

struct MultiSpindleTelegram {
    int mid = 0;
    std::string data;
};

// The station data, then its bolts, numbered from 1 of 1 + bolts messages.
std::vector<MultiSpindleTelegram> MultiSpindleBurstTelegrams(const MultiSpindleBurst& burst);
std::string StationData(const MultiSpindleBurst& burst);
std::string BoltData(const MultiSpindleBurst& burst, int bolt);  // bolt from 1

// An answer (MID 0108) of the tester, matched with the oldest telegram of a
// burst still waiting for one.
struct MultiSpindleAnswer {
    int answeredMid = 0;  // 106 or 107; 0 when no telegram was waiting
    int messageNumber = 0;
    std::string data;  // the answer's one digit
    std::chrono::milliseconds after{0};  // from its telegram going out to the answer coming in
    bool pausedEnough() const { return answeredMid != 0 && after >= kMultiSpindleAnswerPause; }
};

class MultiSpindleAnswers {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // A telegram went out; only MID 0106 and 0107 wait for an answer.
    void Sent(int mid, std::string_view data, TimePoint at);
    MultiSpindleAnswer Answered(std::string_view data, TimePoint at);
    // A new session: nothing of the last one will be answered.
    void Forget() { waiting_.clear(); }

private:
    struct Waiting {
        int mid;
        int messageNumber;
        TimePoint at;
    };
    std::deque<Waiting> waiting_;  // bounded: a tester that never answers cannot grow it
};

}  // namespace vantrel::sim
