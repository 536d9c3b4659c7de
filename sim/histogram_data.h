#pragma once
// The controller's histogram (MID 0301) of the parameter set and type a MID
// 0300 asks for: nine classes around a mean, with a class width below one unit
// by default so that classes narrower than a whole unit are exercised.
#include <array>
#include <string>
#include <string_view>

#include "sim/reply_table.h"

namespace vantrel::sim {

inline constexpr long long kWideClassWidth = 200;  // the variant with classes of 2.00

struct HistogramValues {
    int set = 1;
    int type = 1;  // "Angle"
    long long sigmaHundredths = 150;
    long long meanHundredths = 1234;
    long long classWidthHundredths = 50;
    std::array<int, 9> frequencies{1, 3, 7, 12, 20, 12, 7, 3, 1};
};

// Set, type, deviation, mean, class width, then the nine frequencies, each
// behind its two-digit parameter number.
std::string HistogramData(const HistogramValues& values);

// The set and type a MID 0300 data field names ("01" set "02" type); the
// defaults where it names none.
HistogramValues RequestedHistogram(std::string_view request);

// MID 0300 (or a generic data request for MID 0301) answered.
std::string HistogramReply(const ReplyContext& context);

}  // namespace vantrel::sim
