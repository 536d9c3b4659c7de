#pragma once
// The histogram upload (MID 0301): a parameter set's statistics of one
// quantity in nine classes. The deviation, the mean and the class width stay
// in hundredths, as sent: classes narrower than one unit keep apart instead of
// all landing on one spot. Pure; every field is read only where the data field
// holds it whole.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/field_layout.h"

namespace vantrel {

inline constexpr std::size_t kHistogramClasses = 9;

// Each value after its two-digit parameter number; the classes are records of
// a parameter number and a frequency.
namespace histogram_layout {
inline constexpr LayoutField kPset{"parameter set", 2, 3, FieldKind::Number, 0, 1};
inline constexpr LayoutField kType{"histogram type", 7, 2, FieldKind::Number, 0, 2};
inline constexpr LayoutField kSigma{"standard deviation", 11, 6, FieldKind::Hundredths, 0, 3};
inline constexpr LayoutField kMean{"mean", 19, 6, FieldKind::Hundredths, 0, 4};
inline constexpr LayoutField kClassWidth{"width of a class", 27, 6, FieldKind::Hundredths, 0, 5};
inline constexpr std::array kFields{kPset, kType, kSigma, kMean, kClassWidth};
inline constexpr std::size_t kFirstClass = 33;
inline constexpr std::size_t kClassWidthInData = 6;
inline constexpr LayoutField kFrequency{"frequency", 2, 4, FieldKind::Number};  // within a class
inline constexpr std::array kClassFields{kFrequency};
}  // namespace histogram_layout

struct Histogram {
    std::optional<int> pset;  // absent when the data field ends before it
    std::optional<int> type;  // likewise; "Torque" is 0, "Rundown Angle" 5
    long long sigmaHundredths = 0;
    long long meanHundredths = 0;
    long long classWidthHundredths = 0;
    std::array<int, kHistogramClasses> frequencies{};
    std::size_t classesPresent = 0;  // classes whose field is whole; the others read 0

    bool complete() const { return classesPresent == kHistogramClasses; }
};

// Reads a data field; numbers follow the rule of every result field (blanks, a
// sign, digits; anything else reads 0).
Histogram DecodeHistogram(std::string_view data);

// The window's caption for the type ("Torque Histogram" ... "Rundown
// Histogram"); none for a type outside 0 to 5, which leaves the caption.
std::optional<std::string_view> HistogramCaption(std::optional<int> type);

// What the Sigma and X-bar labels show: "%d.%02d".
std::string HistogramSigmaText(const Histogram& histogram);
std::string HistogramMeanText(const Histogram& histogram);

// Where class k stands: mean - 3 sigma + k times the class width, in
// hundredths (exact) and as a single-precision value.
long long ClassPositionHundredths(const Histogram& histogram, std::size_t k);
float ClassPosition(const Histogram& histogram, std::size_t k);

// One axis label per class, all different (a chart axis drops a repeated
// label): each position as "%d.%02d"; classes without a width, which would
// share one position, are named by number ("Class 1" to "Class 9").
std::array<std::string, kHistogramClasses> ClassLabels(const Histogram& histogram);

// The quantities a parameter set limits, and the histogram types that show
// them: torque (0), angle (1) and rundown angle (5).
enum class LimitedQuantity { Torque, Angle, RundownAngle };
std::optional<LimitedQuantity> LimitedQuantityOf(std::optional<int> type);

// A tolerance band, in hundredths of the histogram's unit.
struct ToleranceLimits {
    long long lowHundredths = 0;
    long long highHundredths = 0;
};

// Where a value stands on the class scale: 0 at class 0's position, 1 at
// class 1's. None when the classes have no width.
std::optional<double> ClassScaleOf(const Histogram& histogram, long long valueHundredths);

}  // namespace vantrel
