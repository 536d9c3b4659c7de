/*
 * Watches every event of the application and swallows tool-tip events while the switch is off, so
 * no widget shows a hint.
 */
#include "session/windows/hint_switch.h"

#include <QCoreApplication>
#include <QEvent>

namespace vantrel {

// The application object must exist before this is made.
HintSwitch::HintSwitch(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

HintSwitch::~HintSwitch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (!shown_ && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
