/*
 * Builds the text line of a histogram upload from its caption, pset, sigma, mean and the frequency
 * of each class labelled by its position.
 */
#include "cli/histogram_lines.h"

namespace vantrel::cli {

std::string HistogramLine(const Histogram& histogram) {
    const auto caption = HistogramCaption(histogram.type);
    std::string line = "histogram: ";
    // An unknown type falls back to "Histogram type N", or to "Histogram type ?" when the type is
    // missing.
    line += caption ? std::string(*caption)
                    : "Histogram type " + (histogram.type ? std::to_string(*histogram.type) : std::string("?"));
    line += " pset " + (histogram.pset ? std::to_string(*histogram.pset) : std::string("?"));
    line += " sigma " + HistogramSigmaText(histogram) + " x-bar " + HistogramMeanText(histogram) + " classes";
    const auto labels = ClassLabels(histogram);
    for (std::size_t k = 0; k < kHistogramClasses; ++k)
        line += " " + labels[k] + "=" + std::to_string(histogram.frequencies[k]);
    // An incomplete upload says so, for example "(5 of N classes present)".
    if (!histogram.complete())
        line += " (" + std::to_string(histogram.classesPresent) + " of " + std::to_string(kHistogramClasses) +
                " classes present)";
    return line;
}

}  // namespace vantrel::cli
