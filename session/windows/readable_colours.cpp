/*
 * Computes relative luminance and contrast ratio with the WCAG formulas. These are used to lighten
 * a meaningful colour until it reads on a dark background, to pick black or white text for a fill,
 * and to colour an entry's text by validity. ShowValidity combines them: invalid text gets red
 * passed through ReadableOn against the application palette's base colour.
 */
#include "session/windows/readable_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace vantrel {
namespace {

// 3:1 is the least contrast accepted before a colour is lightened.
constexpr double kReadableContrast = 3.0;
// Below this luminance a background is dark: the luminance whose contrast to black and white is the same.
constexpr double kDarkBelow = 0.179;

double Linear(double channel) {
    // Converts an sRGB channel in 0..1 to linear light: small values are scaled linearly, the rest
    // follow the 2.4 power curve.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    // A share of 0 keeps from and 1 gives to. For example, mixing pure red with white at 0.3 keeps
    // red at 255 and turns green 0 into lround(76.5) = 77.
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue())};
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    // The 0.05 offsets keep the ratio finite for black: black against white gives 1.05 / 0.05 =
    // 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    // Light backgrounds keep the colour unchanged even at low contrast; only dark backgrounds lead
    // to an adjustment.
    if (Luminance(background) >= kDarkBelow || ContrastRatio(colour, background) >= kReadableContrast) return colour;
    // Tries 10%, 20%, up to 100% white, and the first mix that reaches 3:1 wins, so as much of the
    // original colour as possible is kept.
    for (int step = 1; step <= 10; ++step) {
        const QColor mixed = Mix(colour, Qt::white, step / 10.0);
        if (ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
    }
    // Reached only when even pure white, the last step, misses 3:1.
    return Qt::white;
}

QColor TextOn(const QColor& fill) {
    return ContrastRatio(Qt::black, fill) >= ContrastRatio(Qt::white, fill) ? QColor(Qt::black) : QColor(Qt::white);
}

void ShowValidity(QWidget& entry, bool valid) {
    entry.setProperty(kValidProperty, valid);
    // The entry's own palette may hold an earlier red: the application's holds its normal text.
    const QPalette normal = QApplication::palette(&entry);
    const QColor text = valid ? normal.color(QPalette::Text)
                              : ReadableOn(QColor(Qt::red), normal.color(QPalette::Base));
    QPalette palette = entry.palette();
    // setPalette is skipped when the colour is already right, since setting a palette repaints the
    // entry.
    if (palette.color(QPalette::Text) == text) return;  // a new palette repaints
    palette.setColor(QPalette::Text, text);
    entry.setPalette(palette);
}

}  // namespace vantrel
