/*
 * Maps a bar from 1 to 3 and a panel from 0 to 4 to a fixed label, and names anything outside that
 * range as "panel bar.panel".
 */
#include "cli/panel_label.h"

#include <array>

namespace vantrel::cli {

QString PanelLabel(int bar, int panel) {
    static constexpr std::array<std::array<const char*, 5>, 3> kLabels{{
        {"connection", "status", "controller", "serial number", "memkey"},
        {"system type", "system subtype", "client", "", ""},
        {"command error", "link error", "", "", ""},
    }};
    if (bar < 1 || bar > 3 || panel < 0 || panel > 4) return QString("panel %1.%2").arg(bar).arg(panel);
    // Positions with no name in the table, such as bar 2 panel 3, give an empty label.
    return kLabels[bar - 1][panel];
}

}  // namespace vantrel::cli
