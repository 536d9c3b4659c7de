#include "session/windows/commands_tab.h"

#include "session/windows/session_context.h"

namespace vantrel {

CommandsTab::CommandsTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace vantrel
