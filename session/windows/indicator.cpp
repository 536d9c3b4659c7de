#include "session/windows/indicator.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace vantrel {

Indicator::Indicator(QWidget* parent) : QWidget(parent), color_(FaceColor()) {
    setFixedSize(18, 18);
}

QColor Indicator::FaceColor() { return QApplication::palette().color(QPalette::Button); }

void Indicator::SetColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void Indicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(color_);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

}  // namespace vantrel
