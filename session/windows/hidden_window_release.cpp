#include "session/windows/hidden_window_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vantrel {
namespace {

const QString kWatcherName = QStringLiteral("hiddenWindowRelease");

// QWidget::destroy is protected: reached through a class that inherits it.
struct NativeWindow : QWidget {
    static void Release(QWidget& window) { (window.*(&NativeWindow::destroy))(true, true); }
};

// Menus, pop-ups and tool tips come and go too often to be made anew each time.
// Child widgets are of none of these kinds.
bool OfReleasableKind(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool HasShownChildWindow(const QWidget& window) {
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* child) { return child->isWindow() && child->isVisible(); });
}

void ReleaseIfStillHidden(QWidget& window) {
    // Shown again meanwhile, minimised rather than hidden, or never made.
    if (window.isVisible() || !window.testAttribute(Qt::WA_WState_Created)) return;
    if (HasShownChildWindow(window)) return;
    NativeWindow::Release(window);
}

class HiddenWindowRelease : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Once the hiding is over, and never for a window deleted meanwhile.
        if (OfReleasableKind(*widget)) QTimer::singleShot(0, widget, [widget] { ReleaseIfStillHidden(*widget); });
        return false;
    }
};

}  // namespace

void InstallHiddenWindowRelease() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new HiddenWindowRelease(app);
    watcher->setObjectName(kWatcherName);
    app->installEventFilter(watcher);
}

}  // namespace vantrel
