#include "results/windows/result_colors.h"

namespace vantrel {

QColor ResultQColor(ResultColor color) {
    switch (color) {
        case ResultColor::Red: return QColor(255, 0, 0);
        case ResultColor::Lime: return QColor(0, 255, 0);
        case ResultColor::Green: return QColor(0, 128, 0);
        // A dark yellow: pure yellow text on the panel's white field cannot be read.
        case ResultColor::Yellow: return QColor(192, 160, 0);
        case ResultColor::Fuchsia: return QColor(255, 0, 255);
        case ResultColor::None: break;
    }
    return {};
}

}  // namespace vantrel
