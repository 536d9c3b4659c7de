/*
 * Paints the indicator as an outlined circle and turns its colour into a word for assistive tools,
 * testing HSV value, then saturation, then hue. SetColor repaints and, when accessibility is
 * active, announces the new state name.
 */
#include "session/windows/indicator.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace vantrel {
namespace {

// Hue ranges (degrees, up to the bound) and their names.
struct HueName {
    int below;
    const char* name;
};
// The first bound above the hue wins: hue 100 passes 15, 45 and 70 and reads green; hues from 330
// up wrap back to red.
constexpr HueName kHues[] = {{15, "red"},   {45, "orange"}, {70, "yellow"}, {165, "green"},
                             {195, "cyan"}, {260, "blue"},  {330, "magenta"}, {361, "red"}};

}  // namespace

QString IndicatorStateName(const QColor& colour, const QColor& face) {
    if (!colour.isValid() || colour.rgb() == face.rgb()) return QStringLiteral("off");
    const QColor hsv = colour.toHsv();
    // Value below 48 on the 0 to 255 scale reads black whatever the hue, e.g. a dark red of value
    // 30.
    if (hsv.value() < 48) return QStringLiteral("black");
    if (hsv.hsvSaturation() < 48) return hsv.value() > 208 ? QStringLiteral("white") : QStringLiteral("grey");
    for (const HueName& hue : kHues)
        if (hsv.hsvHue() < hue.below) return QString::fromLatin1(hue.name);
    return QStringLiteral("grey");
}

Indicator::Indicator(QWidget* parent) : QWidget(parent), color_(FaceColor()) {
    setFixedSize(18, 18);
}

QColor Indicator::FaceColor() { return QApplication::palette().color(QPalette::Button); }

void Indicator::SetColor(const QColor& color) {
    // An unchanged colour neither repaints nor sends an accessibility event.
    if (color == color_) return;
    color_ = color;
    update();
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent changed(this, stateName());
    QAccessible::updateAccessibility(&changed);
}

void Indicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(color_);
    // Inset by one pixel so the one-pixel outline stays inside the 18 by 18 widget.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

}  // namespace vantrel
