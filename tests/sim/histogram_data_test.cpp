// The simulator's histogram: the set and type asked for, nine distinct classes.
#include "sim/histogram_data.h"

#include <gtest/gtest.h>

#include "results/histogram.h"

namespace vantrel::sim {
namespace {

TEST(HistogramData, EchoesTheSetAndTypeAskedFor) {
    const struct {
        const char* request;
        int set;
        int type;
    } cases[] = {
        {"01005020", 5, 1},  // cut inside the type: the default type
        {"010050205", 5, 5},
        {"011230200", 123, 0},
        {"01abc0203", 1, 3},  // no set there: the default set
        {"", 1, 1},
    };
    for (const auto& c : cases) {
        const Histogram histogram = DecodeHistogram(HistogramData(RequestedHistogram(c.request)));
        EXPECT_EQ(histogram.pset, c.set) << c.request;
        EXPECT_EQ(histogram.type, c.type) << c.request;
    }
}

TEST(HistogramData, DefaultAndWideVariantKeepTheirHundredths) {
    HistogramValues values;
    const Histogram narrow = DecodeHistogram(HistogramData(values));
    EXPECT_EQ(narrow.sigmaHundredths, 150);
    EXPECT_EQ(narrow.meanHundredths, 1234);
    EXPECT_EQ(narrow.classWidthHundredths, 50);
    EXPECT_EQ(narrow.frequencies, (std::array<int, 9>{1, 3, 7, 12, 20, 12, 7, 3, 1}));
    EXPECT_TRUE(narrow.complete());
    values.classWidthHundredths = kWideClassWidth;
    EXPECT_EQ(ClassLabels(DecodeHistogram(HistogramData(values))).back(), "23.84");
}

}  // namespace
}  // namespace vantrel::sim
