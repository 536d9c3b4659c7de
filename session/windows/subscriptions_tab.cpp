#include "session/windows/subscriptions_tab.h"

#include "session/windows/session_context.h"

namespace vantrel {

SubscriptionsTab::SubscriptionsTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace vantrel
