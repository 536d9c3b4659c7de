#include "session/windows/upload_tab.h"

#include "session/windows/session_context.h"

namespace vantrel {

UploadTab::UploadTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace vantrel
