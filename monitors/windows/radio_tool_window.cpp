/*
 * Builds the Radio Tool Tight Data Status window, three labelled indicators for the pset/job,
 * identifier and tool-lock load status, and paints them from a RadioToolLamps value. The
 * constructor renders a value-initialized RadioToolLamps, so the indicators are painted before any
 * report arrives.
 */
#include "monitors/windows/radio_tool_window.h"

#include <QGridLayout>
#include <QLabel>

#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

QColor RadioToolColour(RadioToolLamp lamp) {
    switch (lamp) {
        // Unpainted takes the indicator's face colour, so a lamp with nothing reported shows no
        // status colour.
        case RadioToolLamp::Unpainted: return Indicator::FaceColor();
        case RadioToolLamp::Green: return QColor(0x00, 0x80, 0x00);
        case RadioToolLamp::Red: return QColor(0xFF, 0x00, 0x00);
    }
    // Out-of-range values fall back to the face colour.
    return Indicator::FaceColor();
}

}  // namespace

TRadioToolTightDataStatus::TRadioToolTightDataStatus(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TRadioToolTightDataStatus");
    setWindowTitle("Radio Tool Tight Data Status");
    auto* grid = new QGridLayout(this);
    auto add = [this, grid](const char* caption, const char* name) {
        // Each call appends a row below those added before, so rows follow the call order.
        const int row = grid->rowCount();
        auto* label = new QLabel(caption, this);
        auto* shape = new Indicator(this);
        shape->setObjectName(name);
        // The accessible name drops the caption's last character, the colon: "Pset/Job load
        // status:" becomes "Pset/Job load status".
        shape->setAccessibleName(QString(caption).chopped(1));
        label->setBuddy(shape);
        grid->addWidget(label, row, 0);
        grid->addWidget(shape, row, 1);
        return shape;
    };
    psetJob_ = add("Pset/Job load status:", "PsetJobStatus");
    identifier_ = add("Identifier load status:", "IdentifierStatus");
    toolLock_ = add("Tool lock/unlock load status:", "ToolLockStatus");
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    Render({});
}

void TRadioToolTightDataStatus::Render(const RadioToolLamps& lamps) {
    psetJob_->SetColor(RadioToolColour(lamps.psetJob));
    identifier_->SetColor(RadioToolColour(lamps.identifier));
    toolLock_->SetColor(RadioToolColour(lamps.toolLock));
}

void TRadioToolTightDataStatus::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
