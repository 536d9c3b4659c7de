#pragma once
// Names of the status panels as the headless client prints them.
#include <QString>

namespace vantrel::cli {

QString PanelLabel(int bar, int panel);

}  // namespace vantrel::cli
