/*
 * Turns the model's lamp colours into the Qt colours the monitor windows paint.
 */
#include "monitors/windows/lamp_colours.h"

namespace vantrel {

QColor LampQColor(LampColour colour) {
    switch (colour) {
        case LampColour::White: return QColor(0xFF, 0xFF, 0xFF);
        case LampColour::Lime: return QColor(0x00, 0xFF, 0x00);
        case LampColour::Red: return QColor(0xFF, 0x00, 0x00);
        case LampColour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    }
    // A value outside the four enumerators paints white.
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor IoErrorGrey() { return QColor(0x80, 0x80, 0x80); }

}  // namespace vantrel
