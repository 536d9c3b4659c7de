#pragma once
// The colours the monitor windows paint their lamps and shapes in.
#include <QColor>

#include "monitors/lamp_colour.h"

namespace vantrel {

QColor LampQColor(LampColour colour);
// Errors 52 and 53 (no such I/O device) grey the I/O window's indicators.
QColor IoErrorGrey();

}  // namespace vantrel
