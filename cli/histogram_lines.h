#pragma once
// The text mode's line of a histogram upload (MID 0301):
//   histogram: Angle Histogram pset 1 sigma 1.50 x-bar 12.34 classes 7.84=1 8.34=3 ...
// each class as its position and frequency. Pure.
#include <string>

#include "results/histogram.h"

namespace vantrel::cli {

std::string HistogramLine(const Histogram& histogram);

}  // namespace vantrel::cli
