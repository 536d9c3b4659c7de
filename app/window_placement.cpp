#include "app/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QWidget>

#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr char kPlacedProperty[] = "vantrelPlaced";

// The program's own top-level windows and dialogs; menus, tooltips, message
// boxes and file dialogs come and go where Qt puts them.
bool IsPlacedWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !widget->isWindow()) return false;
    const Qt::WindowType type = widget->windowType();
    const bool own = !QString::fromLatin1(widget->metaObject()->className()).startsWith('Q');
    return (type == Qt::Window || type == Qt::Dialog) && (own || !widget->objectName().isEmpty()) &&
           !widget->inherits("QMessageBox") && !widget->inherits("QFileDialog");
}

// A window's kind: its name, or its class when it has none.
QString Key(const QWidget& window) {
    const QString name = window.objectName();
    return "windows/" + (name.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : name);
}

}  // namespace

WindowPlacement::WindowPlacement(QSettings& settings, QObject* parent) : QObject(parent), settings_(settings) {
    qApp->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // A window's show event comes before it appears: placed then, it never
    // flashes at its old place.
    if (event->type() == QEvent::Show && IsPlacedWindow(watched)) Place(*static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Hide && IsPlacedWindow(watched)) Save(*static_cast<const QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::Place(QWidget& window) {
    if (!window.property(kPlacedProperty).toBool()) {
        window.setProperty(kPlacedProperty, true);
        const QRect saved = settings_.value(Key(window) + "/geometry").toRect();
        if (saved.isValid()) {
            window.resize(saved.size());
            window.move(saved.topLeft());
        }
        if (settings_.value(Key(window) + "/maximized").toBool()) window.setWindowState(Qt::WindowMaximized);
    }
    if (!window.isMaximized()) KeepOnScreen(window);
}

void WindowPlacement::Save(const QWidget& window) {
    // pos() is where the frame begins, which move() takes back; a maximized
    // window keeps the place it had before.
    const bool maximized = window.isMaximized();
    const QRect normal = window.normalGeometry();
    settings_.setValue(Key(window) + "/geometry",
                       maximized && normal.isValid() ? normal : QRect(window.pos(), window.size()));
    settings_.setValue(Key(window) + "/maximized", maximized);
}

void WindowPlacement::SaveShownWindows() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && IsPlacedWindow(window)) Save(*window);
    settings_.sync();
}

}  // namespace vantrel
