#pragma once
// The one colour of each result colour name, for every window that shows a
// result: the result panel paints the text with it, the result window the
// label's background.
#include <QColor>

#include "results/tightening_result.h"

namespace vantrel {

// An invalid colour for ResultColor::None: the widget keeps its own.
QColor ResultQColor(ResultColor color);

}  // namespace vantrel
