#pragma once
// Colours that carry a meaning (a red invalid entry, a green result) stay
// readable whatever palette the desktop uses, light or dark.
#include <QColor>

class QWidget;

namespace vantrel {

// Contrast of two colours as the ratio of their relative luminances (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` itself on a light background, the one its meaning was chosen
// for, and on a dark one while it stands out well enough (3:1); else
// mixed towards white until it does.
QColor ReadableOn(const QColor& colour, const QColor& background);

// Black or white, whichever reads better on a fill of this colour.
QColor TextOn(const QColor& fill);

// An entry's text in the palette's own text colour when valid, in red when
// not; the property kValidProperty tells the same without colours (tests).
inline constexpr char kValidProperty[] = "valid";
void ShowValidity(QWidget& entry, bool valid);

}  // namespace vantrel
