/*
 * Builds the Line Control window, one indicator and label per line-control lamp in kLamps order,
 * and paints the indicators from a LineControlLamps value. The constructor renders
 * kLineControlStart, so the shapes carry the starting colours before any record is rendered.
 */
#include "monitors/windows/line_control_window.h"

#include <QGridLayout>
#include <QLabel>

#include "monitors/windows/lamp_colours.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

struct LampPlace {
    LineLamp lamp;
    const char* name;
    const char* label;
};
constexpr LampPlace kLamps[] = {
    {LineLamp::Start, "lineCtrlStart", "Start"},
    {LineLamp::Alert1, "lineCtrlAlert1", "Alert 1"},
    {LineLamp::Alert2, "lineCtrlAlert2", "Alert 2"},
    {LineLamp::Done, "lineCtrlDone", "Done"},
};
static_assert(std::size(kLamps) == kLineLamps);

}  // namespace

TLineCtrlForm::TLineCtrlForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TLineCtrlForm");
    setWindowTitle("Line Control");
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const LampPlace& place : kLamps) {
        auto* shape = new Indicator(this);
        shape->setObjectName(place.name);
        shape->setAccessibleName(QString("Line control %1").arg(place.label));
        auto* label = new QLabel(place.label, this);
        label->setBuddy(shape);
        grid->addWidget(shape, row, 0);
        grid->addWidget(label, row, 1);
        // Stored by the lamp's enumerator value, not by row, so Render finds each shape whatever
        // order the table lists them in.
        shapes_[static_cast<std::size_t>(place.lamp)] = shape;
        ++row;
    }
    // An empty third column and a row below the last lamp take the spare space, keeping the shapes
    // and labels packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    Render(kLineControlStart);
}

void TLineCtrlForm::Render(const LineControlLamps& lamps) {
    for (const LampPlace& place : kLamps)
        shapes_[static_cast<std::size_t>(place.lamp)]->SetColor(LampQColor(LampOf(lamps, place.lamp)));
}

void TLineCtrlForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
