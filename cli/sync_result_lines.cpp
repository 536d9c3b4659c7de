/*
 * Formats a sync result as one line. It gives the shown result's time, status, torque and angle,
 * then one segment per spindle row, and notes the announced spindle count when it differs from the
 * rows received.
 */
#include "cli/sync_result_lines.h"

namespace vantrel::cli {

std::string SyncResultLine(const SyncResultReceived& sync) {
    const ReceivedResult& shown = sync.shown;
    std::string line = "sync result: " + std::string(shown.row.timeStamp()) + " " + shown.row.status + " torque " +
                       shown.panel.torque + " angle " + shown.panel.angle;
    const std::vector<SyncSpindleRow>& spindles = sync.window.spindles;
    line += " spindles " + std::to_string(spindles.size());
    // For example, 3 rows against 4 announced prints "spindles 3 (4 announced)".
    if (static_cast<std::size_t>(sync.window.announcedSpindles) != spindles.size())
        line += " (" + std::to_string(sync.window.announcedSpindles) + " announced)";
    for (std::size_t k = 0; k < spindles.size(); ++k) {
        const auto& cells = spindles[k].cells;
        line += k == 0 ? ": " : " | ";
        // Each spindle row is read at cells 0 to 6, so every row must hold at least seven cells.
        line += cells[0] + "/" + cells[1] + " " + cells[2] + " Tq " + cells[3] + " " + cells[4] + " An " + cells[5] +
                " " + cells[6];
    }
    return line;
}

}  // namespace vantrel::cli
