/*
 * Decodes a histogram data field and derives the window's texts, labels and scale positions from
 * it. A field is read only when the data holds all its characters. Otherwise pset and type become
 * absent, the hundredths values read 0, and the class loop stops at the first class cut short.
 * Positions are computed in hundredths from the mean, sigma and class width, so the labels stay
 * exact.
 */
#include "results/histogram.h"

#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

namespace hl = histogram_layout;

// Class 0 sits three deviations below the mean: mean 1000, sigma 50 and width 25 (all hundredths)
// put class 0 at 850 and class 2 at 900.
constexpr long long kSigmasBelowMean = 3;

struct TypeCaption {
    int type;
    LimitedQuantity limited;
    // False for types 2 to 4, whose limited entry is only a default that LimitedQuantityOf never
    // returns.
    bool hasLimits;
    std::string_view caption;
};

constexpr TypeCaption kTypes[] = {
    {0, LimitedQuantity::Torque, true, "Torque Histogram"},
    {1, LimitedQuantity::Angle, true, "Angle Histogram"},
    {2, {}, false, "Current Histogram"},
    {3, {}, false, "PVT Histogram"},
    {4, {}, false, "Self Tap Histogram"},
    {5, LimitedQuantity::RundownAngle, true, "Rundown Histogram"},
};

const TypeCaption* TypeOf(std::optional<int> type) {
    if (!type) return nullptr;
    for (const TypeCaption& row : kTypes)
        if (row.type == *type) return &row;
    return nullptr;
}

bool Whole(std::string_view data, const LayoutField& field) {
    return FieldText(data, field.offset, field.width).size() == field.width;
}

// A field cut short reads 0, not the smaller number its first digits make.
long long Number(std::string_view data, const LayoutField& field) {
    return Whole(data, field) ? ResultNumber(data, field.offset, field.width) : 0;
}

std::optional<int> PresentNumber(std::string_view data, const LayoutField& field) {
    if (!Whole(data, field)) return std::nullopt;
    return static_cast<int>(Number(data, field));
}

}  // namespace

Histogram DecodeHistogram(std::string_view data) {
    Histogram histogram;
    histogram.pset = PresentNumber(data, hl::kPset);
    histogram.type = PresentNumber(data, hl::kType);
    histogram.sigmaHundredths = Number(data, hl::kSigma);
    histogram.meanHundredths = Number(data, hl::kMean);
    histogram.classWidthHundredths = Number(data, hl::kClassWidth);
    for (std::size_t k = 0; k < kHistogramClasses; ++k) {
        LayoutField field = hl::kFrequency;
        // Each class's frequency lies kClassWidthInData characters after the previous one: class 0
        // is read at 33 + 2 = 35, class 1 at 41.
        field.offset += hl::kFirstClass + hl::kClassWidthInData * k;
        // Stopping here keeps classesPresent equal to the number of leading whole classes; the
        // later frequencies stay 0.
        if (!Whole(data, field)) break;
        histogram.frequencies[k] = static_cast<int>(Number(data, field));
        histogram.classesPresent = k + 1;
    }
    return histogram;
}

std::optional<std::string_view> HistogramCaption(std::optional<int> type) {
    const TypeCaption* row = TypeOf(type);
    if (!row) return std::nullopt;
    return row->caption;
}

std::string HistogramSigmaText(const Histogram& histogram) { return FormatHundredths(histogram.sigmaHundredths); }
std::string HistogramMeanText(const Histogram& histogram) { return FormatHundredths(histogram.meanHundredths); }

long long ClassPositionHundredths(const Histogram& histogram, std::size_t k) {
    return histogram.meanHundredths - kSigmasBelowMean * histogram.sigmaHundredths +
           static_cast<long long>(k) * histogram.classWidthHundredths;
}

float ClassPosition(const Histogram& histogram, std::size_t k) {
    return static_cast<float>(ClassPositionHundredths(histogram, k)) / 100.0f;
}

std::array<std::string, kHistogramClasses> ClassLabels(const Histogram& histogram) {
    std::array<std::string, kHistogramClasses> labels;
    for (std::size_t k = 0; k < kHistogramClasses; ++k)
        labels[k] = histogram.classWidthHundredths == 0 ? "Class " + std::to_string(k + 1)
                                                         : FormatHundredths(ClassPositionHundredths(histogram, k));
    return labels;
}

std::optional<LimitedQuantity> LimitedQuantityOf(std::optional<int> type) {
    const TypeCaption* row = TypeOf(type);
    if (!row || !row->hasLimits) return std::nullopt;
    return row->limited;
}

std::optional<double> ClassScaleOf(const Histogram& histogram, long long valueHundredths) {
    if (histogram.classWidthHundredths == 0) return std::nullopt;
    // With class 0 at 850 and width 25, a value of 900 gives (900 - 850) / 25 = 2.0.
    return static_cast<double>(valueHundredths - ClassPositionHundredths(histogram, 0)) /
           static_cast<double>(histogram.classWidthHundredths);
}

}  // namespace vantrel
