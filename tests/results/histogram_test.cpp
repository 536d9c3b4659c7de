/*
 * Tests DecodeHistogram, which reads a data field of numbered parameters into pset, type, sigma,
 * mean, class width and nine class frequencies, and keeps the three measurements as hundredths.
 * The label, position and scale helpers derive class centres from those hundredths as mean −
 * 3·sigma + k·width. A field cut short fills only the classes it fully holds and leaves the rest
 * at zero, and complete() tells whether all nine classes arrived.
 */
#include "results/histogram.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace vantrel {
namespace {

struct Fields {
    // The defaults give sigma 1.50, mean 12.34 and width 0.50 in hundredths, as a reply carries
    // them.
    std::string pset = "001";
    std::string type = "01";
    std::string sigma = "000150";
    std::string mean = "001234";
    std::string width = "000050";
    std::array<std::string, kHistogramClasses> frequencies{"0001", "0003", "0007", "0012", "0020",
                                                           "0012", "0007", "0003", "0001"};
};

// A data field as a controller lays it out: each value behind its two-digit number.
std::string DataField(const Fields& fields) {
    std::string data = "01" + fields.pset + "02" + fields.type + "03" + fields.sigma + "04" + fields.mean + "05" +
                       fields.width;
    for (std::size_t k = 0; k < kHistogramClasses; ++k) {
        // Classes use parameter numbers 06 to 14, and the single-digit ones get a leading zero.
        const std::string number = std::to_string(6 + k);
        data += (number.size() == 1 ? "0" + number : number) + fields.frequencies[k];
    }
    return data;
}

TEST(Histogram, TheSimulatorsReplyKeepsItsHundredthsAndNineDistinctClasses) {
    const Histogram histogram = DecodeHistogram(DataField({}));
    EXPECT_EQ(histogram.pset, 1);
    EXPECT_EQ(histogram.type, 1);
    EXPECT_EQ(HistogramCaption(histogram.type), "Angle Histogram");
    EXPECT_EQ(HistogramSigmaText(histogram), "1.50");
    EXPECT_EQ(HistogramMeanText(histogram), "12.34");
    EXPECT_TRUE(histogram.complete());
    EXPECT_EQ(histogram.frequencies, (std::array<int, 9>{1, 3, 7, 12, 20, 12, 7, 3, 1}));
    // Whole numbers would put every class at 12 - 3 + k * 0 = 9.
    const auto labels = ClassLabels(histogram);
    // Class k sits at mean − 3·sigma + k·width: 12.34 − 4.50 = 7.84, then steps of 0.50 up to 7.84
    // + 8·0.50 = 11.84.
    EXPECT_EQ(labels, (std::array<std::string, 9>{"7.84", "8.34", "8.84", "9.34", "9.84", "10.34", "10.84", "11.34",
                                                   "11.84"}));
    EXPECT_EQ(ClassPosition(histogram, 0), 7.84f);
    EXPECT_EQ(ClassPosition(histogram, 8), 11.84f);
}

// A width of 2.00 ends at 7.84 + 16 = 23.84, 0.01 ends at 7.92, and −0.50 runs down to 3.84. A
// zero width falls back to numbered names so that all nine labels still differ.
TEST(Histogram, ClassLabelsStayDistinctForEveryWidth) {
    const struct {
        const char* width;
        std::string first;
        std::string last;
    } cases[] = {
        {"000200", "7.84", "23.84"},
        {"000001", "7.84", "7.92"},
        {"-00050", "7.84", "3.84"},  // classes running downwards
        {"000000", "Class 1", "Class 9"},  // no width: named by number, the spot is shared
    };
    for (const auto& c : cases) {
        Fields fields;
        fields.width = c.width;
        const auto labels = ClassLabels(DecodeHistogram(DataField(fields)));
        EXPECT_EQ(labels.front(), c.first) << c.width;
        EXPECT_EQ(labels.back(), c.last) << c.width;
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), kHistogramClasses) << c.width;
    }
}

// A number may have leading spaces and a sign, and it ends at the first non-digit, so "  -1.5" is
// −1 hundredth. A field with no digits gives 0.
TEST(Histogram, NumbersFollowTheResultRule) {
    const struct {
        const char* field;
        long long hundredths;
        const char* text;
    } cases[] = {
        {"000150", 150, "1.50"}, {"   150", 150, "1.50"}, {"-00150", -150, "-1.50"}, {"+00005", 5, "0.05"},
        {"  -1.5", -1, "-0.01"},  // digits up to the first other character
        {"abc123", 0, "0.00"},    {"      ", 0, "0.00"},
    };
    for (const auto& c : cases) {
        Fields fields;
        fields.sigma = c.field;
        const Histogram histogram = DecodeHistogram(DataField(fields));
        EXPECT_EQ(histogram.sigmaHundredths, c.hundredths) << c.field;
        EXPECT_EQ(HistogramSigmaText(histogram), c.text) << c.field;
    }
    Fields fields;
    // Frequencies parse by the same rule, and complete() stays true because it counts the classes
    // present, not whether their values are well formed.
    fields.frequencies[4] = "x020";
    fields.frequencies[5] = "  -3";
    const Histogram histogram = DecodeHistogram(DataField(fields));
    EXPECT_EQ(histogram.frequencies[4], 0);
    EXPECT_EQ(histogram.frequencies[5], -3);
    EXPECT_TRUE(histogram.complete());
}

// Six types have captions, but only torque, angle and rundown name a limited quantity.
// Out-of-range or absent types give none of either.
TEST(Histogram, CaptionsByTypeAndNoneOutsideTheSix) {
    const struct {
        std::optional<int> type;
        std::optional<std::string_view> caption;
        std::optional<LimitedQuantity> limited;
    } cases[] = {
        {0, "Torque Histogram", LimitedQuantity::Torque},
        {1, "Angle Histogram", LimitedQuantity::Angle},
        {2, "Current Histogram", std::nullopt},
        {3, "PVT Histogram", std::nullopt},
        {4, "Self Tap Histogram", std::nullopt},
        {5, "Rundown Histogram", LimitedQuantity::RundownAngle},
        {6, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistogramCaption(c.type), c.caption) << c.type.value_or(-99);
        EXPECT_EQ(LimitedQuantityOf(c.type), c.limited) << c.type.value_or(-99);
    }
}

// Pset ends at 5 characters and type at 9, then sigma, mean and width each take 8, ending at 33.
// Each class takes 6, so 39 holds the first class and 60 holds (60 − 33) / 6 = 4 whole classes.
TEST(Histogram, AShortDataFieldReadsOnlyWhatItHolds) {
    const std::string whole = DataField({});
    const struct {
        std::size_t length;
        bool hasPset;
        bool hasType;
        long long width;
        std::size_t classes;
    } cases[] = {
        {0, false, false, 0, 0},
        {8, true, false, 0, 0},    // cut inside the type
        {9, true, true, 0, 0},
        {32, true, true, 0, 0},    // cut inside the class width: its first digits are no width
        {38, true, true, 50, 0},   // cut inside the first class
        {39, true, true, 50, 1},
        {60, true, true, 50, 4},
        {whole.size() - 1, true, true, 50, 8},
    };
    for (const auto& c : cases) {
        const Histogram histogram = DecodeHistogram(std::string_view(whole).substr(0, c.length));
        EXPECT_EQ(histogram.pset.has_value(), c.hasPset) << c.length;
        EXPECT_EQ(histogram.type.has_value(), c.hasType) << c.length;
        EXPECT_EQ(histogram.classesPresent, c.classes) << c.length;
        // Classes the field does not hold keep a zero frequency.
        for (std::size_t k = c.classes; k < kHistogramClasses; ++k) EXPECT_EQ(histogram.frequencies[k], 0) << c.length;
        EXPECT_EQ(histogram.complete(), c.classes == kHistogramClasses) << c.length;
    }
}

// A value in hundredths maps to (value − first centre) / width, so (809 − 784) / 50 = 0.5 and 734
// gives −1. A zero width has no scale.
TEST(Histogram, ValuesStandOnTheClassScale) {
    const Histogram histogram = DecodeHistogram(DataField({}));
    EXPECT_EQ(ClassScaleOf(histogram, 784), 0.0);
    EXPECT_EQ(ClassScaleOf(histogram, 809), 0.5);
    EXPECT_EQ(ClassScaleOf(histogram, 1234), 9.0);
    EXPECT_EQ(ClassScaleOf(histogram, 734), -1.0);
    Fields flat;
    flat.width = "000000";
    EXPECT_EQ(ClassScaleOf(DecodeHistogram(DataField(flat)), 784), std::nullopt);
}

}  // namespace
}  // namespace vantrel
