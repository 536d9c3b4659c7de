#pragma once
// A trace plot travels in signals between the trace windows.
#include <QMetaType>

#include "results/trace_plot.h"

Q_DECLARE_METATYPE(vantrel::TracePlot)
