/*
 * Builds a window of eight labelled lamps, one per external monitored digital input, all starting
 * white, and repaints them from eight statuses on each Render call. The lamps are kept in shapes_
 * in input order, so Render maps status k to lamp k; showing the window also keeps it on the
 * screen.
 */
#include "monitors/windows/external_inputs_window.h"

#include <QGridLayout>
#include <QLabel>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

TDigInForm::TDigInForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TDigInForm");
    setWindowTitle("External Monitored DigIn ");
    auto* grid = new QGridLayout(this);
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        const int number = static_cast<int>(k) + 1;
        auto* label = new QLabel(QString("External monitored DigIn %1:").arg(number), this);
        auto* shape = new Indicator(this);
        shape->setObjectName(QString("Shape%1").arg(number));
        shape->setAccessibleName(QString("External monitored DigIn %1").arg(number));
        shape->SetColor(LampQColor(LampColour::White));
        // The buddy ties each label to its lamp, so the label names that lamp.
        label->setBuddy(shape);
        grid->addWidget(label, static_cast<int>(k), 0);
        grid->addWidget(shape, static_cast<int>(k), 1);
        shapes_[k] = shape;
    }
    // Column 2 and the row after the last lamp take the spare room, so labels and lamps stay
    // packed in the top-left corner when the window grows.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(static_cast<int>(kEightLamps), 1);
}

void TDigInForm::Render(const EightStatuses& inputs) {
    for (std::size_t k = 0; k < kEightLamps; ++k) shapes_[k]->SetColor(LampQColor(InputShapeColour(inputs[k])));
}

void TDigInForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
