#include "session/windows/monitor_tab.h"

#include "session/windows/session_context.h"

namespace vantrel {

MonitorTab::MonitorTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace vantrel
