/*
 * Builds the telegrams of a multi-spindle burst from fixed values: the station data, then one bolt
 * data telegram per bolt. All of them share the burst's data number, time and a message count of 1
 * + bolts. MultiSpindleBurstTelegrams puts them in sending order. MultiSpindleAnswers queues each
 * sent MID 0106 or 0107 with its message number and send time, and pairs each incoming answer with
 * the oldest one queued.
 */
#include "sim/multi_spindle_data.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

constexpr auto N = FieldFormat::Number;
constexpr auto T = FieldFormat::Text;
constexpr int kStationNumber = 1;
// When this many telegrams are waiting, the oldest is dropped before a new one is queued.
constexpr std::size_t kMaxWaiting = 1000;
constexpr std::size_t kShortBoltData = 60;

// Fields in order, each behind its two-digit parameter number from `first` on.
std::string Numbered(std::initializer_list<std::string> values, int first = 1) {
    std::string data;
    int number = first;
    // Numbering starts at `first`, so Numbered({"A", "B"}, 13) gives "13A14B".
    for (const std::string& value : values) data += FitNumber(number++, 2) + value;
    return data;
}

// Name, type, length and value, as special values are laid out.
std::string SpecialValue(std::string_view name, std::string_view type, std::string_view value) {
    // The name is padded to 20 characters and the type to 2, followed by the value's length and
    // the value. "Cycle time", "I ", "1250" therefore ends in "041250".
    return FitField(name, 20, T) + FitField(type, 2, T) + FitNumber(static_cast<long long>(value.size()), 2) +
           std::string(value);
}

std::string StationBolt(int bolt) {
    // Torque rises by 0.07 per bolt: bolt 1 gives 2507 hundredths, laid out as "25.07".
    const int torque = 2500 + bolt * 7;  // hundredths
    const std::string torqueText = std::to_string(torque / 100) + "." + FitNumber(torque % 100, 2);
    return Numbered({FitNumber(bolt, 2), "1", "1", "1", FitField(torqueText, 7, T),
                     FitField(std::to_string(180 + bolt), 7, T), FitField("30.00", 7, T), FitField("20.00", 7, T),
                     FitField("360", 7, T), FitField("90", 7, T)});
}

}  // namespace

std::string StationData(const MultiSpindleBurst& burst) {
    // This is the same clamp as in BoltData and MultiSpindleBurstTelegrams, so the bolt count in
    // the station data matches the bolt telegrams built.
    const int bolts = std::clamp(burst.bolts, 0, 99);
    std::string data = Numbered({FitNumber(1 + bolts, 2), FitNumber(1, 2), FitNumber(burst.dataNumber, 10),
                                 FitNumber(kStationNumber, 2), FitField("Sim station", 20, T),
                                 FitField(burst.time, 19, T), FitNumber(1, 2), FitField("Sim mode", 20, T), "1", "1",
                                 FitField("SIM-WP-" + std::to_string(burst.dataNumber), 40, T),
                                 FitNumber(bolts, 2)});
    for (int bolt = 1; bolt <= bolts; ++bolt) data += StationBolt(bolt);
    // Parameter 13 gives a count of two special values, and the two SpecialValue calls below
    // supply them.
    data += Numbered({FitNumber(2, 2)}, 13);
    data += SpecialValue("Cycle time", "I ", "1250");
    data += SpecialValue("Station text", "S ", "All bolts OK");
    return data;
}

std::string BoltData(const MultiSpindleBurst& burst, int bolt) {
    const int bolts = std::clamp(burst.bolts, 0, 99);
    // By default bolt n is message n + 1, because the station data is message 1.
    const int message = burst.boltMessageNumber.value_or(bolt + 1);
    std::string data = Numbered({FitNumber(1 + bolts, 2), FitNumber(message, 2), FitNumber(burst.dataNumber, 10),
                                 FitNumber(kStationNumber, 2), FitField(burst.time, 19, T), FitNumber(bolt, 4),
                                 FitField("Bolt " + std::to_string(bolt), 20, T), FitField("Sim program", 20, T), "1",
                                 FitField("", 50, T), FitNumber(0, 4), FitNumber(2, 2)});
    data += FitField("Torque", 20, T) + "T " + FitField(std::to_string(25 + bolt) + ".00", 7, T);
    data += FitField("Angle", 20, T) + "A " + FitField(std::to_string(180 + bolt), 7, T);
    // Two steps, behind their three-digit count and one character not shown.
    data += "13" + FitNumber(2, 3) + "14" + "0";
    data += FitField("Rundown torque", 20, T) + "T " + FitField("5.00", 7, T) + FitNumber(1, 2);
    data += FitField("Final torque", 20, T) + "T " + FitField(std::to_string(25 + bolt) + ".00", 7, T) +
            FitNumber(2, 2);
    data += "15" + FitNumber(1, 2) + SpecialValue("Spindle", "I ", std::to_string(bolt)) + FitNumber(2, 2);
    // This only shrinks the text; data already 60 characters or shorter is kept whole.
    if (burst.shortBoltData) data.resize(std::min(data.size(), kShortBoltData));
    return data;
}

std::vector<MultiSpindleTelegram> MultiSpindleBurstTelegrams(const MultiSpindleBurst& burst) {
    std::vector<MultiSpindleTelegram> telegrams{{kStationDataMid, StationData(burst)}};
    for (int bolt = 1; bolt <= std::clamp(burst.bolts, 0, 99); ++bolt)
        telegrams.push_back({kBoltDataMid, BoltData(burst, bolt)});
    return telegrams;
}

void MultiSpindleAnswers::Sent(int mid, std::string_view data, TimePoint at) {
    if (mid != kStationDataMid && mid != kBoltDataMid) return;
    if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
    // The message number is read at offset 6, after "01", the two-digit total and "02".
    // StationData and BoltData both put it there.
    waiting_.push_back({mid, static_cast<int>(FieldNumber(data, 6, 2)), at});
}

MultiSpindleAnswer MultiSpindleAnswers::Answered(std::string_view data, TimePoint at) {
    MultiSpindleAnswer answer;
    answer.data = std::string(data);
    // With nothing waiting, answeredMid stays 0, so pausedEnough is false.
    if (waiting_.empty()) return answer;
    const Waiting answered = waiting_.front();
    waiting_.pop_front();
    answer.answeredMid = answered.mid;
    answer.messageNumber = answered.messageNumber;
    // A telegram sent at t and answered at t + 250 ms gives 250 ms, which meets the 200 ms pause.
    answer.after = std::chrono::duration_cast<std::chrono::milliseconds>(at - answered.at);
    return answer;
}

}  // namespace vantrel::sim
